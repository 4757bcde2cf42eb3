// The font check asks of the fonts every character the game really writes: a session of every
// kind of play records each text drawn, by wrapping the font add-on's two drawing calls at link
// time, and every character of it must be one the check asks for.
#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "app/run_game.h"
#include "files/font_characters.h"
#include "game_fixture.h"
#include "play_scripts.h"

namespace {

std::vector<std::string> &drawn_texts() {
    static std::vector<std::string> texts;
    return texts;
}

}  // namespace

extern "C" {

void __real_al_draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y, int flags,
                         const char *text);

void __wrap_al_draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y, int flags,
                         const char *text) {
    drawn_texts().push_back(text);
    __real_al_draw_text(font, color, x, y, flags, text);
}

void __wrap_al_draw_textf(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y,
                          int flags, const char *format, ...) {
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    __wrap_al_draw_text(font, color, x, y, flags, text);
}
}

namespace {

TEST(DrawnTexts, EveryCharacterWrittenIsOneTheFontCheckAsksFor) {
    prepare_whole_game();
    // The boards the game deals follow from the platform's seed, which its start-up takes.
    scripted::set_seed(1);
    // A move, a new game, the info screen held open, a level change, then Escape.
    script_every_kind_of_play();
    drawn_texts().clear();
    ASSERT_EQ(run_game(), 0);

    const std::u32string asked = characters_the_game_writes();
    ASSERT_FALSE(drawn_texts().empty());
    for (const std::string &text : drawn_texts()) {
        ALLEGRO_USTR_INFO info;
        const ALLEGRO_USTR *ustr = al_ref_cstr(&info, text.c_str());
        int at = 0;
        for (int32_t c; (c = al_ustr_get_next(ustr, &at)) >= 0;) {
            EXPECT_NE(asked.find(char32_t(c)), std::u32string::npos)
                << "\"" << text << "\" writes U+" << std::hex << c
                << ", which the font check does not ask of the fonts";
        }
    }
}

}  // namespace

// The fonts' characters: every font has, and draws, every character the game writes.
#include "app/font_characters.h"

#include <cstdio>
#include <vector>

#include "draw/drawn_texts.h"

namespace {

std::string character_text(char32_t c) {
    char utf8[4];
    const size_t length = al_utf8_encode(utf8, int32_t(c));
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    return "\"" + std::string(utf8, length) + "\" (" + code + ")";
}

}  // namespace

std::u32string characters_the_game_writes() {
    std::u32string characters;
    for (const char *text : drawn_texts::all) {
        ALLEGRO_USTR_INFO info;
        const ALLEGRO_USTR *ustr = al_ref_cstr(&info, text);
        int at = 0;
        for (int32_t c; (c = al_ustr_get_next(ustr, &at)) >= 0;) {
            if (characters.find(char32_t(c)) == std::u32string::npos) {
                characters += char32_t(c);
            }
        }
    }
    return characters;
}

// FreeType draws a character a font lacks as an empty box or as nothing, and a font whose
// outlines are damaged draws nothing at all: the counter or the info text would stay blank.
std::string font_glyph_problem(ALLEGRO_FONT *font) {
    const int count = al_get_font_ranges(font, 0, nullptr);
    std::vector<int> ranges(2 * size_t(count > 0 ? count : 0));
    al_get_font_ranges(font, count, ranges.data());
    for (const char32_t c : characters_the_game_writes()) {
        bool present = false;
        for (size_t r = 0; r + 1 < ranges.size(); r += 2) {
            present = present || (int(c) >= ranges[r] && int(c) <= ranges[r + 1]);
        }
        if (!present) {
            return "cannot write the game's texts: it has no " + character_text(c);
        }
        int x, y, w, h;
        if (c != U' ' &&
            (!al_get_glyph_dimensions(font, int(c), &x, &y, &w, &h) || w <= 0 || h <= 0)) {
            return "cannot write the game's texts: it draws nothing for " + character_text(c);
        }
    }
    return "";
}

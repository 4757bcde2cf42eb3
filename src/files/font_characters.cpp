// The fonts' characters: every font has, and draws, every character the game writes.
#include "files/font_characters.h"

#include <allegro5/allegro.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

#include "draw/drawn_texts.h"

namespace {

std::string character_text(char32_t c) {
    char utf8[4];
    const size_t length = al_utf8_encode(utf8, int32_t(c));
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    return "\"" + std::string(utf8, length) + "\" (" + code + ")";
}

std::string glyph_problem(FT_Face face, int pixel_height) {
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixel_height)) != 0) {
        return "is damaged: it cannot be read whole";
    }
    for (const char32_t c : characters_the_game_writes()) {
        const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(c));
        if (glyph == 0) {
            return "cannot write the game's texts: it has no " + character_text(c);
        }
        if (c != U' ' && (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0 ||
                          face->glyph->bitmap.width == 0 || face->glyph->bitmap.rows == 0)) {
            return "cannot write the game's texts: it draws nothing for " + character_text(c);
        }
    }
    return "";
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
// outlines are damaged draws nothing at all: the counter or the info text would stay blank. The
// font library itself renders each character here, at the height the game writes it, so the
// game's glyph pages never fill with characters a font is not asked to write.
std::string font_glyph_problem(const FileBytes &bytes, int pixel_height) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return "cannot be read: the font library does not start";
    }
    FT_Face face = nullptr;
    std::string problem;
    if (FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), 0, &face) != 0) {
        problem = "is damaged: it cannot be read whole";
    } else {
        problem = glyph_problem(face, pixel_height);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return problem;
}

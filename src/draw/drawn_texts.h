// Every text the game writes with its fonts. The sheet's captions are painted into the picture.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

// The start-up check asks each font for every character of these texts, so a text written from
// anywhere else could come out blank on a font that lacks one of its letters.
namespace drawn_texts {

// The frame's labels: above the progress bar, and above the pattern.
inline constexpr const char progress_label[] = "Wskaźnik postępu gry:";
inline constexpr const char pattern_label[] = "Wzór";

// The move counter: a space, then the count; it writes only these characters.
inline constexpr const char counter_format[] = " %d";
inline constexpr const char counter_characters[] = " 0123456789";

// The info screen's lines, from the top.
inline constexpr const char *info_lines[] = {
    "Gra logiczna, 3 poziomy trudności.",
    "Zabawa polega na ułożeniu elementów według wzoru",
    "widocznego po jej lewej stronie.",
    "Kliknij na klocek a przesuniesz go w puste pole.",
    "Ostatni, brakujący klocek wstawiany jest automatycznie.",
    "Napisano w C++ przy użyciu biblioteki Allegro 5",
    "Autor: Kavelo",
    "wrzesień 2013  (PL)",
};

// The texts above, as the font check reads them.
inline constexpr auto all = [] {
    std::array<const char *, 3 + std::size(info_lines)> texts{counter_characters, progress_label,
                                                              pattern_label};
    for (size_t line = 0; line < std::size(info_lines); ++line) {
        texts[3 + line] = info_lines[line];
    }
    return texts;
}();

}  // namespace drawn_texts

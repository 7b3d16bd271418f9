// What the dictionary tool may print of a text that comes from a contributor's file: nothing that
// a terminal would act on (an escape sequence that retitles the window or clears it) or that
// reorders what is shown around it (a bidirectional override).
#pragma once

#include <string>
#include <string_view>

namespace dict {

// Whether `c` acts instead of showing: C0 and C1 controls and DEL, the line and paragraph
// separators, the bidirectional embeddings, overrides and isolates (U+202A-U+202E,
// U+2066-U+2069) and the byte order mark.
bool IsUnshowable(char32_t c);

// `utf8` with each such code point written as an escape (\n, \t, \r, \033 for the other C0
// controls and DEL, \u0085 for the others) and each byte that is not UTF-8 as \xNN.
std::string Printable(std::string_view utf8);

}  // namespace dict

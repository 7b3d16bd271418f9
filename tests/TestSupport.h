// Texts written in tests as UTF-8, compared as UTF-8.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "text/Strings.h"

inline std::string U8(std::u16string_view s) { return platform::text::ToUtf8(s); }

inline std::u16string U16(std::string_view utf8) {
    std::u16string out;
    platform::text::Utf8ToUtf16(utf8, out);
    return out;
}

// "line:column" of the first `text` in `description`, as messages place it (from 1).
inline std::string PlaceOf(std::string_view description, std::string_view text) {
    const size_t at = description.find(text);
    const size_t lineStart = description.rfind('\n', at) + 1;  // npos + 1 is 0
    const auto line = 1 + std::count(description.begin(), description.begin() + at, '\n');
    return std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

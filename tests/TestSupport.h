// Texts written in tests as UTF-8, compared as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "text/Strings.h"

inline std::string U8(std::u16string_view s) { return platform::text::ToUtf8(s); }

inline std::u16string U16(std::string_view utf8) {
    std::u16string out;
    platform::text::Utf8ToUtf16(utf8, out);
    return out;
}

// The UTF-8 and UTF-16 converters: accepted UTF-8 converts back to the same bytes; any UTF-16
// converts to UTF-8 that is accepted, and back to itself when it holds no unpaired surrogate.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/Strings.h"

using namespace platform::text;

namespace {

bool HasUnpairedSurrogate(std::u16string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            ++i;
        } else if (s[i] >= 0xD800 && s[i] <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view utf8(reinterpret_cast<const char*>(data), size);
    std::u16string utf16;
    if (Utf8ToUtf16(utf8, utf16) && ToUtf8(utf16) != utf8) {
        std::abort();
    }

    std::u16string units;
    for (size_t i = 0; i + 1 < size; i += 2) {
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    const std::string converted = ToUtf8(units);
    std::u16string back;
    if (!Utf8ToUtf16(converted, back)) {
        std::abort();
    }
    if (!HasUnpairedSurrogate(units) && back != units) {
        std::abort();
    }
    return 0;
}

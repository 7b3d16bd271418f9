// Text helpers shared by the framework: strings are UTF-16 (std::u16string) throughout, as the
// dictionary stores them; UTF-8 appears only at the edges (descriptions, messages, stderr).
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace platform::text {

// The halves of a UTF-16 surrogate pair, and the code point a pair stands for.
constexpr bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// UTF-8 to UTF-16. Returns false (and leaves `out` unspecified) on malformed UTF-8: overlong
// forms, surrogate code points, truncated sequences or values above U+10FFFF.
bool Utf8ToUtf16(std::string_view in, std::u16string& out);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view in);

// Code units outside ASCII are copied as they are: letter case is folded for A-Z only, which is
// enough for language codes and keeps comparisons independent of the user's locale.
char16_t AsciiLower(char16_t c);
// `text` with A-Z lowered and everything else as it is.
std::u16string AsciiLowered(std::u16string_view text);
std::string AsciiLowered(std::string_view text);
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// Whether two texts hold the same code units. std::char_traits<char16_t> compares them one by one;
// this compares memory, which a switch over many controls and a lookup in a long table feel.
inline bool SameText(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

// The index of the first code unit from `from` on that is `a` or `b`, or npos. Eight at a time
// where SSE2 is there, for dictionaries of many lines.
size_t FindEither(std::u16string_view text, size_t from, char16_t a, char16_t b);

}  // namespace platform::text

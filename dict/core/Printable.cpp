/*
 * Text is walked one code point at a time: a strict UTF-8 decoder yields a value and a length, a
 * predicate judges the value, and the loop copies the bytes or appends an escape. A decoded length
 * of 0 is the signal for a bad byte. Nothing is kept between calls.
 */
#include "dict/core/Printable.h"

#include <cstdio>

#include "text/Strings.h"

namespace dict {

namespace {

// The code point that starts at `utf8[at]` and its length in bytes; length 0 for a byte that
// starts no valid sequence.
struct TCodePoint {
    char32_t value{0};
    size_t length{0};
};

// Needs `at` inside `utf8`, since the lead byte is read unchecked. E2 82 AC goes 2, then 0x82,
// then 0x20AC.
TCodePoint Decode(std::string_view utf8, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[at + i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        return {lead, 1};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u, least = 0x10000;
    } else {
        return {};
    }
    // Must come before the loop below, which reads the continuation bytes without a bounds check.
    if (at + length > utf8.size()) {
        return {};
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        value = (value << 6) | (byte(i) & 0x3Fu);
    }
    // `least` refuses overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (value < least || value > 0x10FFFF || platform::text::IsSurrogate(value)) {
        return {};
    }
    return {value, length};
}

}  // namespace

bool IsUnshowable(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

std::string Printable(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    char escape[16];
    for (size_t at = 0; at < utf8.size();) {
        const TCodePoint c = Decode(utf8, at);
        if (c.length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(utf8[at]));
            out += escape;
            // Steps over one byte only, so the bytes after a bad lead are decoded afresh: E2
            // followed by "A" gives \xe2 and then A.
            at += 1;
            continue;
        }
        if (!IsUnshowable(c.value)) {
            out.append(utf8.substr(at, c.length));
        } else if (c.value == '\n') {
            out += "\\n";
        } else if (c.value == '\t') {
            out += "\\t";
        } else if (c.value == '\r') {
            out += "\\r";
        } else if (c.value < 0x80) {
            std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned>(c.value));
            out += escape;
        } else {
            // Four digits are enough, as the highest value IsUnshowable accepts is 0xFEFF.
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c.value));
            out += escape;
        }
        at += c.length;
    }
    return out;
}

}  // namespace dict

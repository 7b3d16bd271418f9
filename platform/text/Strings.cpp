/*
 * Converts between UTF-8 and UTF-16, folds ASCII letter case, and finds the first of two code
 * units in a text. The two directions differ on bad input: Utf8ToUtf16 stops and returns false,
 * while ToUtf8 puts U+FFFD in place of a lone surrogate and goes on. Case folding touches A-Z
 * alone, so it depends on no locale and never changes a text's length.
 */
#include "text/Strings.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::text {

// On false, `out` holds what was converted before the bad sequence, so callers must look at the
// result first.
bool Utf8ToUtf16(std::string_view in, std::u16string& out) {
    out.clear();
    // Enough for any input: a sequence of one to three bytes gives one unit, and one of four bytes
    // gives two.
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        char32_t cp = 0;
        size_t extra = 0;
        // The smallest code point that needs this many bytes. It rejects overlong forms: C0 80
        // decodes to 0, which is below 0x80.
        char32_t min = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
            min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
            min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        // Checked before the loop below reads ahead. `i` is less than the size here, so the
        // subtraction cannot wrap.
        if (in.size() - i - 1 < extra) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(in[i + k]);
            if ((cont & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || IsSurrogate(cp)) {
            return false;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give 0xD83D, and its lower ten,
            // 0x200, give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return true;
}

std::string ToUtf8(std::u16string_view in) {
    std::string out;
    // Names and most texts are ASCII, and go through unit by unit.
    size_t ascii = 0;
    while (ascii < in.size() && in[ascii] < 0x80) {
        ++ascii;
    }
    out.resize(ascii);
    for (size_t i = 0; i < ascii; ++i) {
        out[i] = static_cast<char>(in[i]);
    }
    if (ascii == in.size()) {
        return out;
    }
    // One byte for each leading ASCII unit and three for each later one is the most that can be
    // needed, as a surrogate pair takes four bytes for its two units.
    out.reserve(in.size() + (in.size() - ascii) * 2);
    for (size_t i = ascii; i < in.size(); ++i) {
        char32_t cp = in[i];
        if (IsHighSurrogate(cp) && i + 1 < in.size() && IsLowSurrogate(in[i + 1])) {
            cp = CombineSurrogates(cp, in[i + 1]);
            ++i;
        } else if (IsSurrogate(cp)) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

char16_t AsciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

namespace {

// Bytes of 0x80 and above fall outside A-Z whether char is signed or not, so UTF-8 sequences pass
// through whole.
template <class Char>
std::basic_string<Char> Lowered(std::basic_string_view<Char> text) {
    std::basic_string<Char> lowered(text);
    for (Char& c : lowered) {
        if (c >= Char('A') && c <= Char('Z')) {
            c = static_cast<Char>(c - Char('A') + Char('a'));
        }
    }
    return lowered;
}

}  // namespace

std::u16string AsciiLowered(std::u16string_view text) { return Lowered(text); }

std::string AsciiLowered(std::string_view text) { return Lowered(text); }

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

size_t FindEither(std::u16string_view text, size_t from, char16_t a, char16_t b) {
    size_t i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    // Compares eight units at a time, and only while eight remain, so it never reads past the end.
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i found =
            _mm_or_si128(_mm_cmpeq_epi16(units, wantA), _mm_cmpeq_epi16(units, wantB));
        if (const int mask = _mm_movemask_epi8(found); mask != 0) {
            // The mask has two bits for each unit, the lowest for the earliest: a match at unit 3
            // sets bits 6 and 7, and 6 / 2 is 3.
            return i + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask))) / 2;
        }
    }
#endif
    // Takes the last units, fewer than eight, or the whole search without SSE2. A `from` at the
    // end of the text gives npos, which ForEachLine relies on after a final line break.
    for (; i < text.size(); ++i) {
        if (text[i] == a || text[i] == b) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

}  // namespace platform::text

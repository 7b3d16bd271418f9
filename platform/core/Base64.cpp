#include "core/Base64.h"

#include <algorithm>
#include <array>

namespace {

template <class Char>
constexpr int Digit(Char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    return c == '/' ? 63 : -1;
}

// The value of every digit by its code, -1 for anything else.
constexpr auto kDigitValues = [] {
    std::array<std::int8_t, 128> values{};
    for (size_t c = 0; c < values.size(); ++c) {
        values[c] = static_cast<std::int8_t>(Digit(static_cast<char>(c)));
    }
    return values;
}();

int FastDigit(unsigned c) { return c < 128 ? kDigitValues[c] : -1; }

template <class Char>
size_t Decode(std::basic_string_view<Char> text, std::vector<std::uint8_t>& out) {
    // Whole groups of four digits, as nearly all of a value is, go the quick way; the rest
    // (padding, the end, anything invalid) is read digit by digit from the group it is in.
    const size_t had = out.size();
    out.resize(had + text.size() / 4 * 3);
    std::uint8_t* write = out.data() + had;
    size_t start = 0;
    while (start + 4 <= text.size()) {
        const int d0 = FastDigit(static_cast<unsigned>(text[start]));
        const int d1 = FastDigit(static_cast<unsigned>(text[start + 1]));
        const int d2 = FastDigit(static_cast<unsigned>(text[start + 2]));
        const int d3 = FastDigit(static_cast<unsigned>(text[start + 3]));
        if ((d0 | d1 | d2 | d3) < 0) {
            break;
        }
        const auto bits = static_cast<std::uint32_t>(d0 << 18 | d1 << 12 | d2 << 6 | d3);
        write[0] = static_cast<std::uint8_t>(bits >> 16);
        write[1] = static_cast<std::uint8_t>(bits >> 8);
        write[2] = static_cast<std::uint8_t>(bits);
        write += 3;
        start += 4;
    }
    out.resize(static_cast<size_t>(write - out.data()));
    std::uint32_t bits = 0;
    size_t inGroup = 0;
    size_t padding = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const Char c = text[i];
        if (c == Char('=') && inGroup >= 2) {
            ++padding;
            bits <<= 6;
        } else if (Digit(c) < 0 || padding > 0) {
            return i;
        } else {
            bits = (bits << 6) | static_cast<std::uint32_t>(Digit(c));
        }
        if (++inGroup == 4) {
            // Only the canonical text of a value is read: the bits that padding drops must be
            // zero ("Zg==", never "Zh=="), so every value has exactly one text.
            if (padding > 0 && (bits & ((1U << (8 * padding)) - 1)) != 0) {
                return i - padding;
            }
            const std::uint8_t group[] = {static_cast<std::uint8_t>(bits >> 16),
                                          static_cast<std::uint8_t>(bits >> 8),
                                          static_cast<std::uint8_t>(bits)};
            out.insert(out.end(), group, group + 3 - padding);
            bits = 0;
            inGroup = 0;
            if (padding > 0 && i + 1 < text.size()) {
                return i + 1;  // nothing may follow a padded group
            }
        }
    }
    return inGroup == 0 ? std::string_view::npos : text.size();
}

}  // namespace

size_t DecodeBase64(std::string_view text, std::vector<std::uint8_t>& out) {
    return Decode(text, out);
}

size_t DecodeBase64(std::u16string_view text, std::vector<std::uint8_t>& out) {
    return Decode(text, out);
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        std::uint32_t bits = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) {
            bits |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        }
        if (n > 2) {
            bits |= bytes[i + 2];
        }
        for (size_t digit = 0; digit < 4; ++digit) {
            text.push_back(digit <= n ? kDigits[(bits >> (18 - 6 * digit)) & 63] : '=');
        }
    }
    return text;
}

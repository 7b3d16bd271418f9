#include "compiler/Base64.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace platform::compiler {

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

// For each place in a group of four, every code below 256 as a digit in that place: its value
// shifted to where it goes in the group's 24 bits. A code that is no digit has bits above them.
constexpr auto kPlaced = [] {
    std::array<std::array<std::uint32_t, 256>, 4> placed{};
    for (size_t place = 0; place < 4; ++place) {
        for (size_t c = 0; c < 256; ++c) {
            const int digit = Digit(static_cast<unsigned char>(c));
            placed[place][c] =
                digit < 0 ? 0xFF000000U : static_cast<std::uint32_t>(digit) << (18 - 6 * place);
        }
    }
    return placed;
}();

template <class Char>
size_t Decode(std::basic_string_view<Char> text, std::vector<std::uint8_t>& out) {
    // Whole groups of four digits, as nearly all of a value is, go the quick way; the rest
    // (padding, the end, anything invalid) is read digit by digit from the group it is in.
    const size_t had = out.size();
    out.resize(had + text.size() / 4 * 3);
    std::uint8_t* write = out.data() + had;
    size_t start = 0;
    using Unit = std::make_unsigned_t<Char>;
    while (start + 4 <= text.size()) {
        const auto c0 = static_cast<Unit>(text[start]);
        const auto c1 = static_cast<Unit>(text[start + 1]);
        const auto c2 = static_cast<Unit>(text[start + 2]);
        const auto c3 = static_cast<Unit>(text[start + 3]);
        if constexpr (sizeof(Unit) > 1) {
            if ((c0 | c1 | c2 | c3) > 0xFF) {
                break;
            }
        }
        const std::uint32_t bits =
            kPlaced[0][c0] | kPlaced[1][c1] | kPlaced[2][c2] | kPlaced[3][c3];
        if (bits > 0xFFFFFF) {
            break;
        }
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

}  // namespace platform::compiler

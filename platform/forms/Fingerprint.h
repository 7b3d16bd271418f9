// A fingerprint of declarations: 64 bits that differ, but for a chance of one in 2^64, whenever a
// name, a type or an order among them does. A compiled image carries those of the declarations it
// was compiled against, so that the program refuses one that no longer matches its own. It can be
// worked out at compile time, so that a form class's tables cost nothing at start.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::forms {

// FNV-1a over 64-bit words rather than bytes: the same on every machine (a word is made of its
// bytes in little-endian order), with an eighth of the multiplications.
class TFingerprint {
public:
    constexpr void Add(std::uint64_t number) { m_hash = (m_hash ^ number) * kPrime; }
    // Adds `text`, with its length, so that ("ab", "c") and ("a", "bc") differ.
    constexpr void Add(std::string_view text) {
        Add(std::uint64_t{text.size()});
        for (size_t at = 0; at < text.size(); at += 8) {
            std::uint64_t word = 0;
            for (size_t i = 0; i < 8 && at + i < text.size(); ++i) {
                word |= std::uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
            }
            Add(word);
        }
    }
    constexpr std::uint64_t Value() const { return m_hash; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001B3ULL;  // FNV-1a's 64-bit prime
    std::uint64_t m_hash{0xCBF29CE484222325ULL};               // FNV-1a's offset basis
};

}  // namespace platform::forms

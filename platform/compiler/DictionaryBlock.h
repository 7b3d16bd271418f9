// The stored layout of a translation dictionary ("ResourcesBin" in a description): a byte block
// of little-endian 32-bit integers and counted UTF-16LE strings.
//
//   counted string   the originals, each line followed by CR LF
//   int32            number of languages
//   per language     counted string (language code), counted string (entry lines, CR LF each)
//
// A counted string is an int32 count of UTF-16 code units followed by that many code units, with
// no terminator. Nothing follows the last language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::compiler {

struct TBlockLanguage {
    std::u16string code;
    std::u16string entries;  // "original=translation" lines

    bool operator==(const TBlockLanguage&) const = default;
};

// The texts a block stores, exactly as stored (so writing them back gives the same bytes).
struct TBlockTexts {
    std::u16string originals;
    std::vector<TBlockLanguage> languages;

    bool operator==(const TBlockTexts&) const = default;
};

// What a damaged block's errors call it ("dictionary block: ... at byte N").
inline constexpr const char* kBlockSubject = "dictionary block";

// Throws bytes::OffsetError for a block that ends early, holds a negative count, a count larger
// than the bytes left could hold, or has bytes after the last language. Never reads outside
// `bytes` and never allocates more than the block could hold.
TBlockTexts ReadDictionaryBlock(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> WriteDictionaryBlock(const TBlockTexts& block);

}  // namespace platform::compiler

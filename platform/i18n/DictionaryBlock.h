// The stored layout of a translation dictionary ("ResourcesBin"): a byte block of little-endian
// 32-bit integers and counted UTF-16LE strings.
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
#include <stdexcept>
#include <string>
#include <vector>

struct TDictionaryLanguage {
    std::u16string code;
    std::u16string entries;  // "original=translation" lines

    bool operator==(const TDictionaryLanguage&) const = default;
};

// The block's content as texts, exactly as stored (so writing it back gives the same bytes).
struct TDictionaryBlock {
    std::u16string originals;
    std::vector<TDictionaryLanguage> languages;

    bool operator==(const TDictionaryBlock&) const = default;
};

// A damaged block: what was wrong and the byte offset where it was found.
class DictionaryBlockError : public std::runtime_error {
public:
    DictionaryBlockError(size_t offset, const std::string& what);
    size_t Offset() const { return m_offset; }

private:
    size_t m_offset;
};

// Throws DictionaryBlockError for a block that ends early, holds a negative count, a count larger
// than the bytes left could hold, or has bytes after the last language. Never reads outside
// `bytes` and never allocates more than the block could hold.
TDictionaryBlock ReadDictionaryBlock(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> WriteDictionaryBlock(const TDictionaryBlock& block);

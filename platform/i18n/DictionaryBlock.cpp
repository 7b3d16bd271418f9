/*
 * Converts a dictionary between its stored byte block and texts in memory. Reading runs a single
 * cursor from front to back and tests every count against the bytes left before making storage for
 * it; the first fault throws with its byte offset. Writing puts down the same fields in the same
 * order, so a change to one direction needs the matching change in the other.
 */
#include "i18n/DictionaryBlock.h"

#include <algorithm>
#include <bit>
#include <cstring>

DictionaryBlockError::DictionaryBlockError(size_t offset, const std::string& what)
    : std::runtime_error("dictionary block: " + what + " at byte " + std::to_string(offset)),
      m_offset(offset) {}

namespace {

// A forward cursor over bytes it does not own. The position moves only after a length check, so it
// never passes the end and Left() cannot wrap below zero.
class BlockReader {
public:
    explicit BlockReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    size_t Offset() const { return m_pos; }
    size_t Left() const { return m_bytes.size() - m_pos; }

    std::int32_t Int(const char* what) {
        if (Left() < 4) {
            throw DictionaryBlockError(m_pos, std::string("block ends inside ") + what);
        }
        std::uint32_t v = 0;
        // From the highest byte down, so the result does not depend on the machine's byte order:
        // 02 01 00 00 gives 258.
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | m_bytes[m_pos + static_cast<size_t>(i)];
        }
        m_pos += 4;
        return static_cast<std::int32_t>(v);
    }

    // A count that must not be negative and must not promise more than `unitSize` bytes per
    // item beyond what is left of the block.
    size_t Count(const char* what, size_t unitSize) {
        // Kept because Int moves the cursor on, while the errors below should point at the count
        // itself.
        const size_t at = m_pos;
        const std::int32_t n = Int(what);
        if (n < 0) {
            throw DictionaryBlockError(
                at, std::string(what) + " " + std::to_string(n) + " is negative");
        }
        // Dividing what is left avoids a product that could overflow. With 7 bytes left and 2 per
        // item, 3 passes and 4 is refused.
        if (static_cast<size_t>(n) > Left() / unitSize) {
            throw DictionaryBlockError(at, std::string(what) + " " + std::to_string(n) +
                                               " is larger than the " + std::to_string(Left()) +
                                               " bytes left could hold");
        }
        return static_cast<size_t>(n);
    }

    std::u16string String(const char* what) {
        const size_t units = Count(what, 2);
        std::u16string s(units, u'\0');
        // Count has already made sure that 2 * units bytes remain. The stored order is the native
        // one here, and memcpy does not need the source to be aligned.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(s.data(), m_bytes.data() + m_pos, 2 * units);
            m_pos += 2 * units;
        } else {
            for (size_t i = 0; i < units; ++i) {
                s[i] = static_cast<char16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
                m_pos += 2;
            }
        }
        return s;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    size_t m_pos{0};
};

void PutInt(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// The length is in code units, not bytes. It must stay below 2^31, since the reader takes it as
// signed and refuses a negative count.
void PutString(std::vector<std::uint8_t>& out, const std::u16string& s) {
    PutInt(out, static_cast<std::uint32_t>(s.size()));
    for (const char16_t unit : s) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
}

}  // namespace

TDictionaryBlock ReadDictionaryBlock(std::span<const std::uint8_t> bytes) {
    BlockReader in(bytes);
    TDictionaryBlock block;
    block.originals = in.String("length of the originals");
    // Each language takes at least two counts (8 bytes), which bounds what a count may promise.
    const size_t languages = in.Count("number of languages", 8);
    block.languages.reserve(languages);
    for (size_t i = 0; i < languages; ++i) {
        TDictionaryLanguage language;
        language.code = in.String("length of a language code");
        language.entries = in.String("length of a language's entries");
        block.languages.push_back(std::move(language));
    }
    // Without this test, a language count that is too small would pass as a shorter dictionary.
    if (in.Left() != 0) {
        throw DictionaryBlockError(
            in.Offset(), std::to_string(in.Left()) + " unexpected bytes after the last language");
    }
    return block;
}

std::vector<std::uint8_t> WriteDictionaryBlock(const TDictionaryBlock& block) {
    std::vector<std::uint8_t> out;
    PutString(out, block.originals);
    PutInt(out, static_cast<std::uint32_t>(block.languages.size()));
    for (const auto& language : block.languages) {
        PutString(out, language.code);
        PutString(out, language.entries);
    }
    return out;
}

// TDictionary: a window's whole dictionary, the originals and, per language code, its entry
// list indexed (TLanguageIndex). The program reads it compiled, in place (FromCompiled); the
// build's compiler makes it from the stored block and writes the compiled form.
//
// The compiled form: every number a little-endian uint32, every table at a multiple of four,
// every text UTF-16LE at an even offset.
//
//   header    magic "LSWD", version, offset and length of the originals, number of languages,
//             offset of the language records
//   language  offset and length of the code, offset and length of the entry lines, number of
//             entries, offset of the entries, table size, offsets of the two tables
//   entry     offsets and lengths of the original and the translation in the entry lines
//   slot      hash and entry number + 1 (0: empty)
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/LanguageIndex.h"

namespace platform::i18n {

// The fields of the compiled form, as byte offsets, named where the reader and the writer use
// them: from the start of the form (the header), of a language record, of an entry and of a slot.
namespace CompiledDictionary {
inline constexpr std::uint32_t kMagicValue = 0x4457534CU;  // "LSWD" as little-endian bytes
inline constexpr std::uint32_t kVersionValue = 1;

inline constexpr size_t kMagic = 0;
inline constexpr size_t kVersion = 4;
inline constexpr size_t kOriginalsOffset = 8;
inline constexpr size_t kOriginalsLength = 12;
inline constexpr size_t kLanguageCount = 16;
inline constexpr size_t kLanguagesOffset = 20;
inline constexpr size_t kHeaderSize = 24;

// A language record.
inline constexpr size_t kCodeOffset = 0;
inline constexpr size_t kCodeLength = 4;
inline constexpr size_t kLinesOffset = 8;
inline constexpr size_t kLinesLength = 12;
inline constexpr size_t kEntryCount = 16;
inline constexpr size_t kEntriesOffset = 20;
inline constexpr size_t kTableSize = 24;
inline constexpr size_t kByOriginalOffset = 28;
inline constexpr size_t kByTranslationOffset = 32;
inline constexpr size_t kLanguageSize = 36;

// An entry (TLanguageIndex::TEntry) and a slot (TLanguageIndex::TSlot).
inline constexpr size_t kEntryOriginal = 0;
inline constexpr size_t kEntryTranslation = 4;
inline constexpr size_t kEntryOriginalLength = 8;
inline constexpr size_t kEntryTranslationLength = 12;
inline constexpr size_t kEntrySize = 16;
inline constexpr size_t kSlotHash = 0;
inline constexpr size_t kSlotEntry = 4;
inline constexpr size_t kSlotSize = 8;
}  // namespace CompiledDictionary

class TDictionary {
public:
    struct TLanguage {
        std::u16string code;
        std::shared_ptr<const TLanguageIndex> index;  // its entries
    };

    TDictionary() = default;
    // The originals (one a line) and the languages, in stored order.
    TDictionary(std::u16string originals, std::vector<TLanguage> languages);

    // The dictionary a compiled form holds, used where it lies. `offset` is where the form lies
    // in what holds it, for messages; `keepAlive` owns the memory when anything does. Throws
    // bytes::OffsetError ("compiled dictionary: ... at byte N") for a form whose header, records,
    // texts or tables do not lie within it or are not aligned; what the entries and tables say
    // is checked when they are used.
    static TDictionary FromCompiled(std::span<const std::byte> form, size_t offset,
                                    const std::shared_ptr<const void>& keepAlive = {});

    // The originals, one a line, as stored.
    std::u16string_view Originals() const { return m_originals; }
    // In stored order.
    const std::vector<TLanguage>& Languages() const { return m_languages; }

private:
    std::shared_ptr<const std::u16string> m_ownOriginals;  // none when viewed in place
    std::shared_ptr<const void> m_keepAlive;
    std::u16string_view m_originals;
    std::vector<TLanguage> m_languages;
};

}  // namespace platform::i18n

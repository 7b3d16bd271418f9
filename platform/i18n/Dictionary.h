// A window's translation dictionary: the originals it covers, and per language its code and its
// entry lines indexed both ways. Made from a stored dictionary block (its texts copied, then
// indexed), or viewed in place where a compiled image holds it, with its indexes made at build
// time: then nothing is copied or made until a text is looked up.
//
// The compiled form, every number a little-endian uint32, every offset from the start of the
// form, texts UTF-16LE at even offsets, tables at offsets that are a multiple of four:
//
//   magic "LSWD", version, originals offset, originals length (code units),
//   number of languages, offset of the language records; per language nine numbers:
//   code offset, code length, entry lines offset, entry lines length, number of entries, offset of
//   the entries (four numbers each: TTranslationDictionary::Entry), table size (a power of two),
//   offset of the table by original, offset of the table by translation (two numbers a slot:
//   TTranslationDictionary::Slot)
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/Translation.h"

// The fields of the compiled form, as byte offsets, named where the reader and the writer use
// them: from the start of the form (the header), of a language record, of an entry and of a slot.
namespace CompiledDictionary {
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

// An entry (TTranslationDictionary::Entry) and a slot (TTranslationDictionary::Slot).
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
        std::shared_ptr<const TTranslationDictionary> entries;
    };

    TDictionary() = default;

    // The dictionary a block stores (DictionaryBlock.h). Throws DictionaryBlockError for a
    // damaged block.
    static TDictionary FromBlock(std::span<const std::uint8_t> block);
    // The dictionary a compiled form holds, used where it lies. `offset` is where the form lies
    // in its image, for messages; `keepAlive` owns the memory when anything does. Throws
    // DictionaryImageError, naming the byte offset, for a form whose header, records, texts or
    // tables do not lie within it or are not aligned; what the entries and tables say is checked
    // when they are used.
    static TDictionary FromCompiled(std::span<const std::byte> form, size_t offset,
                                    const std::shared_ptr<const void>& keepAlive = {});

    // The originals, one a line, as stored.
    std::u16string_view Originals() const { return m_originals; }
    // In stored order.
    const std::vector<TLanguage>& Languages() const { return m_languages; }

    // The block that stores the dictionary, byte for byte as it was read.
    std::vector<std::uint8_t> ToBlock() const;
    // The compiled form, with every index as it is.
    std::vector<std::byte> Compile() const;

private:
    std::shared_ptr<const std::u16string> m_ownOriginals;  // none when viewed in place
    std::shared_ptr<const void> m_keepAlive;
    std::u16string_view m_originals;
    std::vector<TLanguage> m_languages;
};

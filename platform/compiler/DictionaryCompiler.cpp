/*
 * Converts a stored block to an indexed dictionary and back, and flattens such a dictionary into
 * one run of bytes. Both block conversions pass through TBlockTexts, so only texts cross that
 * boundary and the indexes are built anew from them. The flat form is written in one go:
 * fixed-size records are reserved first, then filled with the offsets of the texts and tables
 * appended behind them.
 */
#include "compiler/DictionaryCompiler.h"

#include "bytes/LittleEndian.h"

namespace platform::compiler {

namespace Field = i18n::CompiledDictionary;
using i18n::TDictionary;
using i18n::TLanguageIndex;

// A damaged block throws in ReadDictionaryBlock, before any index is built.
TDictionary DictionaryOfBlock(std::span<const std::uint8_t> block) {
    TBlockTexts read = ReadDictionaryBlock(block);
    std::vector<TDictionary::TLanguage> languages;
    languages.reserve(read.languages.size());
    for (auto& language : read.languages) {
        // The index takes over the entry lines by move and is shared as const, so no holder can
        // change it through this pointer.
        languages.push_back({std::move(language.code),
                             std::make_shared<const TLanguageIndex>(std::move(language.entries))});
    }
    return TDictionary(std::move(read.originals), std::move(languages));
}

std::vector<std::uint8_t> BlockOf(const TDictionary& dictionary) {
    TBlockTexts block;
    block.originals = dictionary.Originals();
    for (const auto& language : dictionary.Languages()) {
        // The dictionary is const and keeps its lines, so the block gets a copy of them.
        block.languages.push_back({language.code, std::u16string(language.index->Entries())});
    }
    return WriteDictionaryBlock(block);
}

std::vector<std::byte> CompileDictionary(const TDictionary& dictionary) {
    const auto& languages = dictionary.Languages();
    bytes::TByteWriter out;
    // The header fields below are put at bare constants, which works only because this is the
    // writer's first reservation and so starts the output.
    out.Reserve(Field::kHeaderSize);
    out.Put32(Field::kMagic, Field::kMagicValue);
    out.Put32(Field::kVersion, Field::kVersionValue);
    out.Put32(Field::kOriginalsLength, static_cast<std::uint32_t>(dictionary.Originals().size()));
    out.Put32(Field::kLanguageCount, static_cast<std::uint32_t>(languages.size()));
    // One contiguous array, so language i is found by arithmetic alone: the third record starts 2
    // * kLanguageSize past the first.
    const size_t records = out.Reserve(Field::kLanguageSize * languages.size());
    out.Put32(Field::kLanguagesOffset, static_cast<std::uint32_t>(records));
    // The codes next to the records: what a load reads, before what only lookups read.
    for (size_t i = 0; i < languages.size(); ++i) {
        const size_t at = records + Field::kLanguageSize * i;
        // Positions are kept as offsets, not pointers, so they stay valid while appending makes
        // the output grow. Lengths count UTF-16 code units, not bytes.
        out.Put32(at + Field::kCodeOffset, out.Append16(languages[i].code));
        out.Put32(at + Field::kCodeLength, static_cast<std::uint32_t>(languages[i].code.size()));
    }
    out.Put32(Field::kOriginalsOffset, out.Append16(dictionary.Originals()));
    for (size_t i = 0; i < languages.size(); ++i) {
        const size_t at = records + Field::kLanguageSize * i;
        const TLanguageIndex& entries = *languages[i].index;
        out.Put32(at + Field::kLinesOffset, out.Append16(entries.Entries()));
        out.Put32(at + Field::kLinesLength, static_cast<std::uint32_t>(entries.Entries().size()));
        out.Put32(at + Field::kEntryCount, static_cast<std::uint32_t>(entries.EntryTable().size()));
        const size_t table = out.Reserve(Field::kEntrySize * entries.EntryTable().size());
        out.Put32(at + Field::kEntriesOffset, static_cast<std::uint32_t>(table));
        for (size_t e = 0; e < entries.EntryTable().size(); ++e) {
            const TLanguageIndex::TEntry& entry = entries.EntryTable()[e];
            const size_t record = table + Field::kEntrySize * e;
            out.Put32(record + Field::kEntryOriginal, entry.original);
            out.Put32(record + Field::kEntryTranslation, entry.translation);
            out.Put32(record + Field::kEntryOriginalLength, entry.originalLength);
            out.Put32(record + Field::kEntryTranslationLength, entry.translationLength);
        }
        // A record holds a single slot count, taken from the originals' table; it describes both
        // tables as long as they are of equal size.
        out.Put32(at + Field::kTableSize,
                  static_cast<std::uint32_t>(entries.OriginalTable().size()));
        // Slots keep their index, since a hash lookup depends on where a slot stands: slot 3 goes
        // to begin + 3 * kSlotSize.
        for (const auto& [slots, field] :
             {std::pair{entries.OriginalTable(), Field::kByOriginalOffset},
              std::pair{entries.TranslationTable(), Field::kByTranslationOffset}}) {
            const size_t begin = out.Reserve(Field::kSlotSize * slots.size());
            out.Put32(at + field, static_cast<std::uint32_t>(begin));
            for (size_t s = 0; s < slots.size(); ++s) {
                out.Put32(begin + Field::kSlotSize * s + Field::kSlotHash, slots[s].hash);
                out.Put32(begin + Field::kSlotSize * s + Field::kSlotEntry, slots[s].entry);
            }
        }
    }
    return out.Take();
}

}  // namespace platform::compiler

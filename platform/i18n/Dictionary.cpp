/*
 * Makes dictionaries, either from texts and languages handed over by the caller or from a compiled
 * form in memory. A compiled form is checked for its magic and version, then read in one of two
 * ways. Where byte order and alignment allow, texts and tables become views into the form, kept
 * alive by a shared owner; elsewhere the texts are copied and each language's index is built again
 * from its entry lines.
 */
#include "i18n/Dictionary.h"

#include <bit>

#include "bytes/LittleEndian.h"

namespace platform::i18n {

namespace {

namespace Field = CompiledDictionary;

// TableAt casts raw bytes to these structs, so their size and field offsets must equal the
// compiled layout; a change to either side alone stops the build here.
static_assert(sizeof(TLanguageIndex::TEntry) == Field::kEntrySize &&
              offsetof(TLanguageIndex::TEntry, original) == Field::kEntryOriginal &&
              offsetof(TLanguageIndex::TEntry, translation) == Field::kEntryTranslation &&
              offsetof(TLanguageIndex::TEntry, originalLength) == Field::kEntryOriginalLength &&
              offsetof(TLanguageIndex::TEntry, translationLength) ==
                  Field::kEntryTranslationLength);
static_assert(sizeof(TLanguageIndex::TSlot) == Field::kSlotSize &&
              offsetof(TLanguageIndex::TSlot, hash) == Field::kSlotHash &&
              offsetof(TLanguageIndex::TSlot, entry) == Field::kSlotEntry);

// `count` items of T at the offset held at `at`, used where they lie.
template <class T>
std::span<const T> TableAt(const bytes::TByteReader& in, size_t at, std::uint64_t count,
                           const char* what) {
    // The span owns nothing and swaps no bytes, so this is called only on the in-place path, with
    // the form kept alive elsewhere.
    const size_t begin = in.Region(at, count, sizeof(T), 4, what);
    return {reinterpret_cast<const T*>(in.Bytes().data() + begin), static_cast<size_t>(count)};
}

}  // namespace

// The view points into a string held through a shared pointer, so it stays valid when the
// dictionary is copied or moved. Members initialise in declaration order: m_ownOriginals must stay
// declared before m_originals.
TDictionary::TDictionary(std::u16string originals, std::vector<TLanguage> languages)
    : m_ownOriginals(std::make_shared<const std::u16string>(std::move(originals))),
      m_originals(*m_ownOriginals),
      m_languages(std::move(languages)) {}

TDictionary TDictionary::FromCompiled(std::span<const std::byte> form, size_t offset,
                                      const std::shared_ptr<const void>& keepAlive) {
    const bytes::TByteReader in(form, TLanguageIndex::kSubject, offset, "form");
    if (in.U32(Field::kMagic) != Field::kMagicValue) {
        in.Fail(Field::kMagic, "no compiled dictionary here");
    }
    if (const std::uint32_t version = in.U32(Field::kVersion); version != Field::kVersionValue) {
        in.Fail(Field::kVersion, "version " + std::to_string(version) + " is not " +
                                     std::to_string(Field::kVersionValue));
    }
    // Texts and tables are used where they lie only where their bytes are this machine's.
    const bool inPlace = std::endian::native == std::endian::little &&
                         reinterpret_cast<std::uintptr_t>(form.data()) % 4 == 0;
    TDictionary dictionary;
    // Each in-place index below takes this owner too, because an index is itself shared and may
    // outlast this dictionary.
    dictionary.m_keepAlive = keepAlive;
    if (inPlace) {
        dictionary.m_originals = in.TextInPlace(Field::kOriginalsOffset, "the originals");
    } else {
        dictionary.m_ownOriginals = std::make_shared<const std::u16string>(
            in.TextCopy(Field::kOriginalsOffset, "the originals"));
        dictionary.m_originals = *dictionary.m_ownOriginals;
    }
    const std::uint32_t languages = in.U32(Field::kLanguageCount);
    const size_t records =
        in.Region(Field::kLanguagesOffset, languages, Field::kLanguageSize, 4, "the languages");
    dictionary.m_languages.reserve(languages);
    for (size_t i = 0; i < languages; ++i) {
        const size_t at = records + Field::kLanguageSize * i;
        TLanguage language{in.TextCopy(at + Field::kCodeOffset, "a language code"), nullptr};
        // Only the code and the entry lines are read on this path; the record's counts and
        // compiled tables go unused.
        if (!inPlace) {
            // Indexed again from the lines: the same lookups, made here.
            language.index = std::make_shared<const TLanguageIndex>(
                in.TextCopy(at + Field::kLinesOffset, "entry lines"));
            dictionary.m_languages.push_back(std::move(language));
            continue;
        }
        const std::uint32_t entries = in.U32(at + Field::kEntryCount);
        const std::uint32_t tableSize = in.U32(at + Field::kTableSize);
        // A power of two shares no bit with the number below it: 8 & 7 is 0 and passes, 12 & 11 is
        // 8 and fails. Zero needs its own test, since 0 & (0 - 1) is 0 as well.
        if (tableSize == 0 || (tableSize & (tableSize - 1)) != 0) {
            in.Fail(at + Field::kTableSize,
                    "table size " + std::to_string(tableSize) + " is no power of two");
        }
        // Both lookup tables have tableSize slots, while the entries have a count of their own.
        TLanguageIndex::TCompiled compiled{
            in.TextInPlace(at + Field::kLinesOffset, "entry lines"),
            TableAt<TLanguageIndex::TEntry>(in, at + Field::kEntriesOffset, entries, "the entries"),
            TableAt<TLanguageIndex::TSlot>(in, at + Field::kByOriginalOffset, tableSize,
                                           "the table by original"),
            TableAt<TLanguageIndex::TSlot>(in, at + Field::kByTranslationOffset, tableSize,
                                           "the table by translation"),
            in.Absolute(in.U32(at + Field::kEntriesOffset)),
            in.Absolute(in.U32(at + Field::kByOriginalOffset)),
            in.Absolute(in.U32(at + Field::kByTranslationOffset)),
            keepAlive};
        language.index = std::make_shared<const TLanguageIndex>(std::move(compiled));
        dictionary.m_languages.push_back(std::move(language));
    }
    return dictionary;
}

}  // namespace platform::i18n

#include "i18n/Dictionary.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "i18n/DictionaryBlock.h"

namespace {

namespace Field = CompiledDictionary;

constexpr std::uint32_t kMagic = 0x4457534CU;  // "LSWD" as little-endian bytes
constexpr std::uint32_t kVersion = 1;

static_assert(sizeof(TTranslationDictionary::Entry) == Field::kEntrySize &&
              offsetof(TTranslationDictionary::Entry, original) == Field::kEntryOriginal &&
              offsetof(TTranslationDictionary::Entry, translation) == Field::kEntryTranslation &&
              offsetof(TTranslationDictionary::Entry, originalLength) ==
                  Field::kEntryOriginalLength &&
              offsetof(TTranslationDictionary::Entry, translationLength) ==
                  Field::kEntryTranslationLength);
static_assert(sizeof(TTranslationDictionary::Slot) == Field::kSlotSize &&
              offsetof(TTranslationDictionary::Slot, hash) == Field::kSlotHash &&
              offsetof(TTranslationDictionary::Slot, entry) == Field::kSlotEntry);

// Writes the compiled form: numbers little-endian, each part at the alignment it is read at.
class TWriter {
public:
    size_t Size() const { return m_bytes.size(); }
    void Align(size_t to) { m_bytes.resize((m_bytes.size() + to - 1) / to * to); }
    void Put(size_t at, std::uint32_t value) {
        for (size_t i = 0; i < 4; ++i) {
            m_bytes[at + i] = static_cast<std::byte>(value >> (8 * i));
        }
    }
    std::uint32_t Append(std::uint32_t value) {
        const size_t at = m_bytes.size();
        m_bytes.resize(at + 4);
        Put(at, value);
        return static_cast<std::uint32_t>(at);
    }
    // A text at an even offset; its offset.
    std::uint32_t Append(std::u16string_view text) {
        Align(2);
        const size_t at = m_bytes.size();
        for (const char16_t unit : text) {
            m_bytes.push_back(static_cast<std::byte>(unit & 0xFF));
            m_bytes.push_back(static_cast<std::byte>(unit >> 8));
        }
        return static_cast<std::uint32_t>(at);
    }
    std::vector<std::byte> Take() { return std::move(m_bytes); }

private:
    std::vector<std::byte> m_bytes;
};

// Reads the compiled form, every number checked to lie within it.
class TReader {
public:
    TReader(std::span<const std::byte> form, size_t offset) : m_form(form), m_offset(offset) {}

    [[noreturn]] void Fail(size_t at, const std::string& what) const {
        throw DictionaryImageError(m_offset + at, what);
    }
    std::uint32_t Word(size_t at) const {
        if (at + 4 > m_form.size()) {
            Fail(at, "the form ends inside a number");
        }
        std::uint32_t value = 0;
        for (size_t i = 4; i-- > 0;) {
            value = (value << 8) | std::to_integer<std::uint32_t>(m_form[at + i]);
        }
        return value;
    }
    // `count` items of `size` bytes at the offset held at `at`, which must be a multiple of
    // `align`; the offset.
    size_t Region(size_t at, std::uint64_t count, size_t size, size_t align,
                  const char* what) const {
        const std::uint64_t begin = Word(at);
        if (begin % align != 0) {
            Fail(at, std::string(what) + " at " + std::to_string(begin) + " is not aligned to " +
                         std::to_string(align));
        }
        if (begin > m_form.size() || count > (m_form.size() - begin) / size) {
            Fail(at, std::string(what) + " at " + std::to_string(begin) + " (" +
                         std::to_string(count) + " of " + std::to_string(size) +
                         " bytes) reaches past the " + std::to_string(m_form.size()) +
                         " bytes of the form");
        }
        return static_cast<size_t>(begin);
    }
    // The text whose offset is held at `at` and its length after it.
    // The form's bytes are the UTF-16LE units and the little-endian numbers of this machine
    // (FromCompiled makes sure), aligned: they are used as they lie.
    std::u16string_view Text(size_t at, const char* what) const {
        const std::uint32_t units = Word(at + 4);
        const size_t begin = Region(at, units, 2, 2, what);
        return {reinterpret_cast<const char16_t*>(m_form.data() + begin), units};
    }
    template <class T>
    std::span<const T> Table(size_t at, std::uint64_t count, const char* what) const {
        const size_t begin = Region(at, count, sizeof(T), 4, what);
        return {reinterpret_cast<const T*>(m_form.data() + begin), static_cast<size_t>(count)};
    }
    size_t OffsetOf(size_t at) const { return m_offset + Word(at); }

    // The same text decoded, for a machine or memory where it cannot be used in place.
    std::u16string Copy(size_t at, const char* what) const {
        const std::uint32_t units = Word(at + 4);
        const size_t begin = Region(at, units, 2, 2, what);
        std::u16string text(units, u'\0');
        for (size_t i = 0; i < units; ++i) {
            text[i] =
                static_cast<char16_t>(std::to_integer<unsigned>(m_form[begin + 2 * i]) |
                                      std::to_integer<unsigned>(m_form[begin + 2 * i + 1]) << 8);
        }
        return text;
    }

private:
    std::span<const std::byte> m_form;
    size_t m_offset;
};

}  // namespace

TDictionary TDictionary::FromBlock(std::span<const std::uint8_t> block) {
    TDictionaryBlock read = ReadDictionaryBlock(block);
    TDictionary dictionary;
    dictionary.m_ownOriginals = std::make_shared<const std::u16string>(std::move(read.originals));
    dictionary.m_originals = *dictionary.m_ownOriginals;
    for (auto& language : read.languages) {
        dictionary.m_languages.push_back(
            {std::move(language.code),
             std::make_shared<const TTranslationDictionary>(std::move(language.entries))});
    }
    return dictionary;
}

TDictionary TDictionary::FromCompiled(std::span<const std::byte> form, size_t offset,
                                      const std::shared_ptr<const void>& keepAlive) {
    const TReader in(form, offset);
    if (in.Word(Field::kMagic) != kMagic) {
        in.Fail(Field::kMagic, "no compiled dictionary here");
    }
    if (const std::uint32_t version = in.Word(Field::kVersion); version != kVersion) {
        in.Fail(Field::kVersion,
                "version " + std::to_string(version) + " is not " + std::to_string(kVersion));
    }
    // Texts and tables are used where they lie only where their bytes are this machine's.
    const bool inPlace = std::endian::native == std::endian::little &&
                         reinterpret_cast<std::uintptr_t>(form.data()) % 4 == 0;
    TDictionary dictionary;
    dictionary.m_keepAlive = keepAlive;
    if (inPlace) {
        dictionary.m_originals = in.Text(Field::kOriginalsOffset, "the originals");
    } else {
        dictionary.m_ownOriginals = std::make_shared<const std::u16string>(
            in.Copy(Field::kOriginalsOffset, "the originals"));
        dictionary.m_originals = *dictionary.m_ownOriginals;
    }
    const std::uint32_t languages = in.Word(Field::kLanguageCount);
    const size_t records =
        in.Region(Field::kLanguagesOffset, languages, Field::kLanguageSize, 4, "the languages");
    for (size_t i = 0; i < languages; ++i) {
        const size_t at = records + Field::kLanguageSize * i;
        TLanguage language{in.Copy(at + Field::kCodeOffset, "a language code"), nullptr};
        if (!inPlace) {
            // Indexed again from the lines: the same lookups, made here.
            language.entries = std::make_shared<const TTranslationDictionary>(
                in.Copy(at + Field::kLinesOffset, "entry lines"));
            dictionary.m_languages.push_back(std::move(language));
            continue;
        }
        const std::uint32_t entries = in.Word(at + Field::kEntryCount);
        const std::uint32_t tableSize = in.Word(at + Field::kTableSize);
        if (tableSize == 0 || (tableSize & (tableSize - 1)) != 0) {
            in.Fail(at + Field::kTableSize,
                    "table size " + std::to_string(tableSize) + " is no power of two");
        }
        TTranslationDictionary::TCompiled compiled{
            in.Text(at + Field::kLinesOffset, "entry lines"),
            in.Table<TTranslationDictionary::Entry>(at + Field::kEntriesOffset, entries,
                                                    "the entries"),
            in.Table<TTranslationDictionary::Slot>(at + Field::kByOriginalOffset, tableSize,
                                                   "the table by original"),
            in.Table<TTranslationDictionary::Slot>(at + Field::kByTranslationOffset, tableSize,
                                                   "the table by translation"),
            in.OffsetOf(at + Field::kEntriesOffset),
            in.OffsetOf(at + Field::kByOriginalOffset),
            in.OffsetOf(at + Field::kByTranslationOffset),
            keepAlive};
        language.entries = std::make_shared<const TTranslationDictionary>(std::move(compiled));
        dictionary.m_languages.push_back(std::move(language));
    }
    return dictionary;
}

std::vector<std::uint8_t> TDictionary::ToBlock() const {
    TDictionaryBlock block;
    block.originals = m_originals;
    for (const auto& language : m_languages) {
        block.languages.push_back({language.code, std::u16string(language.entries->Entries())});
    }
    return WriteDictionaryBlock(block);
}

std::vector<std::byte> TDictionary::Compile() const {
    TWriter out;
    out.Append(kMagic);
    out.Append(kVersion);
    out.Append(0U);  // the originals' offset, once they are written
    out.Append(static_cast<std::uint32_t>(m_originals.size()));
    out.Append(static_cast<std::uint32_t>(m_languages.size()));
    out.Append(static_cast<std::uint32_t>(Field::kHeaderSize));
    const size_t records = out.Size();
    for (size_t i = 0; i < m_languages.size() * Field::kLanguageSize / 4; ++i) {
        out.Append(0U);
    }
    // The codes next to the records: what a load reads, before what only lookups read.
    for (size_t i = 0; i < m_languages.size(); ++i) {
        const size_t at = records + Field::kLanguageSize * i;
        out.Put(at + Field::kCodeOffset, out.Append(m_languages[i].code));
        out.Put(at + Field::kCodeLength, static_cast<std::uint32_t>(m_languages[i].code.size()));
    }
    out.Put(Field::kOriginalsOffset, out.Append(m_originals));
    for (size_t i = 0; i < m_languages.size(); ++i) {
        const size_t at = records + Field::kLanguageSize * i;
        const TTranslationDictionary& entries = *m_languages[i].entries;
        out.Put(at + Field::kLinesOffset, out.Append(entries.Entries()));
        out.Put(at + Field::kLinesLength, static_cast<std::uint32_t>(entries.Entries().size()));
        out.Align(4);
        out.Put(at + Field::kEntryCount, static_cast<std::uint32_t>(entries.EntryTable().size()));
        out.Put(at + Field::kEntriesOffset, static_cast<std::uint32_t>(out.Size()));
        for (const auto& entry : entries.EntryTable()) {
            for (const std::uint32_t word : {entry.original, entry.translation,
                                             entry.originalLength, entry.translationLength}) {
                out.Append(word);
            }
        }
        out.Put(at + Field::kTableSize, static_cast<std::uint32_t>(entries.OriginalTable().size()));
        for (const auto& [table, field] :
             {std::pair{entries.OriginalTable(), Field::kByOriginalOffset},
              std::pair{entries.TranslationTable(), Field::kByTranslationOffset}}) {
            out.Put(at + field, static_cast<std::uint32_t>(out.Size()));
            for (const auto& slot : table) {
                out.Append(slot.hash);
                out.Append(slot.entry);
            }
        }
    }
    return out.Take();
}

// One language's entry list indexed both ways, so that a switch costs time in proportion to the
// marked texts rather than to texts times entries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::i18n {

// The first entry in list order whose part matches decides, as the manual lookup
// (TStringList::Values) decides. An entry with an empty original part matches nothing, in either
// direction, and a line without "=" is no entry.
//
// The entry lines are one text, and each direction has an open-addressing table of entry
// numbers: a lookup touches a slot or two and the text it compares, however many entries there
// are. The three are made from the lines (copied and indexed), or viewed in place as a compiled
// dictionary holds them, where nothing is made at all until a text is looked up; every number
// read from them is checked when it is used.
class TLanguageIndex {
public:
    // Where a part of an entry lies in the text, in code units.
    struct TEntry {
        std::uint32_t original;
        std::uint32_t translation;
        std::uint32_t originalLength;
        std::uint32_t translationLength;
    };
    struct TSlot {
        std::uint32_t hash{0};
        std::uint32_t entry{0};  // entry number + 1; 0 for an empty slot
    };

    // `entries` holds one "original=translation" entry per line, split as TStringList splits.
    explicit TLanguageIndex(std::u16string entries);

    // The text, entries and tables of a compiled dictionary, used where they lie. `*Offset` are
    // where the entries and tables begin in what holds them, for messages; `keepAlive` owns the
    // memory they lie in, when anything does. The tables must be a power of two in size.
    struct TCompiled {
        std::u16string_view text;
        std::span<const TEntry> entries;
        std::span<const TSlot> byOriginal;
        std::span<const TSlot> byTranslation;
        size_t entriesOffset{0};
        size_t byOriginalOffset{0};
        size_t byTranslationOffset{0};
        std::shared_ptr<const void> keepAlive;
    };
    explicit TLanguageIndex(TCompiled compiled);
    // Views its own members.
    TLanguageIndex(const TLanguageIndex&) = delete;
    TLanguageIndex& operator=(const TLanguageIndex&) = delete;

    // The entry lines, as given.
    std::u16string_view Entries() const { return m_text; }
    // The index, as a compiled dictionary holds it.
    std::span<const TEntry> EntryTable() const { return m_entries; }
    std::span<const TSlot> OriginalTable() const { return m_byOriginal; }
    std::span<const TSlot> TranslationTable() const { return m_byTranslation; }

    // The translation part of the first entry whose original part is `original`; nullopt when
    // none is, or when that entry's translation is empty (the text then stays as it is). The
    // view lives as long as the index. Throws bytes::OffsetError ("compiled dictionary: ...") for
    // a compiled index that names an entry or a text it does not hold.
    std::optional<std::u16string_view> Translate(std::u16string_view original) const;
    // The original part of the first entry whose translation part is `translation`; nullopt
    // when none is (an empty translation is never restored). Throws as Translate does.
    std::optional<std::u16string_view> Restore(std::u16string_view translation) const;

    // Different for every index the process makes, never 0, so that a result worked out with
    // one can be told from a result of another that happens to take its address later.
    std::uint64_t Serial() const { return m_serial; }

    // How the tables are laid out, so that tests can make keys that collide and dictionaries can
    // be compiled: each holds TableSize(entries) slots, a power of two at least twice `entries`,
    // and the probe for a part starts at Hash(part) & (size - 1) and goes on slot by slot,
    // wrapping. The hash is the same on every machine, as compiled dictionaries need.
    static size_t TableSize(size_t entries);
    static std::uint32_t Hash(std::u16string_view text);

    // What a compiled dictionary's messages call it.
    static constexpr const char* kSubject = "compiled dictionary";

private:
    enum class TPart { Original, Translation };

    // The part of entry `index`, checked to lie in the text. On every lookup: inline, with the
    // failure out of the way.
    std::u16string_view PartOf(std::uint32_t index, TPart part) const {
        const TEntry& entry = m_entries[index];
        const std::uint64_t at = part == TPart::Original ? entry.original : entry.translation;
        const std::uint64_t length =
            part == TPart::Original ? entry.originalLength : entry.translationLength;
        if (at + length > m_text.size()) [[unlikely]] {
            FailOutsideText(index);
        }
        return {m_text.data() + at, static_cast<size_t>(length)};
    }
    [[noreturn, gnu::cold, gnu::noinline]] void FailOutsideText(std::uint32_t index) const;
    // Adds entry `index` under its `part`, unless an earlier entry has the same part.
    void Insert(std::vector<TSlot>& table, std::uint32_t index, TPart part);
    // The number of the entry whose `part` is `key`; nullopt when none is.
    std::optional<std::uint32_t> Find(std::span<const TSlot> table, size_t tableOffset,
                                      std::u16string_view key, TPart part) const;

    // What the index made itself; empty for a compiled one.
    std::u16string m_ownText;
    std::vector<TEntry> m_ownEntries;
    std::vector<TSlot> m_ownByOriginal;
    std::vector<TSlot> m_ownByTranslation;
    std::shared_ptr<const void> m_keepAlive;

    std::u16string_view m_text;
    std::span<const TEntry> m_entries;
    std::span<const TSlot>
        m_byOriginal;  // a power of two in size, at most half full when made here
    std::span<const TSlot> m_byTranslation;
    size_t m_entriesOffset{0};
    size_t m_byOriginalOffset{0};
    size_t m_byTranslationOffset{0};
    std::uint64_t m_serial;
};

}  // namespace platform::i18n

// Automatic translation: the process-wide dictionary in force and the registry of labels and
// buttons whose text follows it. Only TLang sets or drops the dictionary in force.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TTextControl;

// What the translation state needs of a control whose text follows the dictionary in force.
class ITranslatable {
public:
    virtual const std::u16string& Text() const = 0;
    // Shows a translated or restored text, reusing the room the text has (a switch sets every
    // marked text, and back and forth between languages no new room is needed). The same text
    // again changes nothing.
    virtual void SetTranslatedText(std::u16string_view text) = 0;
    virtual bool AutoTranslate() const = 0;

protected:
    ~ITranslatable() = default;
};

// A compiled dictionary that cannot be used as it is: what is wrong, and the byte offset in the
// image that holds it.
class DictionaryImageError : public std::runtime_error {
public:
    DictionaryImageError(size_t offset, const std::string& what);
    size_t Offset() const { return m_offset; }

private:
    size_t m_offset;
};

// One language's entry list indexed both ways, so that a switch costs time in proportion to the
// marked texts rather than to texts times entries. The first entry in list order whose part
// matches decides, as the manual lookup (TStringList::Values) decides. An entry with an empty
// original part matches nothing, in either direction, and a line without "=" is no entry.
//
// The entry lines are one text, and each direction has an open-addressing table of entry
// numbers: a lookup touches a slot or two and the text it compares, however many entries there
// are. The three are made from the lines (copied and indexed), or viewed in place as a compiled
// image holds them, where nothing is made at all until a text is looked up; every number read
// from them is checked when it is used.
class TTranslationDictionary {
public:
    // Where a part of an entry lies in the text, in code units.
    struct Entry {
        std::uint32_t original;
        std::uint32_t translation;
        std::uint32_t originalLength;
        std::uint32_t translationLength;
    };
    struct Slot {
        std::uint32_t hash{0};
        std::uint32_t entry{0};  // entry number + 1; 0 for an empty slot
    };

    // `entries` holds one "original=translation" entry per line, split as TStringList splits.
    explicit TTranslationDictionary(std::u16string entries);

    // The text, entries and tables of a compiled image, used where they lie. `*Offset` are
    // where the entries and tables begin in the image, for messages; `keepAlive` owns the memory
    // they lie in, when anything does. The tables must be a power of two in size.
    struct TCompiled {
        std::u16string_view text;
        std::span<const Entry> entries;
        std::span<const Slot> byOriginal;
        std::span<const Slot> byTranslation;
        size_t entriesOffset{0};
        size_t byOriginalOffset{0};
        size_t byTranslationOffset{0};
        std::shared_ptr<const void> keepAlive;
    };
    explicit TTranslationDictionary(TCompiled compiled);
    // Views its own members.
    TTranslationDictionary(const TTranslationDictionary&) = delete;
    TTranslationDictionary& operator=(const TTranslationDictionary&) = delete;

    // The entry lines, as given.
    std::u16string_view Entries() const { return m_text; }
    // The index, as a compiled image holds it.
    std::span<const Entry> EntryTable() const { return m_entries; }
    std::span<const Slot> OriginalTable() const { return m_byOriginal; }
    std::span<const Slot> TranslationTable() const { return m_byTranslation; }

    // The translation part of the first entry whose original part is `original`; nullopt when
    // none is, or when that entry's translation is empty (the text then stays as it is). The
    // view lives as long as the dictionary. Throws DictionaryImageError for a compiled index that
    // names an entry or a text it does not hold.
    std::optional<std::u16string_view> Translate(std::u16string_view original) const;
    // The original part of the first entry whose translation part is `translation`; nullopt
    // when none is (an empty translation is never restored). Throws as Translate does.
    std::optional<std::u16string_view> Restore(std::u16string_view translation) const;

    // Different for every dictionary the process makes, never 0, so that a result worked out
    // with one can be told from a result of another that happens to take its address later.
    std::uint64_t Serial() const { return m_serial; }

    // How the indexes are laid out, so that tests can make keys that collide and images can be
    // compiled: each holds TableSize(entries) slots, a power of two at least twice `entries`, and
    // the probe for a part starts at Hash(part) & (size - 1) and goes on slot by slot, wrapping.
    // The hash is the same on every machine, as images need.
    static size_t TableSize(size_t entries);
    static std::uint32_t Hash(std::u16string_view text);

private:
    enum class Part { Original, Translation };

    // The part of entry `index`, checked to lie in the text. On every lookup: inline, with the
    // failure out of the way.
    std::u16string_view PartOf(std::uint32_t index, Part part) const {
        const Entry& entry = m_entries[index];
        const std::uint64_t at = part == Part::Original ? entry.original : entry.translation;
        const std::uint64_t length =
            part == Part::Original ? entry.originalLength : entry.translationLength;
        if (at + length > m_text.size()) [[unlikely]] {
            FailOutsideText(index);
        }
        return {m_text.data() + at, static_cast<size_t>(length)};
    }
    [[noreturn, gnu::cold, gnu::noinline]] void FailOutsideText(std::uint32_t index) const;
    // Adds entry `index` under its `part`, unless an earlier entry has the same part.
    void Insert(std::vector<Slot>& table, std::uint32_t index, Part part);
    // The number of the entry whose `part` is `key`; nullopt when none is.
    std::optional<std::uint32_t> Find(std::span<const Slot> table, size_t tableOffset,
                                      std::u16string_view key, Part part) const;

    // What the dictionary made itself; empty for a compiled one.
    std::u16string m_ownText;
    std::vector<Entry> m_ownEntries;
    std::vector<Slot> m_ownByOriginal;
    std::vector<Slot> m_ownByTranslation;
    std::shared_ptr<const void> m_keepAlive;

    std::u16string_view m_text;
    std::span<const Entry> m_entries;
    std::span<const Slot> m_byOriginal;  // a power of two in size, at most half full when made here
    std::span<const Slot> m_byTranslation;
    size_t m_entriesOffset{0};
    size_t m_byOriginalOffset{0};
    size_t m_byTranslationOffset{0};
    std::uint64_t m_serial;
};

class TTranslationState {
public:
    static TTranslationState& Current();

    TTranslationState(const TTranslationState&) = delete;
    TTranslationState& operator=(const TTranslationState&) = delete;

    // Only the control kinds whose text follows the dictionary in force make one, so only they
    // can register and translate; a friend would give them the switch as well.
    class Key {
        friend class TTextControl;
        Key() = default;
    };

    // A control's place in the registry, held by the control for its whole life; registers on
    // construction and unregisters on destruction, in constant time. Registration order is kept.
    class Registration {
    public:
        Registration(ITranslatable& control, Key key);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        friend class TTranslationState;
        // What a switch from one dictionary to another made of a text. A switch depends on
        // nothing else, and dictionaries never change, so a remembered result is reused
        // whenever the same switch finds the same text: switching back and forth between
        // languages then touches only the control and its memo, however large the dictionaries
        // are.
        struct Memo {
            std::uint64_t from{0};  // serials; 0 for no dictionary, and for an unused memo
            std::uint64_t to{0};
            // The text, then the result: one string, so one allocation, and one kept for the
            // next memo that takes this one's place.
            std::u16string texts;
            size_t textLength{0};

            std::u16string_view Text() const { return {texts.data(), textLength}; }
            std::u16string_view Result() const {
                return {texts.data() + textLength, texts.size() - textLength};
            }
        };
        static constexpr size_t kMemos = 4;  // a cycle through three languages, and one more

        ITranslatable& m_control;
        size_t m_slot{0};
        // Made at the first switch: a window of thousands of labels that never switches
        // carries none. The oldest is replaced.
        std::unique_ptr<std::array<Memo, kMemos>> m_memos;
        std::uint8_t m_nextMemo{0};
        std::uint8_t m_usedMemo{0};  // the one the switch in progress used
    };

    // The dictionary in force, or nullptr when none is.
    const TTranslationDictionary* Dictionary() const { return m_dictionary.get(); }

    // How many labels and buttons exist in the process.
    size_t RegisteredCount() const { return m_live; }

    // Translates one marked control's text by the dictionary in force, if any.
    void Translate(ITranslatable& control, Key key) const;

private:
    friend class TLang;
    TTranslationState() = default;

    void Register(Registration& registration);
    void Unregister(Registration& registration);

    // Restores every marked text through the dictionary in force, makes `dictionary` (or none)
    // the one in force and translates every marked text by it. Each control's text is worked
    // out whole and set once, so a presenter sees only the result. When a compiled dictionary
    // turns out damaged (DictionaryImageError) partway, every text already set goes back to
    // what it was, and nothing has changed.
    void Switch(std::shared_ptr<const TTranslationDictionary> dictionary);
    // Keeps what the switch `from` -> `to` makes of the control's text now; returns the memo.
    static const Registration::Memo& Remember(Registration& registration, std::uint64_t from,
                                              std::uint64_t to, std::u16string_view result);

    // Shared with the TLang that made it, so the state never points at a list that is gone.
    std::shared_ptr<const TTranslationDictionary> m_dictionary;
    // In registration order; a control that went leaves a gap until the gaps outnumber the
    // controls, so that neither removal nor the switch's walk costs more than the controls do.
    std::vector<Registration*> m_slots;
    size_t m_live{0};
};

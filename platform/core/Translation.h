// Automatic translation: the process-wide dictionary in force and the registry of labels and
// buttons whose text follows it. Only TLang sets or drops the dictionary in force.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TStringList;
class TTextControl;

// One language's entry list indexed both ways, so that a switch costs time in proportion to the
// marked texts rather than to texts times entries. Where several entries match, the first in
// list order wins. Entries whose translation is empty are left out: an unfinished entry must not
// blank a control.
class TTranslationDictionary {
public:
    explicit TTranslationDictionary(const TStringList& entries);

    // The translation of `original`, or nullptr when no entry has it as its original part.
    const std::u16string* Translate(std::u16string_view original) const;
    // The original of `translation`, or nullptr when no entry has it as its translation part.
    const std::u16string* Restore(std::u16string_view translation) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u16string_view s) const {
            return std::hash<std::u16string_view>{}(s);
        }
    };
    using Index = std::unordered_map<std::u16string, std::u16string, Hash, std::equal_to<>>;

    Index m_byOriginal;
    Index m_byTranslation;
};

class TTranslationState {
public:
    static TTranslationState& Current();

    TTranslationState(const TTranslationState&) = delete;
    TTranslationState& operator=(const TTranslationState&) = delete;

    // Every label and button registers for its whole life; order of registration is kept.
    void Register(TTextControl& control);
    void Unregister(TTextControl& control);

    // The dictionary in force, or nullptr when none is.
    const TTranslationDictionary* Dictionary() const { return m_dictionary; }

    // How many labels and buttons exist in the process.
    size_t RegisteredCount() const { return m_controls.size(); }

    // Translates one marked control's text by the dictionary in force, if any.
    void Translate(TTextControl& control) const;

private:
    friend class TLang;
    TTranslationState() = default;

    // Restores every marked text through the dictionary in force, makes `dictionary` (or none)
    // the one in force and translates every marked text by it. Each control's text is worked
    // out whole and set once, so a presenter sees only the result.
    void Switch(const TTranslationDictionary* dictionary);
    // Leaves no dictionary in force and the texts as they are.
    void Drop() { m_dictionary = nullptr; }

    const TTranslationDictionary* m_dictionary{nullptr};
    std::vector<TTextControl*> m_controls;
};

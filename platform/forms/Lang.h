// TLang: a window's translation component. It owns the window's dictionary (the originals, the
// language codes and one entry list per code) and the current language; setting the language
// after loading switches the language in force for every marked label and button.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Component.h"
#include "forms/ComponentClass.h"
#include "i18n/Dictionary.h"
#include "i18n/TranslationState.h"
#include "text/StringList.h"

namespace platform::forms {

class TLang : public TComponent, private i18n::TLanguageSwitcher {
public:
    static constexpr const char* kClassName = "TLang";
    TLang();
    // Stored properties: Lang, AutoSelect and ResourcesBin (the dictionary: a block in base64 in
    // a JSON description, compiled in an image).
    static TComponentClass StoredClass();
    // If one of its languages is the one in force, first restores every marked text
    // through it, as a switch to "en" does; then none is in force.
    ~TLang() override;

    // The English originals the dictionary covers; carried, not used by any lookup.
    const text::TStringList& Original() const { return m_original.Of(m_dictionary.Originals()); }
    // The language codes, letter case not significant, in stored order.
    const text::TStringList& Resources() const { return m_resources; }
    // The entry list of the first code equal to `code` regardless of letter case; nullptr when
    // the dictionary has no such code.
    const text::TStringList* LangStr(std::u16string_view code) const;

    const std::u16string& Lang() const { return m_lang; }
    // While loading, only records the code. After loading: exactly "en" restores every marked
    // text and leaves no language in force; a code the dictionary holds restores, then puts
    // that code's entries in force and translates; any other code changes nothing but Lang().
    // A compiled dictionary found damaged meanwhile (bytes::OffsetError) changes nothing at all,
    // Lang() included.
    void SetLang(std::u16string code);

    // Whether Loaded() takes the locale service's language in place of the stored one.
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool on) { m_autoSelect = on; }

    // Replaces the dictionary. If one of the old entry lists is in force, the marked texts are
    // restored through it and the current language is then applied with the new lists.
    void SetDictionary(i18n::TDictionary dictionary);
    const i18n::TDictionary& Dictionary() const { return m_dictionary; }

    // Ends loading. With AutoSelect on and a locale service present, Lang becomes the first of
    // the user's languages that is "en" or that the dictionary holds, else the first of them
    // ("en" when there is none). Then, if Lang is not empty and the dictionary holds it, its
    // entry list is put in force as a later change of language would.
    void Loaded() override;

private:
    // The language of `code` in the dictionary; nullptr when the dictionary has no such code.
    const i18n::TDictionary::TLanguage* LanguageOf(std::u16string_view code) const;
    // Puts the language of `code` in force, when the dictionary has it.
    void SwitchTo(std::u16string_view code);
    // The string list of the language at `index`, in stored order.
    const text::TStringList& EntryList(size_t index) const;
    std::u16string ChooseLanguage(const std::vector<std::u16string>& preferred) const;
    bool OwnsLanguageInForce() const;

    // A string list (case sensitive) made from its stored text when first asked for: a switch
    // needs only the dictionaries, and splitting every list into lines would cost as much again.
    class TLazyLines {
    public:
        // The lines of `text`, which must be the same text at every call.
        const text::TStringList& Of(std::u16string_view text) const;

    private:
        mutable std::unique_ptr<text::TStringList> m_lines;
    };

    // Its languages' entry lists are shared with the translation state while one is in force.
    i18n::TDictionary m_dictionary;
    TLazyLines m_original;
    text::TStringList m_resources{text::TCaseSensitivity::Insensitive};
    // Parallel to m_resources, each made from its dictionary's entries.
    std::vector<TLazyLines> m_entryLists;
    std::u16string m_lang;
    bool m_autoSelect{true};
};

}  // namespace platform::forms

// TLang: a window's translation component. It owns the window's dictionary (the originals, the
// language codes and one entry list per code) and the current language; setting the language
// after loading switches the dictionary in force for every marked label and button.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "DictionaryBlock.h"
#include "StringList.h"
#include "Translation.h"

class TLang : public TComponent {
public:
    static constexpr const char* kClassName = "TLang";
    TLang();
    // Drops its entry list if that is the dictionary in force, so nothing points at freed lists.
    ~TLang() override;

    // The English originals the dictionary covers; carried, not used by any lookup.
    const TStringList& Original() const { return m_original; }
    // The language codes, letter case not significant, in stored order.
    const TStringList& Resources() const { return m_resources; }
    // The entry list of the first code equal to `code` regardless of letter case; nullptr when
    // the dictionary has no such code.
    const TStringList* LangStr(std::u16string_view code) const;

    const std::u16string& Lang() const { return m_lang; }
    // While loading, only records the code. After loading: exactly "en" restores every marked
    // text and leaves no dictionary in force; a code the dictionary holds restores, then puts
    // that code's entries in force and translates; any other code changes nothing but Lang().
    void SetLang(std::u16string code);

    // Whether Loaded() takes the locale service's language in place of the stored one.
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool on) { m_autoSelect = on; }

    // Replaces the dictionary with the one stored in `block`. Throws DictionaryBlockError and
    // keeps the dictionary it had when the block is damaged.
    void SetResourcesBin(std::span<const std::uint8_t> block);
    std::vector<std::uint8_t> ResourcesBin() const;

    void Loaded() override;

private:
    // The indexed entry list of `code`; nullptr when the dictionary has no such code.
    const TTranslationDictionary* DictionaryOf(std::u16string_view code) const;
    bool OwnsDictionaryInForce() const;

    TStringList m_original{CaseSensitivity::Sensitive};
    TStringList m_resources{CaseSensitivity::Insensitive};
    std::vector<std::unique_ptr<TStringList>> m_entryLists;               // parallel to m_resources
    std::vector<std::unique_ptr<TTranslationDictionary>> m_dictionaries;  // parallel too
    std::u16string m_lang;
    bool m_autoSelect{true};
};

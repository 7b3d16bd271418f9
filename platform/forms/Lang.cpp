#include "forms/Lang.h"

#include <utility>

#include "i18n/LocaleService.h"

namespace platform::forms {

using i18n::TDictionary;
using i18n::TTranslationState;
using text::TCaseSensitivity;
using text::TStringList;

TLang::TLang() : TComponent(kClassName) {}

TComponentClass TLang::StoredClass() {
    auto lang = TComponentClass::Of<TLang>();
    lang.Property<TLang>("Lang", TValueType::String,
                         [](TLang& l, const TValue& v) { l.SetLang(std::u16string(v.Text())); })
        .Property<TLang>("AutoSelect", TValueType::Bool,
                         [](TLang& l, const TValue& v) { l.SetAutoSelect(v.Bool()); })
        .Property<TLang>("ResourcesBin", TValueType::Dictionary,
                         [](TLang& l, const TValue& v) { l.SetDictionary(v.Dictionary()); });
    return lang;
}

TLang::~TLang() {
    if (OwnsLanguageInForce()) {
        // A destructor must not throw: when the texts cannot be restored (a compiled
        // dictionary whose index of translations turns out damaged, or memory that runs out),
        // they stay as they are, and the dictionary still leaves with its component.
        try {
            SwitchLanguage(nullptr);
        } catch (...) {
            DropLanguage();
        }
    }
}

bool TLang::OwnsLanguageInForce() const {
    const auto* inForce = TTranslationState::Current().IndexInForce();
    for (const auto& language : m_dictionary.Languages()) {
        if (language.index.get() == inForce) {
            return true;
        }
    }
    return false;
}

const TStringList& TLang::TLazyLines::Of(std::u16string_view text) const {
    if (m_lines == nullptr) {
        m_lines = std::make_unique<TStringList>(TCaseSensitivity::Sensitive);
        m_lines->SetText(text);
    }
    return *m_lines;
}

const TStringList* TLang::LangStr(std::u16string_view code) const {
    const int index = m_resources.IndexOf(code);
    if (index < 0) {
        return nullptr;
    }
    return &EntryList(static_cast<size_t>(index));
}

const TStringList& TLang::EntryList(size_t index) const {
    return m_entryLists[index].Of(m_dictionary.Languages()[index].index->Entries());
}

const TDictionary::TLanguage* TLang::LanguageOf(std::u16string_view code) const {
    const int index = m_resources.IndexOf(code);
    return index < 0 ? nullptr : &m_dictionary.Languages()[static_cast<size_t>(index)];
}

void TLang::SwitchTo(std::u16string_view code) {
    if (const TDictionary::TLanguage* language = LanguageOf(code)) {
        SwitchLanguage(language->index, language->code);
    }
}

void TLang::SetLang(std::u16string code) {
    std::u16string previous = std::exchange(m_lang, std::move(code));
    if (IsLoading()) {
        return;
    }
    try {
        if (m_lang == u"en") {
            SwitchLanguage(nullptr);
        } else {
            SwitchTo(m_lang);
        }
    } catch (...) {
        // The switch put every text back: the language is the one they show.
        m_lang = std::move(previous);
        throw;
    }
}

void TLang::SetDictionary(TDictionary dictionary) {
    TStringList resources(TCaseSensitivity::Insensitive);
    for (const auto& language : dictionary.Languages()) {
        resources.Add(language.code);
    }
    // The old lists are about to go: if one is in force, take the texts back to their originals
    // first, then put the current language of the new dictionary in force.
    const bool wasInForce = OwnsLanguageInForce();
    if (wasInForce) {
        SwitchLanguage(nullptr);
    }
    m_dictionary = std::move(dictionary);
    m_original = TLazyLines();
    m_resources = std::move(resources);
    m_entryLists = std::vector<TLazyLines>(m_dictionary.Languages().size());
    if (wasInForce) {
        SetLang(m_lang);
    }
}

std::u16string TLang::ChooseLanguage(const std::vector<std::u16string>& preferred) const {
    for (const auto& code : preferred) {
        // The originals are English, so "en" is always held.
        if (code == u"en" || m_resources.IndexOf(code) >= 0) {
            return code;
        }
    }
    return preferred.empty() ? u"en" : preferred.front();
}

void TLang::Loaded() {
    TComponent::Loaded();
    if (m_autoSelect) {
        if (const i18n::ILocaleService* locale =
                i18n::TPlatformServices::Current().LocaleService()) {
            m_lang = ChooseLanguage(locale->GetPreferredLangIDs());
        }
    }
    // As a later change of language: whatever is in force (another window's list, when one is)
    // is restored first, then this list translates. "en" and codes the dictionary lacks change
    // nothing here; the window applies its language when it is created.
    if (!m_lang.empty()) {
        SwitchTo(m_lang);
    }
}

}  // namespace platform::forms

/*
 * Keeps the shown text as a view, m_text, which looks either into m_ownText or at text that lives
 * as long as the process; m_permanent tells which. The three text setters keep these members in
 * step and call Changed() only for a text that SameText finds different. Stored properties reach
 * the control through the same setters.
 */
#include "forms/TextControl.h"

#include "forms/ComponentClass.h"
#include "i18n/LanguageTag.h"
#include "text/Strings.h"

namespace platform::forms {

using text::SameText;

void TTextControl::DeclareProperties(TComponentClass& componentClass) {
    TControl::DeclareProperties(componentClass);
    componentClass
        .Property<TTextControl>(
            "Text", TValueType::String,
            [](TTextControl& c, const TValue& v) {
                // Only a permanent text may be kept as a view; another one lives no longer than
                // what it was read from, so it is copied.
                if (v.TextIsPermanent()) {
                    c.SetPermanentText(v.Text());
                } else {
                    c.SetText(std::u16string(v.Text()));
                }
            },
            TPropertyRole::ShownText)
        .Property<TTextControl>(
            "AutoTranslate", TValueType::Bool,
            [](TTextControl& c, const TValue& v) { c.SetAutoTranslate(v.Bool()); })
        .Property<TTextControl>(
            "Hint", TValueType::String,
            [](TTextControl& c, const TValue& v) { c.SetHint(std::u16string(v.Text())); })
        .Property<TTextControl>(
            "Language", TValueType::String, [](TTextControl& c, const TValue& v) {
                // Fail() throws, so a bad tag never reaches the control.
                if (!i18n::IsLanguageTag(v.Text())) {
                    v.Fail("Language of " + std::string(v.Owner()) +
                           " is no language tag: " + std::string(i18n::kLanguageTagRule));
                }
                c.SetLanguage(std::u16string(v.Text()));
            });
}

void TTextControl::SetHint(std::u16string hint) {
    m_hint = std::move(hint);
    Changed();
}

void TTextControl::SetLanguage(std::u16string language) {
    m_language = std::move(language);
    Changed();
}

void TTextControl::SetText(std::u16string text) {
    if (SameText(text, m_text)) {
        return;
    }
    m_ownText = std::move(text);
    // Taken anew after the move, which can replace m_ownText's buffer and leave the earlier view
    // dangling.
    m_text = m_ownText;
    m_permanent = false;
    Changed();
}

void TTextControl::SetPermanentText(std::u16string_view text) {
    if (SameText(text, m_text)) {
        return;
    }
    m_text = text;
    m_permanent = true;
    Changed();
}

void TTextControl::SetTranslatedText(std::u16string_view text) {
    if (SameText(text, m_text)) {
        return;
    }
    // In the room the text has: back and forth between languages no new room is needed.
    m_ownText.assign(text);
    // The assignment may still reallocate for a longer text, so the view is renewed here too.
    m_text = m_ownText;
    m_permanent = false;
    Changed();
}

void TTextControl::TranslateOnFirstDisplay() {
    if (m_displayed) {
        return;
    }
    // Set whatever the translation does, so later displays leave the text alone.
    m_displayed = true;
    TranslateByDictionaryInForce();
}

}  // namespace platform::forms

// TTextControl: a control whose text is "marked" for automatic translation while AutoTranslate
// is on (labels and buttons). Every such control is known to the translation state from
// creation to destruction.
#pragma once

#include <string>
#include <string_view>

#include "forms/Control.h"
#include "i18n/Translatable.h"

namespace platform::forms {

class TTextControl : public TControl, public i18n::TTranslatable {
public:
    std::u16string_view Text() const final { return m_text; }
    // Shows `text` as it is; tells the presenter only when the text really changes.
    void SetText(std::u16string text);
    // The same with a text that lives as long as the process (a compiled image's own), kept
    // where it lies until the text changes.
    void SetPermanentText(std::u16string_view text);
    // Whether Text() lies where SetPermanentText found it.
    bool TextIsPermanent() const { return m_permanent; }
    void SetTranslatedText(std::u16string_view text) final;

    bool AutoTranslate() const final { return m_autoTranslate; }
    void SetAutoTranslate(bool on) { m_autoTranslate = on; }

    // A longer wording of what the control is, shown as its tooltip and told to assistive
    // technology as its description; never translated by the dictionary.
    std::u16string_view Hint() const { return m_hint; }
    void SetHint(std::u16string hint);
    // The language tag of the language its text and hint are written in, whatever the language
    // in force ("de" for a button that names German as "Deutsch"); empty for a text
    // in the language in force, or in the originals' English where it has no translation.
    std::u16string_view Language() const { return m_language; }
    void SetLanguage(std::u16string language);

    // Called by the presentation when the control is first displayed (when it first takes its
    // visual style): translates a marked text by the language in force, once in its life.
    void TranslateOnFirstDisplay();

    // The stored properties every label and button has: Text, AutoTranslate, Hint, Language
    // and TControl's.
    static void DeclareProperties(TComponentClass& componentClass);

protected:
    using TControl::TControl;

private:
    std::u16string m_ownText;  // the text, unless it is permanent
    std::u16string_view m_text;
    std::u16string m_hint;
    std::u16string m_language;
    bool m_permanent{false};
    bool m_autoTranslate{true};
    bool m_displayed{false};
};

}  // namespace platform::forms

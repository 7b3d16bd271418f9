/*
 * Builds the stored classes of the text controls and carries out their text changes and the
 * button's click. Each StoredClass lets DeclareProperties add the shared properties before it
 * declares its own. The text setters return early when their comparison finds no change; otherwise
 * they store the text and call Changed.
 */
#include "forms/Controls.h"

#include "forms/ComponentClass.h"
#include "forms/StoredValue.h"
#include "text/Strings.h"

void TTextControl::DeclareProperties(TComponentClass& componentClass) {
    // Going first puts the base's properties ahead of Text and AutoTranslate in the declaration
    // order.
    TControl::DeclareProperties(componentClass);
    componentClass
        .Property<TTextControl>(
            "Text", [](TTextControl& c, const TStoredValue& v) { c.SetText(v.String()); })
        .Property<TTextControl>("AutoTranslate", [](TTextControl& c, const TStoredValue& v) {
            c.SetAutoTranslate(v.Bool());
        });
}

TComponentClass TLabel::StoredClass() {
    auto label = TComponentClass::Of<TLabel>();
    DeclareProperties(label);
    return label;
}

TComponentClass TButton::StoredClass() {
    auto button = TComponentClass::Of<TButton>();
    DeclareProperties(button);
    button.Property<TButton>("OnClick",
                             [](TButton& b, const TStoredValue& v) { b.OnClick = v.Handler(); });
    return button;
}

TComponentClass TText::StoredClass() {
    auto text = TComponentClass::Of<TText>();
    DeclareProperties(text);
    text.Property<TText>("Text", [](TText& t, const TStoredValue& v) { t.SetText(v.String()); });
    return text;
}

void TTextControl::SetText(std::u16string text) {
    if (SameText(text, m_text)) {
        return;
    }
    m_text = std::move(text);
    Changed();
}

void TTextControl::SetTranslatedText(std::u16string_view text) {
    if (SameText(text, m_text)) {
        return;
    }
    // Copies the characters, so the control does not depend on the owner of the view.
    m_text.assign(text);
    Changed();
}

void TTextControl::TranslateOnFirstDisplay() {
    if (m_displayed) {
        return;
    }
    // Set before translating, so a call that comes back here meanwhile returns at once.
    m_displayed = true;
    TTranslationState::Current().Translate(*this, {});
}

void TButton::Click() {
    if (OnClick) {
        OnClick(*this);
    }
}

void TText::SetText(std::u16string text) {
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    Changed();
}

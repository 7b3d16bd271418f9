/*
 * Registers text controls with the current translation state on construction, unregisters them on
 * destruction, and calls Changed only when a text really differs.
 */
#include "core/Controls.h"

#include "core/Translation.h"

TTextControl::TTextControl(std::string className) : TControl(std::move(className)) {
    TTranslationState::Current().Register(*this);
}

TTextControl::~TTextControl() { TTranslationState::Current().Unregister(*this); }

void TTextControl::SetText(std::u16string text) {
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    Changed();
}

void TTextControl::ApplyStyle() {
    if (m_styled) {
        return;
    }
    // Set before Translate, so an ApplyStyle call made from within it returns at once.
    m_styled = true;
    TTranslationState::Current().Translate(*this);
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

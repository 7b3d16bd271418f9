/*
 * Tells descriptions which properties a button stores and carries out its press: the handler
 * first, then the form's modal result.
 */
#include "forms/Button.h"

#include "forms/ComponentClass.h"
#include "forms/Form.h"

namespace platform::forms {

TComponentClass TButton::StoredClass() {
    auto button = TComponentClass::Of<TButton>();
    DeclareProperties(button);
    button.Property<TButton>("OnClick", TValueType::Handler,
                             [](TButton& b, const TValue& v) { b.OnClick = v.Handler(); });
    button.Property<TButton>("ModalResult", TValueType::Int,
                             [](TButton& b, const TValue& v) { b.SetModalResult(v.Int()); });
    return button;
}

void TButton::Click() {
    if (OnClick) {
        OnClick(*this);
    }
    // Read after OnClick has run, so a ModalResult the handler just changed is the one passed on.
    if (m_modalResult != kModalNone && Owner() != nullptr) {
        Owner()->SetModalResult(m_modalResult);
    }
}

}  // namespace platform::forms

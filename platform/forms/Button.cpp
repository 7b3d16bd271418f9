/*
 * Declares OnClick after the properties DeclareProperties adds, so the handler a description
 * stores is the one Click runs; with none, a press does nothing.
 */
#include "forms/Button.h"

#include "forms/ComponentClass.h"

namespace platform::forms {

TComponentClass TButton::StoredClass() {
    auto button = TComponentClass::Of<TButton>();
    DeclareProperties(button);
    button.Property<TButton>("OnClick", TValueType::Handler,
                             [](TButton& b, const TValue& v) { b.OnClick = v.Handler(); });
    return button;
}

void TButton::Click() {
    if (OnClick) {
        OnClick(*this);
    }
}

}  // namespace platform::forms

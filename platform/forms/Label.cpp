/*
 * Adds word wrapping to the stored properties of a text control; setting the value it already has
 * returns early, so Changed runs only for a real change.
 */
#include "forms/Label.h"

#include "forms/ComponentClass.h"

namespace platform::forms {

TComponentClass TLabel::StoredClass() {
    auto label = TComponentClass::Of<TLabel>();
    DeclareProperties(label);
    label.Property<TLabel>("WordWrap", TValueType::Bool,
                           [](TLabel& l, const TValue& v) { l.SetWordWrap(v.Bool()); });
    return label;
}

void TLabel::SetWordWrap(bool on) {
    if (on == m_wordWrap) {
        return;
    }
    m_wordWrap = on;
    Changed();
}

}  // namespace platform::forms

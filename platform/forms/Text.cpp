/*
 * Holds a text and announces its changes; the stored "Text" property goes through SetText, as a
 * call from code does.
 */
#include "forms/Text.h"

#include "forms/ComponentClass.h"

namespace platform::forms {

TComponentClass TText::StoredClass() {
    auto text = TComponentClass::Of<TText>();
    DeclareProperties(text);
    text.Property<TText>(
        "Text", TValueType::String,
        [](TText& t, const TValue& v) { t.SetText(std::u16string(v.Text())); },
        TPropertyRole::ShownText);
    return text;
}

void TText::SetText(std::u16string text) {
    // An equal text returns before Changed().
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    Changed();
}

}  // namespace platform::forms

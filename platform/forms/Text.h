// TText: a text object. It shows its text unchanged, takes no focus and is never translated on
// its own: the window's code sets its text.
#pragma once

#include <string>

#include "forms/Control.h"

namespace platform::forms {

class TText : public TControl {
public:
    static constexpr const char* kClassName = "TText";
    TText() : TControl(kClassName) {}
    static TComponentClass StoredClass();  // Text besides TControl's properties

    const std::u16string& Text() const { return m_text; }
    void SetText(std::u16string text);

private:
    std::u16string m_text;
};

}  // namespace platform::forms

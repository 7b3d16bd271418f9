// TLabel: a text the window shows, marked for automatic translation unless AutoTranslate is off.
#pragma once

#include "forms/TextControl.h"

namespace platform::forms {

class TLabel : public TTextControl {
public:
    static constexpr const char* kClassName = "TLabel";
    TLabel() : TTextControl(kClassName) {}
    // A label's stored properties are those of every text control.
    static TComponentClass StoredClass();
};

}  // namespace platform::forms

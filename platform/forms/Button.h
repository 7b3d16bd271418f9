// TButton: a push button whose caption follows the dictionary as a label's does, and whose
// press runs OnClick.
#pragma once

#include "forms/Object.h"
#include "forms/TextControl.h"

namespace platform::forms {

class TButton : public TTextControl {
public:
    static constexpr const char* kClassName = "TButton";
    TButton() : TTextControl(kClassName) {}
    static TComponentClass StoredClass();  // OnClick besides a label's properties

    TNotifyEvent OnClick;
    // What a press of the button does: runs OnClick, if any, with the button as sender.
    void Click();
};

}  // namespace platform::forms

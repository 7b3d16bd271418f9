// TButton: a push button whose caption follows the dictionary as a label's does, and whose
// press runs OnClick and gives its form its ModalResult.
#pragma once

#include "forms/Object.h"
#include "forms/TextControl.h"

namespace platform::forms {

class TButton : public TTextControl {
public:
    static constexpr const char* kClassName = "TButton";
    TButton() : TTextControl(kClassName) {}
    // OnClick and ModalResult besides a label's properties.
    static TComponentClass StoredClass();

    TNotifyEvent OnClick;
    // What a press sets its form's ModalResult to (an OK or Cancel button of a form shown
    // modally closes it so); kModalNone sets nothing.
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result) { m_modalResult = result; }
    // What a press of the button does: runs OnClick, if any, with the button as sender, then
    // sets the form's ModalResult, if the button has one.
    void Click();

private:
    int m_modalResult{0};
};

}  // namespace platform::forms

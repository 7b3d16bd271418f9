// Where a program's forms appear on screen: the presentation, which makes each form's window the
// first time it is shown. A form reaches it through the display the application gave it; a form
// without one (a test's, made headless) has its visibility as its state alone.
#pragma once

namespace platform::forms {

class TForm;

class IFormDisplay {
public:
    virtual ~IFormDisplay() = default;
    // Each tells the form of the change it made (TForm::WindowShown).
    virtual void Show(TForm& form) = 0;
    virtual void Hide(TForm& form) = 0;
    // What closing the form's window does: the main window's ends the program with status 0,
    // another's hides it.
    virtual void Close(TForm& form) = 0;
    // Shows `form` modal, over the window that opened it, and returns once it is hidden.
    virtual void RunModal(TForm& form) = 0;
};

}  // namespace platform::forms

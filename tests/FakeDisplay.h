// A display without a screen: it keeps what it was asked to do, tells each form its window's
// visibility as a presentation does, and "runs" a modal form by handing it to `whileModal`, the
// user's part (a press of a button, a close of the window).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/Form.h"
#include "forms/FormDisplay.h"

class TFakeDisplay final : public platform::forms::IFormDisplay {
public:
    using TForm = platform::forms::TForm;

    void Show(TForm& form) override {
        Did("show", form);
        form.WindowShown(true);
    }
    void Hide(TForm& form) override {
        Did("hide", form);
        form.WindowShown(false);
    }
    void Close(TForm& form) override {
        Did("close", form);
        form.WindowShown(false);
    }
    void RunModal(TForm& form) override {
        Did("modal", form);
        form.WindowShown(true);
        if (whileModal) {
            whileModal(form);
        }
        Did("modal ended", form);
    }

    std::function<void(TForm&)> whileModal;
    std::vector<std::string> done;  // "show Name", ...

private:
    void Did(const char* what, const TForm& form) { done.push_back(what + (" " + form.Name())); }
};

// The example's second window: a marked label, buttons that switch the language through its own
// translation component, an OK button that ends a modal showing with result 1, and one that
// closes it.
#pragma once

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/FormSource.h"
#include "forms/Label.h"
#include "forms/Lang.h"

class TSecondWindow : public platform::forms::TForm {
public:
    using TObject = platform::forms::TObject;

    static constexpr const char* kClassName = "TSecondWindow";
    static const platform::forms::TFormClass& Class();
    explicit TSecondWindow(const platform::forms::IFormSource& source);

    platform::forms::TLabel* Label1{nullptr};
    platform::forms::TButton* btnHe{nullptr};
    platform::forms::TButton* btnEn{nullptr};
    platform::forms::TButton* btnOk{nullptr};
    platform::forms::TButton* btnClose{nullptr};
    platform::forms::TLang* Lang1{nullptr};

    void btnHeClick(TObject& Sender);
    void btnEnClick(TObject& Sender);
    void btnCloseClick(TObject& Sender);
};

extern TSecondWindow* SecondWindow;

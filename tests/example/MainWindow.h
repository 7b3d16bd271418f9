// The example's main window: a marked label, two buttons that switch the language, one that
// shows the second window and one that asks it modally and shows the answer in a text object.
#pragma once

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/FormSource.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "forms/Text.h"

class TMainWindow : public platform::forms::TForm {
public:
    using TObject = platform::forms::TObject;

    static constexpr const char* kClassName = "TMainWindow";
    static const platform::forms::TFormClass& Class();
    explicit TMainWindow(const platform::forms::IFormSource& source);

    platform::forms::TLabel* Label1{nullptr};
    platform::forms::TButton* btnDe{nullptr};
    platform::forms::TButton* btnFr{nullptr};
    platform::forms::TButton* btnOpen{nullptr};
    platform::forms::TButton* btnAsk{nullptr};
    platform::forms::TText* Text1{nullptr};
    platform::forms::TLang* Lang1{nullptr};

    // Puts the language the translation component chose at load (the user's) in force.
    void FormCreate(TObject& Sender);
    void btnDeClick(TObject& Sender);
    void btnFrClick(TObject& Sender);
    void btnOpenClick(TObject& Sender);
    void btnAskClick(TObject& Sender);
};

extern TMainWindow* MainWindow;

// The main window: two labels and the "Close" button follow the language in force on their
// own; the two text objects are translated here, by hand, with a fallback to the original.
#pragma once

#include <string>

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/FormSource.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "forms/Text.h"

class TForm9 : public platform::forms::TForm {
public:
    // The framework's names, as the window's code uses them.
    using TObject = platform::forms::TObject;
    using TLabel = platform::forms::TLabel;
    using TButton = platform::forms::TButton;
    using TText = platform::forms::TText;
    using TLang = platform::forms::TLang;

    static constexpr const char* kClassName = "TForm9";
    // The fields and handlers its descriptions bind.
    static const platform::forms::TFormClass& Class();

    // Loads the window from `source` (the program's: Form9CompiledImage(), src/Form9Compiled.h);
    // the window then shows the language of the user's system where the dictionary holds it,
    // English otherwise. An image must outlive the window.
    explicit TForm9(const platform::forms::IFormSource& source);

    // Owned by the form; filled in by the description, in its order.
    TLabel* Label1{nullptr};
    TButton* btnEn{nullptr};
    TButton* btnDe{nullptr};
    TButton* btnFr{nullptr};
    TText* Text1{nullptr};
    TButton* Button1{nullptr};
    TLabel* Label2{nullptr};
    TButton* btnZn{nullptr};
    TLang* Lang1{nullptr};
    TText* Text2{nullptr};

    void FormCreate(TObject& Sender);
    void btnEnClick(TObject& Sender);
    void btnDeClick(TObject& Sender);
    void btnFrClick(TObject& Sender);
    void btnZnClick(TObject& Sender);

    // `sOrg` in the current language; `sOrg` itself where the dictionary has no entry list for
    // the language, no entry for `sOrg`, or an empty translation.
    std::u16string sTextManualF(const std::u16string& sOrg) const;

private:
    void SwitchLanguage(const std::u16string& code);
};

extern TForm9* Form9;

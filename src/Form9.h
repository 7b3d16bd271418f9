// The main window: two labels and the "Close" button follow the dictionary in force on their
// own; the two text objects are translated here, by hand, with a fallback to the original.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/FormImage.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "forms/Text.h"
#include "res/Form9Image.h"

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

    // Loads the window from its description as the build compiled it into the program; the
    // window then shows the language of the user's system where the dictionary holds it,
    // English otherwise. Inline, so that only what makes a window this way needs the image.
    TForm9()
        : TForm9(platform::forms::TFormImage(Form9Image(), "Form9 image", {},
                                             platform::forms::TFormImage::TLife::Permanent)) {}
    // The same window from another compiled description; the image must outlive the window.
    explicit TForm9(const platform::forms::TFormImage& image);
    // The same window from a JSON description ("Form9.json" in messages), where the build's
    // compiler is linked: the tests and tools (Form9Json.cpp).
    explicit TForm9(std::string_view description);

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

// The main window: two labels and the "Close" button follow the dictionary in force on their
// own; the two text objects are translated here, by hand, with a fallback to the original.
#pragma once

#include <string>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/FormImage.h"
#include "forms/Lang.h"

class TForm9 : public TForm {
public:
    static constexpr const char* kClassName = "TForm9";

    // Loads the window from its description as the build compiled it into the program; the
    // window then shows the language of the user's system where the dictionary holds it,
    // English otherwise.
    TForm9();
    // The same window from a JSON description, as tests and tools load one, or from another
    // compiled one.
    explicit TForm9(std::string_view description);
    explicit TForm9(const TFormImage& image);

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
    // Declares the fields and handlers that the description binds.
    void Bind();
    void SwitchLanguage(const std::u16string& code);
};

extern TForm9* Form9;

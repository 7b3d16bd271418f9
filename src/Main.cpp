#include "src/Main.h"

#include "forms/FormImage.h"
#include "forms/FormLoader.h"
#include "res/Form9Image.h"

TForm9* Form9 = nullptr;

namespace {

// The text that has no entry in any language, on purpose. It is looked up as the other one is,
// but as a named constant: the dictionary's texts of the code are the literals passed to
// sTextManualF (langswitch-dict update finds them with xgettext), and this one must never be one.
constexpr std::u16string_view kNeverTranslated = u"This text can't be translated";

// Read in place for as long as the process runs; never destroyed, as the forms made of it may be
// the last objects to go.
const TFormImage& CompiledDescription() {
    static const auto* image = new TFormImage(Form9Image(), "Form9 image");
    return *image;
}

}  // namespace

TForm9::TForm9() : TForm9(CompiledDescription()) {}

TForm9::TForm9(const TFormImage& image) : TForm(kClassName) {
    Bind();
    LoadForm(*this, image);
}

TForm9::TForm9(std::string_view description) : TForm(kClassName) {
    Bind();
    LoadForm(*this, description, "Form9.json");
}

void TForm9::Bind() {
    BindField("Label1", Label1);
    BindField("btnEn", btnEn);
    BindField("btnDe", btnDe);
    BindField("btnFr", btnFr);
    BindField("Text1", Text1);
    BindField("Button1", Button1);
    BindField("Label2", Label2);
    BindField("btnZn", btnZn);
    BindField("Lang1", Lang1);
    BindField("Text2", Text2);
    BindHandler("FormCreate", [this](TObject& sender) { FormCreate(sender); });
    BindHandler("btnEnClick", [this](TObject& sender) { btnEnClick(sender); });
    BindHandler("btnDeClick", [this](TObject& sender) { btnDeClick(sender); });
    BindHandler("btnFrClick", [this](TObject& sender) { btnFrClick(sender); });
    BindHandler("btnZnClick", [this](TObject& sender) { btnZnClick(sender); });
}

void TForm9::FormCreate(TObject& /*Sender*/) { SwitchLanguage(Lang1->Lang()); }

void TForm9::btnEnClick(TObject& /*Sender*/) { SwitchLanguage(u"en"); }
void TForm9::btnDeClick(TObject& /*Sender*/) { SwitchLanguage(u"de"); }
void TForm9::btnFrClick(TObject& /*Sender*/) { SwitchLanguage(u"fr"); }
void TForm9::btnZnClick(TObject& /*Sender*/) { SwitchLanguage(u"zn"); }

void TForm9::SwitchLanguage(const std::u16string& code) {
    // Setting the language translates the labels and "Close"; the text objects are ours.
    Lang1->SetLang(code);
    // TRANSLATORS: Text1, a text object 249 px wide.
    Text1->SetText(sTextManualF(u"This text is translated manual"));
    Text2->SetText(sTextManualF(std::u16string(kNeverTranslated)));
}

std::u16string TForm9::sTextManualF(const std::u16string& sOrg) const {
    if (Lang1->Resources().IndexOf(Lang1->Lang()) < 0) {
        return sOrg;
    }
    const std::u16string value = Lang1->LangStr(Lang1->Lang())->Values(sOrg);
    return value.empty() ? sOrg : value;
}

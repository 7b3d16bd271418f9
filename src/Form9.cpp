#include "src/Form9.h"

#include "forms/FormClass.h"

TForm9* Form9 = nullptr;

namespace {

// The text that has no entry in any language, on purpose. It is looked up as the other one is,
// but as a named constant: the dictionary's texts of the code are the literals passed to
// sTextManualF (langswitch-dict update finds them with xgettext), and this one must never be one.
constexpr std::u16string_view kNeverTranslated = u"This text can't be translated";

}  // namespace

const platform::forms::TFormClass& TForm9::Class() {
    using platform::forms::Field;
    using platform::forms::Handler;
    static constexpr platform::forms::TFieldBinding kFields[] = {
        Field<&TForm9::Label1>("Label1"), Field<&TForm9::btnEn>("btnEn"),
        Field<&TForm9::btnDe>("btnDe"),   Field<&TForm9::btnFr>("btnFr"),
        Field<&TForm9::Text1>("Text1"),   Field<&TForm9::Button1>("Button1"),
        Field<&TForm9::Label2>("Label2"), Field<&TForm9::btnZn>("btnZn"),
        Field<&TForm9::Lang1>("Lang1"),   Field<&TForm9::Text2>("Text2"),
    };
    static constexpr platform::forms::THandlerBinding kHandlers[] = {
        Handler<&TForm9::FormCreate>("FormCreate"), Handler<&TForm9::btnEnClick>("btnEnClick"),
        Handler<&TForm9::btnDeClick>("btnDeClick"), Handler<&TForm9::btnFrClick>("btnFrClick"),
        Handler<&TForm9::btnZnClick>("btnZnClick"),
    };
    static constexpr platform::forms::TFormClass kClass(kClassName, kFields, kHandlers);
    return kClass;
}

TForm9::TForm9(const platform::forms::IFormSource& source) : TForm(Class()) {
    source.LoadInto(*this);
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

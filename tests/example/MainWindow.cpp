/*
 * Ties the main window's fields and click handlers to the names its description uses, then loads
 * that description into the new object. The language buttons act through Lang1, the other two
 * through the global SecondWindow, which must point to a window before either is pressed.
 */
#include "MainWindow.h"

#include <string>

#include "SecondWindow.h"
#include "forms/FormClass.h"

TMainWindow* MainWindow = nullptr;

const platform::forms::TFormClass& TMainWindow::Class() {
    using platform::forms::Field;
    using platform::forms::Handler;
    static constexpr platform::forms::TFieldBinding kFields[] = {
        Field<&TMainWindow::Label1>("Label1"), Field<&TMainWindow::btnDe>("btnDe"),
        Field<&TMainWindow::btnFr>("btnFr"),   Field<&TMainWindow::btnOpen>("btnOpen"),
        Field<&TMainWindow::btnAsk>("btnAsk"), Field<&TMainWindow::Text1>("Text1"),
        Field<&TMainWindow::Lang1>("Lang1"),
    };
    static constexpr platform::forms::THandlerBinding kHandlers[] = {
        Handler<&TMainWindow::FormCreate>("FormCreate"),
        Handler<&TMainWindow::btnDeClick>("btnDeClick"),
        Handler<&TMainWindow::btnFrClick>("btnFrClick"),
        Handler<&TMainWindow::btnOpenClick>("btnOpenClick"),
        Handler<&TMainWindow::btnAskClick>("btnAskClick"),
    };
    static constexpr platform::forms::TFormClass kClass(kClassName, kFields, kHandlers);
    return kClass;
}

TMainWindow::TMainWindow(const platform::forms::IFormSource& source) : TForm(Class()) {
    // Loaded in the body, after the fields' nullptr initialisers have run; these would otherwise
    // wipe the pointers just bound.
    source.LoadInto(*this);
}

void TMainWindow::FormCreate(TObject& /*Sender*/) { Lang1->SetLang(Lang1->Lang()); }
void TMainWindow::btnDeClick(TObject& /*Sender*/) { Lang1->SetLang(u"de"); }
void TMainWindow::btnFrClick(TObject& /*Sender*/) { Lang1->SetLang(u"fr"); }
void TMainWindow::btnOpenClick(TObject& /*Sender*/) { SecondWindow->Show(); }

void TMainWindow::btnAskClick(TObject& /*Sender*/) {
    // ShowModal returns only when the second window is done; a result of 1 becomes "Answer: 1".
    // The digits are ASCII, so widening them char by char is enough.
    const std::string answer = std::to_string(SecondWindow->ShowModal());
    Text1->SetText(u"Answer: " + std::u16string(answer.begin(), answer.end()));
}

/*
 * Binds the second window's fields and handlers by name and loads its description in the
 * constructor. Its language buttons go through its own Lang1, and the window can be shown again
 * after a close through the same SecondWindow pointer.
 */
#include "SecondWindow.h"

#include "forms/FormClass.h"

TSecondWindow* SecondWindow = nullptr;

const platform::forms::TFormClass& TSecondWindow::Class() {
    using platform::forms::Field;
    using platform::forms::Handler;
    static constexpr platform::forms::TFieldBinding kFields[] = {
        Field<&TSecondWindow::Label1>("Label1"),     Field<&TSecondWindow::btnHe>("btnHe"),
        Field<&TSecondWindow::btnEn>("btnEn"),       Field<&TSecondWindow::btnOk>("btnOk"),
        Field<&TSecondWindow::btnClose>("btnClose"), Field<&TSecondWindow::Lang1>("Lang1"),
    };
    // btnOk is bound as a field but has no handler here: a modal showing ends with its result
    // without code in this class.
    static constexpr platform::forms::THandlerBinding kHandlers[] = {
        Handler<&TSecondWindow::btnHeClick>("btnHeClick"),
        Handler<&TSecondWindow::btnEnClick>("btnEnClick"),
        Handler<&TSecondWindow::btnCloseClick>("btnCloseClick"),
    };
    static constexpr platform::forms::TFormClass kClass(kClassName, kFields, kHandlers);
    return kClass;
}

TSecondWindow::TSecondWindow(const platform::forms::IFormSource& source) : TForm(Class()) {
    source.LoadInto(*this);
}

void TSecondWindow::btnHeClick(TObject& /*Sender*/) { Lang1->SetLang(u"he"); }
void TSecondWindow::btnEnClick(TObject& /*Sender*/) { Lang1->SetLang(u"en"); }
void TSecondWindow::btnCloseClick(TObject& /*Sender*/) { Close(); }

/*
 * Lists the example's form classes in a static array, so the returned span stays valid after the
 * call.
 */
#include "ExampleForms.h"

#include "MainWindow.h"
#include "SecondWindow.h"

std::span<const platform::forms::TFormClass* const> ExampleFormClasses() {
    static const platform::forms::TFormClass* const kClasses[] = {&TMainWindow::Class(),
                                                                  &TSecondWindow::Class()};
    return kClasses;
}

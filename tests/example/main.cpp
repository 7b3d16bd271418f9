// two-windows: a program of two windows on the framework. The main window shows the second, or
// asks it modally; a switch of language in either reaches both. It borrows langswitch's icon.
#include "ExampleForms.h"
#include "MainWindow.h"
#include "SecondWindow.h"
#include "app/Application.h"
#include "data/WindowIcon.h"
#include "qt/QtPresentation.h"

using platform::app::Application;

int main(int argc, char** argv) {
    Application.Initialize(argc, argv,
                           {"two-windows", "1.0", "org.example.TwoWindows", WindowIconImages(),
                            "Shows a window that opens a second one."},
                           &platform::qt::CreatePresentation);
    Application.CreateForm(MainWindow, MainWindowCompiledImage());
    Application.CreateForm(SecondWindow, SecondWindowCompiledImage());
    return Application.Run();
}

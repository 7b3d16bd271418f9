/*
 * Initializes the application with the Qt presentation, creates the single form from its compiled
 * image, then returns Run's result as exit status.
 */
#include "app/Application.h"
#include "qt/QtPresentation.h"
#include "src/Form9.h"
#include "src/Form9Compiled.h"
#include "src/Program.h"

using platform::app::Application;

int main(int argc, char** argv) {
    Application.Initialize(argc, argv, LangswitchProgram(), &platform::qt::CreatePresentation);
    Application.CreateForm(Form9, Form9CompiledImage());
    return Application.Run();
}

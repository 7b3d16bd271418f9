#include "src/Main.h"

#include "app/Application.h"
#include "src/Program.h"

int main(int argc, char** argv) {
    Application.Initialize(argc, argv, LangswitchProgram());
    Application.CreateForm(Form9);
    return Application.Run();
}

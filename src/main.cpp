#include "src/Main.h"

#include "app/Application.h"

int main(int argc, char** argv) {
    Application.Initialize(argc, argv);
    Application.CreateForm(Form9);
    return Application.Run();
}

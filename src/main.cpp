#include "Main.h"

#include "Application.h"

int main() {
    Application.Initialize();
    Application.CreateForm(Form9);
    return Application.Run();
}

// The window from a JSON description: apart from the window's own code, so that the program,
// which reads only its compiled image, never links the build's compiler.
#include "compiler/JsonLoader.h"
#include "src/Form9.h"

TForm9::TForm9(std::string_view description) : TForm(Class()) {
    platform::compiler::LoadForm(*this, description, "Form9.json");
}

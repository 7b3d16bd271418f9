// langswitch-compile, the build's compiler of the program's window descriptions: the
// framework's compiler, told the program's form classes (see compiler/CompilerMain.h).
#include "compiler/CompilerMain.h"
#include "src/Form9.h"

int main(int argc, char** argv) {
    const platform::forms::TFormClass* const formClasses[] = {&TForm9::Class()};
    return platform::compiler::CompilerMain(argc, argv, formClasses);
}

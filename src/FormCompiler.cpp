// langswitch-compile, the build's compiler of the program's window descriptions: the
// framework's compiler, told the program's form classes (see compiler/CompilerMain.h).
#include "compiler/CompilerMain.h"
#include "src/FormClasses.h"

int main(int argc, char** argv) {
    return platform::compiler::CompilerMain(argc, argv, ProgramFormClasses());
}

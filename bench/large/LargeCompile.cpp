// The build's compiler of the generated window's descriptions: LABELS, then the compiler's own
// arguments (compiler/CompilerMain.h), for the class of a window of LABELS labels.
#include <string>

#include "LargeWindow.h"
#include "compiler/CompilerMain.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        return platform::compiler::CompilerMain(argc, argv, {});
    }
    const platform::forms::TFormClass* const formClasses[] = {
        &TLargeForm::Class(std::stoi(argv[1]))};
    argv[1] = argv[0];
    return platform::compiler::CompilerMain(argc - 1, argv + 1, formClasses);
}

// The example's compiler of window descriptions: the framework's, told the example's classes.
#include "ExampleForms.h"
#include "compiler/CompilerMain.h"

int main(int argc, char** argv) {
    return platform::compiler::CompilerMain(argc, argv, ExampleFormClasses());
}

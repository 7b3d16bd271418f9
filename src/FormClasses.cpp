/*
 * Lists the program's one form class in a static array, so the returned span stays valid.
 */
#include "src/FormClasses.h"

#include "src/Form9.h"

std::span<const platform::forms::TFormClass* const> ProgramFormClasses() {
    static const platform::forms::TFormClass* const kClasses[] = {&TForm9::Class()};
    return kClasses;
}

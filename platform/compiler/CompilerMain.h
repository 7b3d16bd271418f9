// The main of a program's compiler of window descriptions, which the build runs:
//   COMPILER DESCRIPTION [--image FILE] [--cpp FILE FUNCTION HEADER]
// Compiles DESCRIPTION (JSON) for the form class it names, one of the program's, and loads the
// image as the program will, so that a damaged description stops the build with
// "DESCRIPTION:line:column: reason" and status 1; writes the image (forms/FormImage.h) as a
// file, or as a C++ source that defines `std::span<const std::byte> FUNCTION()`, declared in
// HEADER, returning it. A program builds its compiler from this and its own form classes, as
// only the program knows them.
#pragma once

#include <span>

#include "forms/FormClass.h"

namespace platform::compiler {

int CompilerMain(int argc, char** argv, std::span<const forms::TFormClass* const> formClasses);

}  // namespace platform::compiler

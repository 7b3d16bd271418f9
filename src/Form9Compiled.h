// The window's description as the build compiled it into the program (res/Form9.json).
#pragma once

#include "forms/FormImage.h"

// Read in place, for the life of the process.
const platform::forms::TFormImage& Form9CompiledImage();

#include "Application.h"

// Kept apart from Application.cpp so that code which makes its own TApplication (the tests)
// does not need a presentation linked in.
TApplication Application(&CreatePresentation);

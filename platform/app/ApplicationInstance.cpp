#include "app/Application.h"

// Kept apart from Application.cpp so that code which makes its own TApplication (the tests)
// does not need a presentation linked in. Never destroyed: Run releases the forms and the
// presentation itself, and a process that ends through exit() from anywhere (Qt does, when the
// display goes away) must not destroy them again after the toolkit's own statics are gone.
TApplication& Application = *new TApplication(&CreatePresentation);

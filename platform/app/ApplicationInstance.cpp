#include "app/Application.h"

namespace platform::app {

// Never destroyed: Run releases the forms and the presentation itself, and a process that ends
// through exit() from anywhere (Qt does, when the display goes away) must not destroy them again
// after the toolkit's own statics are gone.
TApplication& Application = *new TApplication;

}  // namespace platform::app

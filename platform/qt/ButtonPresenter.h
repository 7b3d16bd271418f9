// A button as a push button (TButtonWidget) whose press runs the button's OnClick.
#pragma once

#include "qt/PresenterKinds.h"

namespace platform::qt {

const TPresenterKind& ButtonPresenterKind();

}  // namespace platform::qt

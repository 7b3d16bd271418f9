// A label as a QLabel that shows its text as plain text.
#pragma once

#include "qt/PresenterKinds.h"

namespace platform::qt {

const TPresenterKind& LabelPresenterKind();

}  // namespace platform::qt

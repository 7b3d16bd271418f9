// A text object as a TTextWidget: painted, never focused, read by screen readers as static text.
#pragma once

#include "qt/PresenterKinds.h"

namespace platform::qt {

const TPresenterKind& TextPresenterKind();

}  // namespace platform::qt

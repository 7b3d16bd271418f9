// How wide a text is at the window's font, measured with Qt on its offscreen platform as the
// window lays it out.
#pragma once

#include "dict/core/Lint.h"

// Needs a QApplication; MakeFitMeasure() makes one on the offscreen platform if there is none.
FitMeasure MakeFitMeasure();

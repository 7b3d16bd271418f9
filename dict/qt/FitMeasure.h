// How wide a text is at the window's font, measured with Qt on its offscreen platform as the
// window lays it out.
#pragma once

#include "dict/core/Lint.h"

namespace dict {

// The longest that reading the fonts (fontconfig's configuration and caches) may take before
// the tool gives up, in seconds: far more than it ever takes.
inline constexpr int kFontSetUpSeconds = 30;

// Needs a QApplication; MakeFitMeasure() makes one on the offscreen platform if there is none,
// and reads the fonts before it returns. Throws UnreadableFileError for a FONTCONFIG_FILE that is
// no regular file or too large to be a configuration; ends the tool (status 2, one line) when
// reading the fonts takes longer than kFontSetUpSeconds.
TFitMeasure MakeFitMeasure();

}  // namespace dict

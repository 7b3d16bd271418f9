// The files Qt and the libraries under it read while the window starts, because the command
// line or the environment names them: each must be a regular file of a bounded size, since one
// that never ends (/dev/zero) or blocks (a FIFO) would take the program's memory or hold it
// before the window.
#pragma once

#include <string>

namespace platform::qt {

// The most that a file named by a Qt option may hold: a style sheet, an icon.
inline constexpr long kMaxOptionFileBytes = 16L << 20;
// The most that a configuration file named by the environment may hold.
inline constexpr long kMaxConfigFileBytes = 1L << 20;

// Why the file at `path` cannot be read as `what` (a message, "a style sheet"): not a regular
// file of at most `maxBytes`, or not to be opened ("cannot be read: ..."); empty when it can, and
// for a missing file where `missingIsFine`. Opens it without waiting (a FIFO) and reads nothing.
std::string FileRefusal(const std::string& path, const char* what, long maxBytes,
                        bool missingIsFine);

// Why the window cannot start with the files the environment names for Qt to read at start
// (QT_LOGGING_CONF, the qtlogging.ini of the XDG configuration folders, FONTCONFIG_FILE,
// XCOMPOSEFILE, the cursor theme's files under XCURSOR_PATH): "cannot open the window: FILE
// (VARIABLE) WHY" for the first that is there but refused; empty when none is.
std::string EnvironmentFileRefusal();

}  // namespace platform::qt

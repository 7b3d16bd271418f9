// Where a program's message catalogs are: beside the program, as installed and as built.
#pragma once

#include <string>

namespace platform::i18n {

// The folder of message catalogs beside a program: PREFIX/share/locale for PREFIX/bin/PROGRAM,
// as installed, and as the build lays out its programs and catalogs; empty for a path with no
// folder.
std::string LocaleFolderBeside(const std::string& programPath);
// The same for the program this process runs (its executable, wherever it was started from);
// empty where the system does not say.
std::string LocaleFolderOfThisProgram();

}  // namespace platform::i18n

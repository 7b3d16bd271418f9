// The dictionary as a table for a terminal: a row per original, a column per language.
#pragma once

#include <string>

#include "dict/core/DescriptionFile.h"

namespace dict {

// Rows of "| cell | cell |" lines, the header row ruled off, each column as wide as its widest
// cell shows (an East Asian wide character takes two cells); "-" where a language has no entry.
// Every text is Printable: nothing in a cell acts on the terminal.
std::string DictionaryTable(const TDictionaryLines& model);

}  // namespace dict

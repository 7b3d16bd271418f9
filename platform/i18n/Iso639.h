// ISO 639 language names, as Debian's iso-codes package lists them (639-1 two-letter and 639-2
// and 639-3 three-letter names), compiled in at build time.
#pragma once

#include <string_view>

namespace platform::i18n {

// Whether `code` is an ISO 639 language name; names are lower case, so "DE" is not one.
bool IsIso639Name(std::string_view code);

}  // namespace platform::i18n

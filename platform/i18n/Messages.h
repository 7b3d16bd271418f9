// A program's own messages (its help, usage line and errors) in the user's language, from the
// gettext message catalogs (.mo files) of the program's text domain. Until a catalog is in use,
// and for every message a catalog lacks, the messages are the English of the sources.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "i18n/MessageFormat.h"
#include "i18n/MessageMark.h"

namespace platform::i18n {

class ILocaleService;

// Puts the catalog of `domain` in `localeFolder` (FOLDER/LANGUAGE/LC_MESSAGES/DOMAIN.mo) in use
// for the first of the user's languages that `service` (nullptr: none) names and that has a
// sound catalog, as the window takes the first of them that its dictionary holds; English, the
// sources' own, ends the search. A missing, damaged or over-large catalog is passed over. The
// language chosen is made gettext's (LANGUAGE, and a message locale that is not "C" where the
// user's locale is not installed), so the programs this one runs speak it too; the locale
// service still reads the user's LANGUAGE (SetInProcessEnvironment). Returns the
// language in use, empty for English (and for an empty `localeFolder`).
std::string UseMessageCatalog(const char* domain, const std::string& localeFolder,
                              const ILocaleService* service);

// Once more after a library set the message locale from the environment again (Qt does, as it
// starts), which may have undone UseMessageCatalog's: keeps the language in use.
void KeepMessageLanguage();

// `message` in the language in use; `message` itself where there is no translation.
const char* Tr(const char* message);
// The form of `one` (English singular) or `many` that the language in use takes for `n`.
const char* TrN(const char* one, const char* many, unsigned long n);
// `n` and what it counts, in the form the language in use takes for it: TrN's with "%s" for
// the number ("%s error", "%s errors").
std::string TrCount(const char* one, const char* many, unsigned long n);

// Format(Tr(pattern), values).
std::string TrFormat(const char* pattern, std::initializer_list<std::string_view> values);

}  // namespace platform::i18n

// A program's own messages (its help, usage line and errors) in the user's language, from the
// gettext message catalogs (.mo files) of the program's text domain. Until a catalog is in use,
// and for every message a catalog lacks, the messages are the English of the sources.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "i18n/MessageMark.h"

namespace platform::i18n {

class ILocaleService;

// The largest catalog taken, in bytes: a program's messages are some kilobytes.
inline constexpr size_t kMaxCatalogBytes = size_t{4} << 20;

// Whether `bytes` are a message catalog that gettext reads with no read outside them and uses
// without a fault: the magic number in either byte order, revision 0 (or 1 without
// system-dependent strings), every table, string (with its closing NUL) and hash table entry
// within the bytes, a hash table of a prime size with an empty slot (so that every search ends),
// and plural forms that HasSafePluralForms takes.
bool IsSoundCatalog(std::string_view bytes);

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

// The folder of message catalogs beside a program: PREFIX/share/locale for PREFIX/bin/PROGRAM,
// as installed, and as the build lays out its programs and catalogs; empty for a path with no
// folder.
std::string LocaleFolderBeside(const std::string& programPath);
// The same for the program this process runs (its executable, wherever it was started from);
// empty where the system does not say.
std::string LocaleFolderOfThisProgram();

// `message` in the language in use; `message` itself where there is no translation.
const char* Tr(const char* message);
// The form of `one` (English singular) or `many` that the language in use takes for `n`.
const char* TrN(const char* one, const char* many, unsigned long n);
// `n` and what it counts, in the form the language in use takes for it: TrN's with "%s" for
// the number ("%s error", "%s errors").
std::string TrCount(const char* one, const char* many, unsigned long n);

// `pattern` with "%s" replaced by `values` in turn, "%N$s" by the Nth of them and "%%" by "%";
// what a translation lacks or adds is left out or kept as written, never read past. The
// patterns are c-format for gettext's tools, so msgfmt --check holds translations to the
// original's placeholders.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values);
// Format(Tr(pattern), values).
std::string TrFormat(const char* pattern, std::initializer_list<std::string_view> values);

}  // namespace platform::i18n

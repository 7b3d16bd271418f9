// gettext's message catalogs (.mo files) as this program takes them: read with a bound, and
// checked so that gettext reads and uses them without a fault.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::i18n {

// The largest catalog taken, in bytes: a program's messages are some kilobytes.
inline constexpr size_t kMaxCatalogBytes = size_t{4} << 20;

// Whether `bytes` are a message catalog that gettext reads with no read outside them and uses
// without a fault: the magic number in either byte order, revision 0 (or 1 without
// system-dependent strings), every table, string (with its closing NUL) and hash table entry
// within the bytes, a hash table of a prime size with an empty slot (so that every search ends),
// and plural forms that HasSafePluralForms takes.
bool IsSoundCatalog(std::string_view bytes);

// The bytes of the regular file at `path`, at most kMaxCatalogBytes; empty when there is none,
// it is no regular file or it is larger.
std::string ReadCatalog(const std::string& path);

}  // namespace platform::i18n

// The placeholders of a program's messages, as gettext's c-format knows them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::i18n {

// `pattern` with "%s" replaced by `values` in turn, "%N$s" by the Nth of them and "%%" by "%";
// what a translation lacks or adds is left out or kept as written, never read past. The
// patterns are c-format for gettext's tools, so msgfmt --check holds translations to the
// original's placeholders.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace platform::i18n

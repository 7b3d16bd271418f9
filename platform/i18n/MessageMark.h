// N_: marks a program's message for translation where it is written, apart from where it is
// used and translated (i18n/Messages.h); xgettext finds it by this name.
#pragma once

namespace platform::i18n {

constexpr const char* N_(const char* message) { return message; }

}  // namespace platform::i18n

// What assistive technology is told of the framework's widgets: their role, name and actions,
// and the language of their text, which screen readers take to choose a voice (the AT-SPI
// "language" text attribute; Orca splits what it speaks by it).
#pragma once

#include <QString>
#include <string_view>

namespace platform::qt {

// The language of `text`, shown by a control, as a language tag ("de", "zh", "pt-BR"): that of
// the language in force where `text` is one of its translations, else English, the language of
// the originals. The dictionary's "zn" is told as Chinese, "zh".
QString LanguageOfText(std::u16string_view text);

// A language code of the dictionary or of a control ("de", "pt_BR", "sr@latin", "zn") as the
// language tag assistive technology takes ("de", "pt-br", "sr", "zh").
QString AsTag(const QString& code);

// Once per process, before the first of the framework's widgets is shown: lets Qt's
// accessibility find their interfaces.
void InstallAccessibleInterfaces();

}  // namespace platform::qt

// Texts as Qt strings: the conversion, and the last few texts a widget was given.
#pragma once

#include <QString>
#include <array>
#include <string_view>

#include "text/Strings.h"

namespace platform::qt {

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// A text that lives as long as the process (a compiled image's own), shared with Qt where it
// lies: no copy, no allocation.
inline QString PermanentQString(std::u16string_view text) {
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                static_cast<qsizetype>(text.size()));
}

// A control that goes back to a text it showed before (a switch between languages) gets the same
// QString again: shared, not copied and allocated per switch, and not freed by the one before.
class TRecentTexts {
public:
    // `text`, which lives as long as the process when `permanent` is true.
    const QString& Of(std::u16string_view text, bool permanent = false) {
        for (const QString& kept : m_texts) {
            if (text::SameText({reinterpret_cast<const char16_t*>(kept.constData()),
                                static_cast<size_t>(kept.size())},
                               text)) {
                return kept;
            }
        }
        QString& slot = m_texts[m_next];
        m_next = (m_next + 1) % m_texts.size();
        slot = permanent ? PermanentQString(text) : ToQString(text);
        return slot;
    }

private:
    std::array<QString, 4> m_texts;  // a cycle through three languages, and one more
    size_t m_next{0};
};

}  // namespace platform::qt

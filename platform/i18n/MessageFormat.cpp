/*
 * Fills a pattern's placeholders in one pass from left to right, copying as written whatever has
 * no matching value.
 */
#include "i18n/MessageFormat.h"

namespace platform::i18n {

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size());
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            text += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        size_t index = next;
        size_t end = i + 1;  // the "s" of "%s" or "%N$s"
        // N is a single digit: "%1$s" gives index 0 and moves end to the "s".
        if (pattern[end] >= '1' && pattern[end] <= '9' && end + 1 < pattern.size() &&
            pattern[end + 1] == '$') {
            index = static_cast<size_t>(pattern[end] - '1');
            end += 2;
        }
        if (end < pattern.size() && pattern[end] == 's' && index < values.size()) {
            text += *(values.begin() + index);
            // A numbered placeholder moves the count too: after "%2$s" a plain "%s" takes the
            // third value.
            next = index + 1;
            i = end;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

}  // namespace platform::i18n

#include "text/TextPosition.h"

namespace platform::text {

std::string PlaceText(std::string_view source, TTextPosition where) {
    std::string place = source.empty() ? std::string() : std::string(source) + ":";
    return place + std::to_string(where.line) + ":" + std::to_string(where.column);
}

}  // namespace platform::text

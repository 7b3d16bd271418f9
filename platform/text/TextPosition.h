// A place in a text file, and the one way messages write it.
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

struct TTextPosition {
    int line{1};
    int column{1};  // in characters, from 1
};

// "SOURCE:LINE:COLUMN", as compilers write a place; "LINE:COLUMN" for an empty `source`.
std::string PlaceText(std::string_view source, TTextPosition where);

}  // namespace platform::text

// Writes the compiled image of a window description (FormImage.h has its layout).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "forms/StoredValue.h"

struct TJsonValue;

// The image of the JSON description `root`, which a load through the loader has read and
// logged in `log`; `source` names the description in messages of whatever reads the image.
std::vector<std::byte> WriteFormImage(const TJsonValue& root, const TReadLog& log,
                                      std::string_view source);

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

// The image of the JSON description `description`, read with the loader into a form that takes
// any description, as the build compiles one. Throws DescriptionError ("source:line:column:
// reason") for a description that the loader refuses.
std::vector<std::byte> CompileDescription(std::string_view description, std::string_view source);

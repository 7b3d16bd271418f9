// The window description of Form9 (Form9.json beside this file), compiled at build time
// (forms/FormImage.h).
#pragma once

#include <cstddef>
#include <span>

std::span<const std::byte> Form9Image();

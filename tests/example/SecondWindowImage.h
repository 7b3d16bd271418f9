// The window description of SecondWindow (SecondWindow.json beside this file), compiled at build
// time.
#pragma once

#include <cstddef>
#include <span>

std::span<const std::byte> SecondWindowImage();

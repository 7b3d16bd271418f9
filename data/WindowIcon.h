// The program's window icon in the sizes that window managers and task bars show, compiled in
// from data/ at build time as pixels, so that showing it needs no image decoder.
#pragma once

#include <span>

#include "app/Program.h"

// From the smallest size to the largest.
std::span<const platform::app::TIconImage> WindowIconImages();

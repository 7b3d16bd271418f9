// The program's icon as PNG bytes, compiled in from data/ at build time.
#pragma once

#include <string_view>

std::string_view WindowIconPng();

// The window description of Form9 (Form9.json beside this file), embedded at build time.
#pragma once

#include <string_view>

std::string_view Form9Description();

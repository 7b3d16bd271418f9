// What langswitch tells the framework about itself: its name, version, desktop entry and icon.
#pragma once

#include "app/Program.h"

const platform::app::TProgram& LangswitchProgram();

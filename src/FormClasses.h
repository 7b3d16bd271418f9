// The program's form classes: what its compiler of descriptions is told, and what its dictionary
// tool checks a description against, so that both refuse the same descriptions.
#pragma once

#include <span>

#include "forms/FormClass.h"

std::span<const platform::forms::TFormClass* const> ProgramFormClasses();

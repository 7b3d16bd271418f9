// The example's form classes, which its compiler of descriptions is told, and its windows'
// compiled descriptions.
#pragma once

#include <span>

#include "forms/FormClass.h"
#include "forms/FormImage.h"

std::span<const platform::forms::TFormClass* const> ExampleFormClasses();

const platform::forms::TFormImage& MainWindowCompiledImage();
const platform::forms::TFormImage& SecondWindowCompiledImage();

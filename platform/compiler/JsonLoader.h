// Forms loaded from a JSON description, wherever the compiler is linked (the tests, the tools):
// the description is compiled for the form's class and the image loaded as the program loads
// its own, so the two cannot differ.
#pragma once

#include <string_view>

#include "compiler/DescriptionCompiler.h"
#include "forms/Form.h"

namespace platform::compiler {

// CompileDescription for the form's class, then forms::ReadForm: the form holds the components,
// still loading. Throws forms::DescriptionError as either does, the form then left as it was.
void ReadForm(forms::TForm& form, std::string_view description, std::string_view source,
              const TValueObserver& observe = {});
// ReadForm, then the form's lifecycle (TForm::FinishLoading).
void LoadForm(forms::TForm& form, std::string_view description, std::string_view source);

}  // namespace platform::compiler

// Forms loaded from a JSON description, wherever the compiler is linked (the tests, the tools):
// the description is compiled for the form's class and the image loaded as the program loads
// its own, so the two cannot differ.
#pragma once

#include <span>
#include <string_view>

#include "compiler/DescriptionCompiler.h"
#include "forms/Form.h"
#include "forms/FormSource.h"

namespace platform::compiler {

// CompileDescription for the form's class, then forms::ReadForm: the form holds the components,
// still loading. Throws forms::DescriptionError as either does, the form then left as it was.
// A form that takes any description (a tool's) may have the description compiled instead for
// the class among `formClasses` that it names, as that program's build compiles it, so that it
// refuses all the build would.
void ReadForm(forms::TForm& form, std::string_view description, std::string_view source,
              const TValueObserver& observe = {},
              std::span<const forms::TFormClass* const> formClasses = {});
// ReadForm, then the form's lifecycle (TForm::FinishLoading).
void LoadForm(forms::TForm& form, std::string_view description, std::string_view source);

// A JSON description as a form class's constructor takes it: `text` and `source` (the name
// messages give it) must outlive the constructor.
class TJsonDescription final : public forms::IFormSource {
public:
    TJsonDescription(std::string_view text, std::string_view source)
        : m_text(text), m_source(source) {}
    void LoadInto(forms::TForm& form) const override { LoadForm(form, m_text, m_source); }

private:
    std::string_view m_text;
    std::string_view m_source;
};

}  // namespace platform::compiler

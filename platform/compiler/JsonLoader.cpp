/*
 * Parses a JSON description once, compiles it into an image in memory and hands that image to the
 * form's own loader; LoadForm adds the step that finishes loading.
 */
#include "compiler/JsonLoader.h"

#include <memory>
#include <vector>

#include "forms/FormImage.h"
#include "forms/FormLoader.h"

namespace platform::compiler {

void ReadForm(forms::TForm& form, std::string_view description, std::string_view source,
              const TValueObserver& observe,
              std::span<const forms::TFormClass* const> formClasses) {
    const TJsonValue root = ParseDescription(description, source);
    // Only a form that takes any description can be compiled for another class, and without a
    // match in `formClasses` its own class is used.
    const forms::TFormClass* named =
        form.Class().TakesAnyDescription() ? NamedFormClass(root, formClasses) : nullptr;
    // Kept by the form's dictionary, which it views in place, for as long as that lives.
    auto image = std::make_shared<const std::vector<std::byte>>(
        CompileDescription(root, source, named != nullptr ? *named : form.Class(), observe));
    forms::ReadForm(form, forms::TFormImage(*image, source, image));
}

void LoadForm(forms::TForm& form, std::string_view description, std::string_view source) {
    ReadForm(form, description, source);
    form.FinishLoading();
}

}  // namespace platform::compiler

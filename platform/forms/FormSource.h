// Where a form's components come from: what a form class's constructor is given and loads
// itself from, so that the class names no particular source (the program's compiled image, or a
// JSON description where the compiler is linked) and links none.
#pragma once

namespace platform::forms {

class TForm;

class IFormSource {
public:
    virtual ~IFormSource() = default;
    // Reads the components into `form` and runs its lifecycle (TForm::FinishLoading). Throws
    // DescriptionError, the form then left as it was.
    virtual void LoadInto(TForm& form) const = 0;
};

}  // namespace platform::forms

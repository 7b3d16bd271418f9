// TAnyForm: a form that takes any description, as tools read one: a form of any class,
// components without fields, no handler bound and nothing run once it is read.
#pragma once

#include "forms/Form.h"

namespace platform::forms {

class TAnyForm final : public TForm {
public:
    TAnyForm() : TForm(TFormClass::AnyDescription()) {}
};

}  // namespace platform::forms

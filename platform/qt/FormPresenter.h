// A form as its top-level window: the caption and the fixed size of the client area.
#pragma once

#include <memory>

#include "forms/Form.h"
#include "qt/FormWindow.h"

namespace platform::qt {

std::unique_ptr<forms::IPresenter> PresentForm(forms::TForm& form, TFormWindow* window);

}  // namespace platform::qt

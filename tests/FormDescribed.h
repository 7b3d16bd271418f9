// Everything a form holds that a description sets, one line a component, with what each shows:
// two forms that give the same lines were made of the same description.
#pragma once

#include <numeric>
#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Lang.h"
#include "text/Strings.h"

namespace described {

inline std::string Quoted(std::u16string_view text) {
    return "\"" + ToUtf8(std::u16string(text)) + "\"";
}

// The form, one line a component.
inline std::vector<std::string> Described(const TForm& form) {
    const TFormSettings& settings = form.Settings();
    std::vector<std::string> lines{
        form.ClassName() + " " + form.Name() + " " + Quoted(settings.caption) + " " +
        std::to_string(settings.left) + "," + std::to_string(settings.top) + " " +
        std::to_string(settings.clientWidth) + "x" + std::to_string(settings.clientHeight) +
        " factor " + std::to_string(settings.formFactor.width) + "x" +
        std::to_string(settings.formFactor.height) + " " +
        std::to_string(settings.formFactor.devices.size()) + " devices" +
        (settings.onCreate ? " OnCreate" : "")};
    for (const auto& component : form.Components()) {
        std::string line = component->ClassName() + " " + component->Name();
        if (const auto* control = dynamic_cast<const TControl*>(component.get())) {
            const TBounds& b = control->Bounds();
            line += " " + std::to_string(b.x) + "," + std::to_string(b.y) + " " +
                    std::to_string(b.width) + "x" + std::to_string(b.height) + " tab " +
                    std::to_string(control->TabOrder());
        }
        if (const auto* marked = dynamic_cast<const TTextControl*>(component.get())) {
            line += " " + Quoted(marked->Text()) + (marked->AutoTranslate() ? " marked" : "");
        }
        if (const auto* button = dynamic_cast<const TButton*>(component.get())) {
            line += button->OnClick ? " OnClick" : "";
        }
        if (const auto* text = dynamic_cast<const TText*>(component.get())) {
            line += " " + Quoted(text->Text());
        }
        if (const auto* lang = dynamic_cast<const TLang*>(component.get())) {
            const auto block = lang->ResourcesBin();
            line += " " + ToUtf8(lang->Lang()) + (lang->AutoSelect() ? " auto" : "") +
                    " block of " + std::to_string(block.size()) + " bytes, sum " +
                    std::to_string(std::accumulate(block.begin(), block.end(), 0U));
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace described

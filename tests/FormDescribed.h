// Everything a form holds that a description sets, one line a component, with what each shows:
// two forms that give the same lines were made of the same description.
#pragma once

#include <numeric>
#include <string>
#include <vector>

#include "compiler/ResourcesBin.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Lang.h"
#include "forms/Text.h"
#include "text/Strings.h"

namespace described {

// The quotes keep an empty text visible as "" and show leading or trailing spaces; quotes inside
// the text are not escaped.
inline std::string Quoted(std::u16string_view text) {
    return "\"" + platform::text::ToUtf8(text) + "\"";
}

// The form, one line a component.
inline std::vector<std::string> Described(const platform::forms::TForm& form) {
    using namespace platform::forms;
    using platform::text::ToUtf8;
    const TFormSettings& settings = form.Settings();
    // The form's own line comes first. Devices are given by number only, and the OnCreate handler
    // only by whether one is set.
    std::vector<std::string> lines{
        std::string(form.ClassName()) + " " + form.Name() + " " + Quoted(settings.caption) + " " +
        std::to_string(settings.left) + "," + std::to_string(settings.top) + " " +
        std::to_string(settings.clientWidth) + "x" + std::to_string(settings.clientHeight) +
        " factor " + std::to_string(settings.formFactor.width) + "x" +
        std::to_string(settings.formFactor.height) + " " +
        std::to_string(settings.formFactor.devices.size()) + " devices" +
        (settings.onCreate ? " OnCreate" : "")};
    // Lines follow the form's component order, so the same components in another order compare as
    // different. The casts below are separate tests, not alternatives: a component adds a part for
    // every type it matches, in this fixed sequence.
    for (const auto& component : form.Components()) {
        std::string line = std::string(component->ClassName()) + " " + component->Name();
        // A control at 96,8, sized 60 by 20 with tab order 0, adds "96,8 60x20 tab 0"; a component
        // that is no control has no such part.
        if (const auto* control = dynamic_cast<const TControl*>(component.get())) {
            const TBounds& b = control->Bounds();
            line += " " + std::to_string(b.x) + "," + std::to_string(b.y) + " " +
                    std::to_string(b.width) + "x" + std::to_string(b.height) + " tab " +
                    std::to_string(control->TabOrder());
        }
        // "marked" appears only where AutoTranslate is on.
        if (const auto* marked = dynamic_cast<const TTextControl*>(component.get())) {
            line += " " + Quoted(marked->Text()) + (marked->AutoTranslate() ? " marked" : "");
        }
        // Tells whether a click handler is bound, not which one.
        if (const auto* button = dynamic_cast<const TButton*>(component.get())) {
            line += button->OnClick ? " OnClick" : "";
        }
        if (const auto* text = dynamic_cast<const TText*>(component.get())) {
            line += " " + Quoted(text->Text());
        }
        if (const auto* lang = dynamic_cast<const TLang*>(component.get())) {
            // The block's length and byte sum stand for its content: bytes 1, 2, 3 give "block of
            // 3 bytes, sum 6". The 0U start keeps the sum unsigned, so a large block wraps around
            // instead of overflowing.
            const auto block = platform::compiler::ResourcesBin(*lang);
            line += " " + ToUtf8(lang->Lang()) + (lang->AutoSelect() ? " auto" : "") +
                    " block of " + std::to_string(block.size()) + " bytes, sum " +
                    std::to_string(std::accumulate(block.begin(), block.end(), 0U));
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace described

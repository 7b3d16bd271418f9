// Any text as the main window's description: either it loads, or loading stops with
// DescriptionError and leaves no control registered and no dictionary in force.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FormLoader.h"
#include "LocaleService.h"
#include "Main.h"
#include "Translation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool noLocale = [] {
        TPlatformServices::Current().SetLocaleService(nullptr);
        return true;
    }();
    (void)noLocale;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        TForm9 form(text);
        form.btnDe->Click();
        form.btnEn->Click();
    } catch (const DescriptionError&) {
    }
    auto& state = TTranslationState::Current();
    if (state.RegisteredCount() != 0 || state.Dictionary() != nullptr) {
        std::abort();
    }
    return 0;
}

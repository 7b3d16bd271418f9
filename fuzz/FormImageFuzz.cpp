// Compiled descriptions. The first byte chooses:
//   0  the rest is a JSON description: when the compiler takes it, it compiles to the same bytes
//      every time, and its image, where it lies and copied to an address that is not aligned,
//      makes the same window, which shows the same texts after every switch; what only a
//      setter refuses is a DescriptionError;
//   1  the rest is an image, as a file could hold one: it is read, its window loaded and switched
//      through its languages, and whatever is wrong is a DescriptionError or OffsetError,
//      never a read outside it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "FormDescribed.h"
#include "bytes/OffsetError.h"
#include "compiler/DescriptionCompiler.h"
#include "forms/AnyForm.h"
#include "forms/DescriptionError.h"
#include "forms/FormImage.h"
#include "forms/FormLoader.h"
#include "forms/Lang.h"
#include "i18n/LocaleService.h"

using namespace platform::bytes;
using namespace platform::i18n;
using namespace platform::forms;
using namespace platform::compiler;

namespace {

// The texts the window shows after each of the switches that its dictionary offers, and "en".
std::vector<std::vector<std::string>> Switched(TForm& form) {
    std::vector<std::vector<std::string>> shown{described::Described(form)};
    TLang* lang = nullptr;
    for (const auto& component : form.Components()) {
        lang = lang != nullptr ? lang : dynamic_cast<TLang*>(component.get());
    }
    if (lang == nullptr) {
        return shown;
    }
    std::vector<std::u16string> codes{u"en"};
    for (const auto& language : lang->Dictionary().Languages()) {
        codes.push_back(language.code);
    }
    codes.push_back(u"en");
    for (const auto& code : codes) {
        lang->SetLang(code);
        shown.push_back(described::Described(form));
    }
    return shown;
}

// What the window of the image `bytes` shows through its switches; nullopt for one that a
// setter refuses.
std::optional<std::vector<std::vector<std::string>>> Loaded(std::span<const std::byte> bytes) {
    const TFormImage image(bytes, "fuzz image");
    TAnyForm form;
    try {
        ReadForm(form, image);
    } catch (const DescriptionError&) {
        return std::nullopt;
    }
    form.FinishLoading();
    return Switched(form);
}

void CompareWithImage(const std::string& text) {
    std::vector<std::byte> bytes;
    try {
        bytes = CompileDescription(text, "fuzz.json", TFormClass::AnyDescription());
    } catch (const DescriptionError&) {
        return;
    }
    if (CompileDescription(text, "fuzz.json", TFormClass::AnyDescription()) != bytes) {
        std::abort();
    }
    std::vector<std::byte> shifted(bytes.size() + 1);
    std::memcpy(shifted.data() + 1, bytes.data(), bytes.size());
    if (Loaded(bytes) != Loaded(std::span<const std::byte>(shifted).subspan(1))) {
        std::abort();
    }
}

void ReadImage(const std::uint8_t* data, size_t size) {
    // Aligned, as an image in a file or in the program lies; TFormImage copies one that is not.
    std::vector<std::uint64_t> aligned((size + 7) / 8);
    if (size != 0) {  // an empty vector's data() may be null, which memcpy must not be given
        std::memcpy(aligned.data(), data, size);
    }
    try {
        const TFormImage image(std::as_bytes(std::span(aligned)).first(size), "fuzz image");
        TAnyForm form;
        ReadForm(form, image);
        form.FinishLoading();
        Switched(form);
    } catch (const DescriptionError&) {
    } catch (const OffsetError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const bool noLocale = [] {
        TPlatformServices::Current().SetLocaleService(nullptr);
        return true;
    }();
    (void)noLocale;
    if (size == 0) {
        return 0;
    }
    if (data[0] == 0) {
        CompareWithImage(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    } else {
        ReadImage(data + 1, size - 1);
    }
    return 0;
}

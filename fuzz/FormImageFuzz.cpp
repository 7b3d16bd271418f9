// Compiled descriptions against the JSON loader. The first byte chooses:
//   0  the rest is a JSON description: when the loader takes it, its compiled image makes a window
//      with the same components and properties, which shows the same texts after every switch;
//   1  the rest is an image, as a file could hold one: it is read, its window loaded and switched
//      through its languages, and whatever is wrong is a DescriptionError or DictionaryImageError,
//      never a read outside it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FormDescribed.h"
#include "forms/DescriptionError.h"
#include "forms/FormImage.h"
#include "forms/FormImageWriter.h"
#include "forms/FormLoader.h"
#include "i18n/LocaleService.h"
#include "text/Json.h"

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

void CompareWithImage(const std::string& text) {
    TJsonValue root;
    TReadLog log;
    std::vector<std::vector<std::string>> fromText;
    {
        TAnyForm form;
        try {
            root = ParseDescription(text, "fuzz.json");
            ReadDescription(form, root, "fuzz.json", {}, &log);
            form.FinishLoading();
        } catch (const DescriptionError&) {
            return;
        }
        fromText = Switched(form);
    }
    const std::vector<std::byte> bytes = WriteFormImage(root, log, "fuzz.json");
    const TFormImage image(bytes, "fuzz image");
    TAnyForm form;
    ReadDescription(form, image);
    form.FinishLoading();
    if (Switched(form) != fromText) {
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
        ReadDescription(form, image);
        form.FinishLoading();
        Switched(form);
    } catch (const DescriptionError&) {
    } catch (const DictionaryImageError&) {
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

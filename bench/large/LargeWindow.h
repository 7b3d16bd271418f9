// The generated window that the scaling benchmarks share: N marked labels and a dictionary of E
// entries in each of three languages (de, fr, zn). Entry k translates "text k" to "<lang> text
// k"; label i shows the original of entry i * E / N, so the labels hit entries across the whole
// dictionary. Both sides of the side-by-side comparison (this framework and a Qt program with
// QTranslator) are built from these texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/Form.h"
#include "forms/FormClass.h"
#include "forms/FormImage.h"
#include "forms/Label.h"
#include "forms/Lang.h"

inline constexpr std::u16string_view kLargeLanguages[] = {u"de", u"fr", u"zn"};

std::u16string LargeOriginal(int entry);
std::u16string LargeTranslation(std::u16string_view language, int entry);
// The entry that label `label` of `labels` shows the original of.
int LargeEntryOfLabel(int label, int labels, int entries);

// The window description of the generated window, named "LargeForm" (LargeDescription.cpp,
// with the build's compiler).
std::string LargeDescription(int labels, int entries);

class TLargeForm : public platform::forms::TForm {
public:
    static constexpr const char* kClassName = "TLargeForm";
    // The class of a window of `labels` labels: fields Label0 ... and Lang1. Made once per count,
    // never destroyed.
    static const platform::forms::TFormClass& Class(int labels);
    // Loads `description` (LargeDescription(labels, ...)) with the build's compiler
    // (LargeDescription.cpp).
    TLargeForm(std::string_view description, int labels);
    // The same from the description compiled (forms/FormImage.h).
    TLargeForm(const platform::forms::TFormImage& image, int labels);

    std::vector<platform::forms::TLabel*> Labels;
    platform::forms::TLang* Lang1{nullptr};
};

// A control kind that the framework does not ship, added the way any new kind is: the class and
// its stored properties together, registered once. Tests use it to show that the compiler, the
// loader and the presentation find a kind through their registries alone.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "forms/ComponentClass.h"
#include "forms/ComponentClasses.h"
#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/FormClass.h"
#include "forms/Label.h"

class TSwitch : public platform::forms::TControl {
public:
    static constexpr const char* kClassName = "TSwitch";
    TSwitch() : TControl(kClassName) {}

    bool Checked() const { return m_checked; }
    void SetChecked(bool on) {
        m_checked = on;
        Changed();
    }

    static platform::forms::TComponentClass StoredClass() {
        using platform::forms::TValue;
        auto stored = platform::forms::TComponentClass::Of<TSwitch>();
        DeclareProperties(stored);
        stored.Property<TSwitch>("Checked", platform::forms::TValueType::Bool,
                                 [](TSwitch& s, const TValue& v) { s.SetChecked(v.Bool()); });
        return stored;
    }

private:
    bool m_checked{false};
};

// A window with a switch and a label. It is made empty; a test loads it from a description, or
// hands it its components as a loader does.
class TSwitchForm : public platform::forms::TForm {
public:
    static constexpr const char* kClassName = "TSwitchForm";
    static const platform::forms::TFormClass& Class() {
        using platform::forms::Field;
        static constexpr platform::forms::TFieldBinding kFields[] = {
            Field<&TSwitchForm::Label1>("Label1"), Field<&TSwitchForm::Switch1>("Switch1")};
        static constexpr platform::forms::TFormClass kClass(
            kClassName, kFields, std::span<const platform::forms::THandlerBinding>{});
        return kClass;
    }
    TSwitchForm() : TForm(Class()) {}

    // The label and the switch of the description below, as a loader makes them.
    void AdoptTheDescribedComponents() {
        auto label = std::make_unique<platform::forms::TLabel>();
        label->SetName("Label1");
        label->SetText(u"Sound");
        label->SetPosition(8, 8);
        label->SetSize(80, 20);
        auto toggle = std::make_unique<TSwitch>();
        toggle->SetName("Switch1");
        toggle->SetChecked(true);
        toggle->SetTabOrder(0);
        toggle->SetPosition(96, 8);
        toggle->SetSize(60, 20);
        std::vector<std::unique_ptr<platform::forms::TComponent>> components;
        components.push_back(std::move(label));
        components.push_back(std::move(toggle));
        const auto fields = Class().Fields();
        Adopt("SwitchForm", {u"Switches", 0, 0, 200, 80, {}, {}}, std::move(components),
              {&fields[0], &fields[1]});
        FinishLoading();
    }

    platform::forms::TLabel* Label1{nullptr};
    TSwitch* Switch1{nullptr};
};

inline constexpr std::string_view kSwitchFormDescription = R"({
  "class": "TSwitchForm", "name": "SwitchForm",
  "properties": { "Caption": "Switches", "ClientWidth": 200, "ClientHeight": 80 },
  "components": [
    { "class": "TLabel", "name": "Label1",
      "properties": { "Text": "Sound", "Position": { "X": 8, "Y": 8 },
                      "Size": { "Width": 80, "Height": 20 } } },
    { "class": "TSwitch", "name": "Switch1",
      "properties": { "Checked": true, "TabOrder": 0, "Position": { "X": 96, "Y": 8 },
                      "Size": { "Width": 60, "Height": 20 } } }
  ]
})";

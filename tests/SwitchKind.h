// A control kind that the framework does not ship, added the way any new kind is: the class and
// its stored properties together, registered once. Tests use it to show that the loader and the
// presentation find a kind through their registries alone.
#pragma once

#include <string_view>

#include "forms/ComponentClass.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/FormLoader.h"
#include "forms/StoredValue.h"

class TSwitch : public TControl {
public:
    static constexpr const char* kClassName = "TSwitch";
    TSwitch() : TControl(kClassName) {}

    bool Checked() const { return m_checked; }
    void SetChecked(bool on) {
        m_checked = on;
        Changed();
    }

    static TComponentClass StoredClass() {
        auto stored = TComponentClass::Of<TSwitch>();
        DeclareProperties(stored);
        stored.Property<TSwitch>("Checked",
                                 [](TSwitch& s, const TStoredValue& v) { s.SetChecked(v.Bool()); });
        return stored;
    }

private:
    bool m_checked{false};
};

// A window with a switch and a label.
class TSwitchForm : public TForm {
public:
    static constexpr const char* kClassName = "TSwitchForm";
    explicit TSwitchForm(std::string_view description) : TForm(kClassName) {
        BindField("Switch1", Switch1);
        BindField("Label1", Label1);
        LoadForm(*this, description, "SwitchForm.json");
    }

    TSwitch* Switch1{nullptr};
    TLabel* Label1{nullptr};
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

// A control kind the framework does not ship, added as "Adding a control kind" in
// CONTRIBUTING.md says: a check box whose caption follows the dictionary. Its class and its
// presentation are its own; AddCheckBoxKind puts them in the two registries.
#pragma once

#include "forms/ComponentClass.h"
#include "forms/TextControl.h"

class TCheckBox : public platform::forms::TTextControl {
public:
    static constexpr const char* kClassName = "TCheckBox";
    TCheckBox() : TTextControl(kClassName) {}
    // The stored properties of every text control, and Checked.
    static platform::forms::TComponentClass StoredClass();

    bool Checked() const { return m_checked; }
    void SetChecked(bool on);

private:
    bool m_checked{false};
};

// Once per process: the class in the forms layer's registry, its presenter in the Qt layer's.
void AddCheckBoxKind();

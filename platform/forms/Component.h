// The component model: every object of a window description is a TComponent, made by its kind's
// class (ComponentClass.h) and named by the description.
#pragma once

#include <string>
#include <string_view>

#include "forms/Object.h"

namespace platform::forms {

class TForm;

class TComponent : public TObject {
public:
    // The kind's stored class name ("TLabel").
    std::string_view ClassName() const { return m_className; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // The form whose component it is, once the form has taken it; nullptr before.
    TForm* Owner() const { return m_owner; }
    void SetOwner(TForm* owner) { m_owner = owner; }

    // True from creation by the description loader until Loaded() has run.
    bool IsLoading() const { return m_loading; }
    void BeginLoading() { m_loading = true; }
    // Called once after every component of the description is created and set; ends loading.
    virtual void Loaded() { m_loading = false; }

protected:
    // `className` lives as long as the process: a kind's kClassName.
    explicit TComponent(const char* className) : m_className(className) {}

private:
    const char* m_className;
    std::string m_name;
    TForm* m_owner{nullptr};
    bool m_loading{false};
};

}  // namespace platform::forms

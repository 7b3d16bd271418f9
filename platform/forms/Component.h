// The component model: every object of a window description is a TComponent, and whatever shows
// one on screen is its IPresenter.
#pragma once

#include <string>

#include "forms/Object.h"

class TComponent : public TObject {
public:
    const std::string& ClassName() const { return m_className; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // True from creation by the description loader until Loaded() has run.
    bool IsLoading() const { return m_loading; }
    void BeginLoading() { m_loading = true; }
    // Called once after every component of the description is created and set; ends loading.
    virtual void Loaded() { m_loading = false; }

protected:
    explicit TComponent(std::string className) : m_className(std::move(className)) {}

private:
    std::string m_className;
    std::string m_name;
    bool m_loading{false};
};

// Whatever shows a component on screen. A presenter is owned by the presentation and must
// detach itself (SetPresenter(nullptr)) before it goes away.
class IPresenter {
public:
    virtual ~IPresenter() = default;
    // The component's visible state changed; read it and show it.
    virtual void Update() = 0;
    // The window is about to be shown for the first time.
    virtual void Showing() {}
};

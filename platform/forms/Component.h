// The component model: every object of a window description is a TComponent; visible ones are
// TControls, which own their state and tell an optional presenter when it changes, so every
// behaviour can be exercised headless by reading component state.
#pragma once

#include <functional>
#include <string>

class TComponentClass;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event handler; `sender` is the component that fired.
using TNotifyEvent = std::function<void(TObject& sender)>;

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

struct TBounds {
    int x{0};
    int y{0};
    int width{0};
    int height{0};

    bool operator==(const TBounds&) const = default;
};

class TControl : public TComponent {
public:
    // Position in the owner's client area and size, in device-independent pixels.
    const TBounds& Bounds() const { return m_bounds; }
    void SetPosition(int x, int y);
    void SetSize(int width, int height);

    // Keyboard focus order among the form's focusable controls; -1 when not set.
    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int order) { m_tabOrder = order; }

    IPresenter* Presenter() const { return m_presenter; }
    void SetPresenter(IPresenter* presenter) { m_presenter = presenter; }

    // The stored properties every control has: Position, Size and TabOrder.
    static void DeclareProperties(TComponentClass& componentClass);

protected:
    using TComponent::TComponent;
    void Changed() {
        if (m_presenter != nullptr) {
            m_presenter->Update();
        }
    }

private:
    TBounds m_bounds;
    int m_tabOrder{-1};
    IPresenter* m_presenter{nullptr};
};

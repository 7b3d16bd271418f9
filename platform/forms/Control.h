// TControl: a visible component. It owns its state (bounds, tab order) and tells an optional
// presenter when it changes, so every behaviour can be exercised headless by reading component
// state.
#pragma once

#include "forms/Component.h"
#include "forms/Presenter.h"

namespace platform::forms {

class TComponentClass;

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

}  // namespace platform::forms

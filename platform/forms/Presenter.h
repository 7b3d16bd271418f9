// Whatever shows a component on screen: the presentation makes one per component it shows.
#pragma once

namespace platform::forms {

// A presenter is owned by the presentation and must detach itself (SetPresenter(nullptr))
// before it goes away.
class IPresenter {
public:
    virtual ~IPresenter() = default;
    // The component's visible state changed; read it and show it.
    virtual void Update() = 0;
    // The window is about to be shown for the first time.
    virtual void Showing() {}
};

}  // namespace platform::forms

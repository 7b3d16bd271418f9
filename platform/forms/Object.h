// The root of every object a window description makes, and what its events call.
#pragma once

#include <functional>

namespace platform::forms {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event handler; `sender` is the component that fired.
using TNotifyEvent = std::function<void(TObject& sender)>;

}  // namespace platform::forms

// A form's form factor: the size it was designed for and the devices it targets.
#pragma once

#include <string>
#include <vector>

namespace platform::forms {

struct TFormFactor {
    int width{0};
    int height{0};
    std::vector<std::string> devices;  // "Desktop", "iPhone", ...

    bool operator==(const TFormFactor&) const = default;
};

}  // namespace platform::forms

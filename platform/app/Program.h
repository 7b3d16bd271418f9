// What a program tells the framework about itself: the framework names no program of its own.
#pragma once

#include <span>
#include <string>

namespace platform::app {

// One size of an icon: premultiplied ARGB words (0xAARRGGBB) in the machine's order, row by
// row, as Qt's QImage::Format_ARGB32_Premultiplied holds them, so that no decoder is needed.
struct TIconImage {
    int size;                     // width and height
    const unsigned char* pixels;  // size * size words, aligned to 4
};

struct TProgram {
    std::string name;       // in messages and as the application's name ("langswitch")
    std::string version;    // "1.0.0.0"
    std::string desktopId;  // its desktop entry's name without ".desktop", for the desktop
    std::span<const TIconImage> icon;  // the window icon, smallest size first; may be empty
    std::string summary;  // one sentence for --help: what the program does, in English (translated)
};

}  // namespace platform::app

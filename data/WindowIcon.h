// The program's window icon in the sizes that window managers and task bars show, compiled in
// from data/ at build time as pixels, so that showing it needs no image decoder.
#pragma once

#include <cstdint>
#include <span>

struct TIconImage {
    int size;                     // width and height
    const std::uint32_t* pixels;  // size x size premultiplied ARGB words, row by row
};

// From the smallest size to the largest.
std::span<const TIconImage> WindowIconImages();

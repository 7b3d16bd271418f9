// A place in a text file, as errors report it.
#pragma once

struct TTextPosition {
    int line{1};
    int column{1};  // in characters, from 1
};

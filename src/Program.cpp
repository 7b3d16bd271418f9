#include "src/Program.h"

#include "data/WindowIcon.h"

const TProgram& LangswitchProgram() {
    // The version and the desktop entry's name are the build's (CMakeLists.txt, data/).
    static const TProgram program{
        "langswitch", LANGSWITCH_VERSION, LANGSWITCH_DESKTOP_ID, WindowIconImages(),
        "Shows one window's texts in English, German, French or Chinese, switched while it runs."};
    return program;
}

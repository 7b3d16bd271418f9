#include "src/Program.h"

#include "data/WindowIcon.h"
#include "i18n/MessageMark.h"

const platform::app::TProgram& LangswitchProgram() {
    // The version and the desktop entry's name are the build's (CMakeLists.txt, data/).
    static const platform::app::TProgram program{
        "langswitch", LANGSWITCH_VERSION, LANGSWITCH_DESKTOP_ID, WindowIconImages(),
        platform::i18n::N_("Shows one window's texts in English, German, French or Chinese, "
                           "switched while it runs.")};
    return program;
}

#include <gmock/gmock.h>

#include "QtPresentation.h"

// One application object for the whole run, as in the program, on Qt's offscreen platform unless
// the caller chose another (QT_QPA_PLATFORM=xcb to watch the tests in a real window).
int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TEventLoopApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

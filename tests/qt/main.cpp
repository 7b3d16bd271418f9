#include <gmock/gmock.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "qt/QtPresentation.h"

using namespace platform::qt;

// One application object for the whole run, as in the program, on Qt's offscreen platform unless
// the caller chose another (QT_QPA_PLATFORM=xcb to watch the tests in a real window).
int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt wants a runtime folder of the user's own; a test run without a session gets one.
    std::string runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        char name[] = "/tmp/langswitch-qt-tests.XXXXXX";
        runtime = mkdtemp(name);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
    }
    int status = 0;
    {
        TEventLoopApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    if (!runtime.empty()) {
        std::filesystem::remove_all(runtime);
    }
    return status;
}

// The program's own application object at the edges of the process: standard descriptors that
// are closed at start, and exit() called from inside the event loop, as Qt does when the display
// goes away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "FakeDisplay.h"
#include "LocaleSupport.h"
#include "TestSupport.h"
#include "app/Application.h"
#include "src/Form9.h"
#include "src/Form9Compiled.h"
#include "src/Program.h"

using namespace platform::text;
using namespace platform::i18n;
using namespace platform::forms;
using namespace platform::app;

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

std::function<int()> g_loop;

// Stands in for the event loop of the presentation the program links.
struct LoopPresentation : IPresentation {
    void ShowMainForm(TForm& /*form*/) override {}
    platform::forms::IFormDisplay& Display() override { return display; }
    int RunEventLoop() override { return g_loop(); }

    TFakeDisplay display;
};

void InitializeApplication() {
    char program[] = "langswitch";
    char* argv[] = {program, nullptr};
    Application.Initialize(1, argv, LangswitchProgram(),
                           [](const TInvocation& /*invocation*/, const TProgram& /*program*/) {
                               return TStartup(std::make_unique<LoopPresentation>());
                           });
}

// At exit the process-wide objects (the translation state, the platform services and the
// application object) must not be destroyed before the forms and controls that use them: under
// the sanitizers a use after free would end the child otherwise than with status 3.
TEST(ProcessDeathTest, ExitFromInsideTheEventLoopEndsCleanly) {
    EXPECT_EXIT(
        {
            TScopedLocaleService locale(std::make_unique<TFixedLocale>(u"de"));
            InitializeApplication();
            Application.CreateForm(Form9, Form9CompiledImage());
            g_loop = [] {
                if (Form9 == nullptr || Form9->Label1->Text() == u"This text will be translated") {
                    std::exit(2);  // the window must be up, and German
                }
                std::exit(3);
                return 0;
            };
            Application.Run();
        },
        ::testing::ExitedWithCode(3), Not(HasSubstr("Sanitizer")));
}

bool IsDevNull(int fd) {
    struct stat descriptor {};
    struct stat devNull {};
    return fstat(fd, &descriptor) == 0 && stat("/dev/null", &devNull) == 0 &&
           descriptor.st_rdev == devNull.st_rdev && S_ISCHR(descriptor.st_mode);
}

TEST(ProcessDeathTest, ClosedStandardDescriptorsAreOpenedOnDevNull) {
    EXPECT_EXIT(
        {
            close(STDIN_FILENO);
            close(STDOUT_FILENO);
            close(STDERR_FILENO);
            g_loop = [] { return 0; };
            InitializeApplication();
            _exit(IsDevNull(STDIN_FILENO) && IsDevNull(STDOUT_FILENO) && IsDevNull(STDERR_FILENO)
                      ? 0
                      : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

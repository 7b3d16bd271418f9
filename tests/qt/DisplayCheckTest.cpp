#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "QtPresentation.h"

namespace {

struct HintCase {
    const char* name;
    const char* programPath;
    bool hasXvfbRun;
    const char* hint;

    friend void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }
};

class HeadlessHintTest : public ::testing::TestWithParam<HintCase> {};

// The command in the hint must work when pasted into a shell where the program was started.
TEST_P(HeadlessHintTest, NamesACommandThatWorksAsTyped) {
    EXPECT_EQ(HeadlessHint(GetParam().programPath, GetParam().hasXvfbRun), GetParam().hint);
}

const HintCase kHintCases[] = {
    {"FoundOnPath", "langswitch", true,
     "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it headless with xvfb-run "
     "langswitch"},
    {"BuildTree", "build/app/src/langswitch", true,
     "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it headless with xvfb-run "
     "build/app/src/langswitch"},
    {"NoXvfbRun", "/usr/bin/langswitch", false,
     "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or install the xvfb package and run it "
     "headless with xvfb-run /usr/bin/langswitch"},
    {"PathWithSpaceAndQuote", "/home/a b/it's/langswitch", true,
     "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it headless with xvfb-run "
     "'/home/a b/it'\\''s/langswitch'"},
    {"PathWithShellCharacters", "./$(rm -rf ~)", true,
     "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland), or run it headless with xvfb-run "
     "'./$(rm -rf ~)'"},
};

INSTANTIATE_TEST_SUITE_P(Invocations, HeadlessHintTest, ::testing::ValuesIn(kHintCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsOnPathTest, FindsExecutablesOnlyInTheListedDirectories) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "is-on-path";
    std::filesystem::create_directories(dir / "bin");
    std::ofstream(dir / "bin" / "tool") << "#!/bin/sh\n";
    std::ofstream(dir / "bin" / "data") << "";
    std::filesystem::permissions(dir / "bin" / "tool", std::filesystem::perms::owner_all);
    const std::string bin = (dir / "bin").string();

    EXPECT_TRUE(IsOnPath("tool", "/nonexistent:" + bin));
    EXPECT_FALSE(IsOnPath("data", bin));  // not executable
    EXPECT_FALSE(IsOnPath("tool", "/nonexistent"));
    EXPECT_FALSE(IsOnPath("tool", ""));
    std::filesystem::remove_all(dir);
}

}  // namespace

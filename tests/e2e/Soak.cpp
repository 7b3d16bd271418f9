// A soak of the real program: random clicks on its buttons and Tab, Space, Return and Enter
// presses, sent through XTEST into its own Xvfb. At checkpoints the texts read over AT-SPI must
// be those of the language a model of the window has reached; at the end the program's resident
// memory after warm-up must not have grown by more than the limit.
//   soak [--events N] [--seed S] [--max-growth PERCENT]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "Accessibility.h"
#include "Form9Texts.h"
#include "Processes.h"
#include "TempFolder.h"
#include "XClient.h"

using namespace std::chrono_literals;

namespace {

// The focusable buttons in tab order, with where to click them and what they switch to.
struct Button {
    const char* name;
    int x;
    int y;
    const TForm9Texts* language;  // nullptr for "Close"
};
// The index does double duty: kinds 0 to 4 of the random draw pick a button to click, and the
// modelled focus counts along the same array. The order must therefore stay the window's tab
// order, starting with the button that has the focus at the start.
const Button kButtons[] = {{"zn", 172, 203, &kChinese},
                           {"fr", 124, 203, &kFrench},
                           {"de", 76, 203, &kGerman},
                           {"en", 28, 203, &kEnglish},
                           {"Close", 48, 43, nullptr}};

// Returns the number from the VmRSS line of /proc; std::stol skips the blanks before it and stops
// at the unit. The result is -1 if there is no such line, as when the process is gone and the file
// cannot be opened.
long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// True once every text of the language is among the names read; extra names do not matter. Each
// call reads the names afresh, so it can be polled through WaitFor.
bool Shows(const TForm9Texts& texts) {
    const auto names = AccessibleNames("langswitch");
    for (const auto& text : texts.All()) {
        if (!names.contains(text)) {
            return false;
        }
    }
    return true;
}

int Soak(int argc, char** argv) {
    long events = 100000;
    unsigned seed = 1;
    double maxGrowth = 5.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--events") {
            events = std::stol(argv[i + 1]);
        } else if (option == "--seed") {
            seed = static_cast<unsigned>(std::stoul(argv[i + 1]));
        } else if (option == "--max-growth") {
            maxGrowth = std::stod(argv[i + 1]);
        } else {
            std::cerr << "soak: unknown option " << option << "\n";
            return 2;
        }
    }

    const TTempFolder temp("langswitch-soak");
    const std::filesystem::path& dir = temp.Path();
    int status = 1;
    {
        TXvfb xvfb;
        Environment env{{"PATH", "/usr/bin:/bin"},
                        {"HOME", dir.string()},
                        {"XDG_RUNTIME_DIR", dir.string()},
                        {"DISPLAY", xvfb.Display()},
                        {"LANG", "en_US.UTF-8"}};
        AddSanitizerOptions(env);
        TSessionBus bus(env);
        ShareAccessibilityBus(bus, env);
        TChild program({LANGSWITCH_EXECUTABLE}, env, nullptr, (dir / "stderr").string());
        TXClient x(xvfb.Display());
        std::optional<unsigned long> window;
        if (!WaitFor([&] { return (window = x.FindWindow("Form9")).has_value(); }, 20s) ||
            !WaitFor([&] { return Shows(kEnglish); }, 20s)) {
            std::cerr << "soak: the window did not come up\n";
            return 1;
        }
        x.Focus(*window);

        std::mt19937 random(seed);
        size_t focus = 0;  // the window opens with the focus on "zn"
        const TForm9Texts* language = &kEnglish;
        const long checkpoint = std::max(1L, events / 20);
        const long warmUp = events / 10;
        long warmKiB = 0;
        bool ok = true;
        for (long event = 1; event <= events && ok; ++event) {
            const auto kind = static_cast<unsigned>(random() % 9);
            if (kind < 5) {
                const Button& button = kButtons[kind];
                x.Click(*window, button.x, button.y);
                focus = kind;
                language = button.language != nullptr ? button.language : language;
            } else if (kind == 5) {
                x.Press(TXClient::Key::Tab);
                focus = (focus + 1) % std::size(kButtons);
            } else {
                x.Press(kind == 6   ? TXClient::Key::Space
                        : kind == 7 ? TXClient::Key::Return
                                    : TXClient::Key::KeypadEnter);
                const Button& button = kButtons[focus];
                language = button.language != nullptr ? button.language : language;
            }
            if (event % 64 == 0) {
                x.Sync();  // keep the server's queue short
            }
            if (event % checkpoint == 0 || event == events) {
                x.Sync();
                if (!WaitFor([&] { return Shows(*language); }, 20s)) {
                    std::cerr << "soak: after " << event << " events the window does not show "
                              << language->label1 << "\n";
                    ok = false;
                }
            }
            if (event == warmUp) {
                warmKiB = ResidentKiB(program.Pid());
            }
            if (event % checkpoint == 0) {
                std::printf("soak: %ld events: resident memory %ld KiB\n", event,
                            ResidentKiB(program.Pid()));
            }
        }
        const long endKiB = ResidentKiB(program.Pid());
        x.RequestClose(*window);
        const auto exit = program.WaitForExit(20s);
        const double growth = warmKiB > 0 ? 100.0 * static_cast<double>(endKiB - warmKiB) /
                                                static_cast<double>(warmKiB)
                                          : 0.0;
        std::printf(
            "soak: %ld events, seed %u: resident memory %ld KiB after warm-up, %ld KiB at "
            "the end (%+.1f %%); exit status %d\n",
            events, seed, warmKiB, endKiB, growth, exit.value_or(-1));
        if (growth >= maxGrowth) {
            std::cerr << "soak: resident memory grew by " << growth << " %, more than " << maxGrowth
                      << " %\n";
            ok = false;
        }
        status = ok && exit == 0 ? 0 : 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Soak(argc, argv);
    } catch (const std::exception& e) {  // a bad option's number, a folder that cannot be made
        std::cerr << "soak: " << e.what() << "\n";
        return 2;
    }
}

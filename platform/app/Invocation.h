// How the program was started, from main's arguments.
#pragma once

#include <string>
#include <vector>

namespace platform::app {

struct TInvocation {
    // argv[0] as the program was invoked: a path as typed, or a bare name found on PATH; empty
    // when the system passed none.
    std::string path;
    // The last component of `path`; `programName` when `path` is empty.
    std::string name;
    // argv[1] onwards, as given.
    std::vector<std::string> arguments;

    static TInvocation FromArguments(int argc, char** argv, const std::string& programName);
};

}  // namespace platform::app

/*
 * Splits main's arguments into the path, the program's name and the remaining arguments, accepting
 * an empty or null `argv`.
 */
#include "app/Invocation.h"

namespace platform::app {

TInvocation TInvocation::FromArguments(int argc, char** argv, const std::string& programName) {
    TInvocation invocation;
    if (argc > 0 && argv != nullptr && argv[0] != nullptr) {
        invocation.path = argv[0];
        for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
            invocation.arguments.emplace_back(argv[i]);
        }
    }
    const size_t slash = invocation.path.find_last_of('/');
    invocation.name =
        slash == std::string::npos ? invocation.path : invocation.path.substr(slash + 1);
    // Also reached when the path ends in a slash: "bin/" leaves nothing after it.
    if (invocation.name.empty()) {
        invocation.name = programName;
    }
    return invocation;
}

}  // namespace platform::app

/*
 * Builds the catalog folder's path from a program's path by text alone, without checking that the
 * folder exists.
 */
#include "i18n/LocaleFolders.h"

#include <unistd.h>

namespace platform::i18n {

std::string LocaleFolderBeside(const std::string& programPath) {
    const size_t slash = programPath.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    return programPath.substr(0, slash) + "/../share/locale";
}

std::string LocaleFolderOfThisProgram() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error, so a completely filled buffer counts as failure
    // too.
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<size_t>(length));
    return LocaleFolderBeside(path);
}

}  // namespace platform::i18n

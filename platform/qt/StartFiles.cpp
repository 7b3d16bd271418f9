/*
 * Lists the files that environment variables make the window's libraries read at start, and tells
 * in words why one of them may not be read. EnvironmentFileRefusal walks the list that NamedFiles
 * builds and hands each path to FileRefusal, which opens the file, looks at its type and size, and
 * closes it again. An empty string means no objection throughout, and the first objection found
 * ends the walk. Nothing is kept between calls, so each call sees the environment and the disk as
 * they are then.
 */
#include "qt/StartFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "i18n/Messages.h"

namespace platform::qt {

using i18n::N_;
using i18n::Tr;
using i18n::TrFormat;

namespace {

// Unset and empty variables both come back as an empty string, so callers treat them alike.
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : value;
}

// Each of the folders of a colon-separated list, or of `fallback` when it is unset or empty.
std::vector<std::string> Folders(const std::string& list, std::string_view fallback) {
    std::string_view rest = list.empty() ? fallback : std::string_view(list);
    std::vector<std::string> folders;
    while (!rest.empty()) {
        // "/a::/b" gives "/a" and "/b": the second turn finds the colon at 0 and skips the empty
        // folder, and the last finds none, takes the whole rest and ends the loop. The folders are
        // copies, so they outlive a temporary `list`.
        const size_t colon = rest.find(':');
        if (const std::string_view folder = rest.substr(0, colon); !folder.empty()) {
            folders.emplace_back(folder);
        }
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return folders;
}

struct TNamedFile {
    std::string path;
    const char* variable;  // what names it
};

// The files, as the libraries find them: Qt's logging rules (QT_LOGGING_CONF, then
// QtProject/qtlogging.ini in XDG_CONFIG_HOME and XDG_CONFIG_DIRS), fontconfig's configuration,
// X's compose table, and libXcursor's theme index and pointer in each folder of XCURSOR_PATH.
std::vector<TNamedFile> NamedFiles() {
    std::vector<TNamedFile> files;
    const auto add = [&](std::string path, const char* variable) {
        if (!path.empty()) {
            files.push_back({std::move(path), variable});
        }
    };
    add(EnvironmentValue("QT_LOGGING_CONF"), "QT_LOGGING_CONF");
    const std::string home = EnvironmentValue("HOME");
    const std::string configHome = EnvironmentValue("XDG_CONFIG_HOME");
    // HOME counts only when XDG_CONFIG_HOME is unset or empty; with neither, no personal file is
    // listed.
    if (!configHome.empty()) {
        add(configHome + "/QtProject/qtlogging.ini", "XDG_CONFIG_HOME");
    } else if (!home.empty()) {
        add(home + "/.config/QtProject/qtlogging.ini", "HOME");
    }
    for (const std::string& folder : Folders(EnvironmentValue("XDG_CONFIG_DIRS"), "/etc/xdg")) {
        add(folder + "/QtProject/qtlogging.ini", "XDG_CONFIG_DIRS");
    }
    add(EnvironmentValue("FONTCONFIG_FILE"), "FONTCONFIG_FILE");
    add(EnvironmentValue("XCOMPOSEFILE"), "XCOMPOSEFILE");
    const std::string theme = EnvironmentValue("XCURSOR_THEME");
    // There is no fallback here: without XCURSOR_PATH no cursor file is listed. With it set to
    // "/c" and no XCURSOR_THEME, the first path is "/c/default/index.theme".
    for (const std::string& folder : Folders(EnvironmentValue("XCURSOR_PATH"), {})) {
        const std::string themeFolder = folder + "/" + (theme.empty() ? "default" : theme);
        add(themeFolder + "/index.theme", "XCURSOR_PATH");
        add(themeFolder + "/cursors/left_ptr", "XCURSOR_PATH");
    }
    return files;
}

}  // namespace

std::string FileRefusal(const std::string& path, const char* what, long maxBytes,
                        bool missingIsFine) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_NOCTTY keeps a
    // terminal from becoming the process's controlling one.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR counts as missing too: a parent in the path is no directory. Other errors, such
        // as a denied permission, are refused even when `missingIsFine`.
        if (missingIsFine && (errno == ENOENT || errno == ENOTDIR)) {
            return {};
        }
        return TrFormat("cannot be read: %s", {std::strerror(errno)});
    }
    struct stat status {};
    // Asked of the descriptor, not of the path, so that type and size belong to the very file that
    // was opened.
    const int result = fstat(fd, &status);
    close(fd);
    if (result != 0 || !S_ISREG(status.st_mode)) {
        const char* kind = S_ISDIR(status.st_mode)    ? N_("a directory")
                           : S_ISFIFO(status.st_mode) ? N_("a FIFO")
                           : S_ISCHR(status.st_mode)  ? N_("a character device")
                           : S_ISBLK(status.st_mode)  ? N_("a block device")
                           : S_ISSOCK(status.st_mode) ? N_("a socket")
                                                      : N_("no regular file");
        return TrFormat("is %1$s, but %2$s must be a regular file", {Tr(kind), Tr(what)});
    }
    // The limit itself is allowed: with 1048576, a file of 1048576 bytes passes and one of 1048577
    // is refused.
    if (status.st_size > maxBytes) {
        return TrFormat("is %s bytes, more than %s may hold here (%s)",
                        {std::to_string(status.st_size), Tr(what), std::to_string(maxBytes)});
    }
    return {};
}

std::string EnvironmentFileRefusal() {
    for (const TNamedFile& file : NamedFiles()) {
        if (const std::string why =
                FileRefusal(file.path, N_("a configuration file"), kMaxConfigFileBytes, true);
            !why.empty()) {
            // TRANSLATORS: a file, the environment variable that named it, what is wrong with it.
            return TrFormat("cannot open the window: %1$s (named by %2$s) %3$s",
                            {file.path, file.variable, why});
        }
    }
    return {};
}

}  // namespace platform::qt

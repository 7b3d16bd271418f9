/*
 * Runs a gettext program as a child process inside a temporary folder and turns a failed run into
 * an exception. Input texts are written into a TScratchFolder, RunGettextTool starts the program
 * there and waits for it, and what it made is read back from the same folder. Both output streams
 * of the child go to one file there, whose first line becomes the reason in the exception. The
 * folder and the running child are made known to the end signals and forgotten again while those
 * signals are held.
 */
#include "dict/core/GettextTools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "dict/core/EndSignals.h"
#include "dict/core/FileError.h"
#include "dict/core/Files.h"
#include "i18n/Messages.h"

extern char** environ;

namespace dict {

using platform::i18n::TrFormat;

namespace {

// What gettext's tools write may be as large as a PO file.
constexpr TFileKind kToolOutput{platform::i18n::N_("a PO file"), kPoFile.maxBytes};

// Starts `argv` in `directory`, in a process group of its own that the end signals know of,
// with the signal mask the tool had before it held them; 0 or the error of posix_spawnp.
int Spawn(const std::vector<char*>& argv, const std::string& directory, const std::string& errors,
          pid_t& child) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in the order added: stderr is duplicated from stdout once that
    // is the errors file, so both share one offset and don't overwrite each other. The change of
    // folder comes last, so a relative path to the errors file still counts from the tool's own
    // folder.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    int started = 0;
    {
        // Known to the end signals from the moment it exists.
        const TEndSignalsHeld held;
        CleanUpOnEndSignals();
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
        posix_spawnattr_setpgroup(&attributes, 0);
        // A signal mask survives exec, so without this the child would run with the end signals
        // blocked.
        posix_spawnattr_setsigmask(&attributes, &held.Before());
        started = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
        if (started == 0) {
            KeepChild(child);
        }
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

// Waits for `child` to end, and then forgets it: an end signal meanwhile ends it instead.
int WaitFor(pid_t child) {
    siginfo_t ended{};
    // WNOWAIT leaves the ended child unreaped, so its pid cannot pass to another process while the
    // end signals still know it. It is forgotten first and reaped after. The long wait itself runs
    // with the signals not held.
    while (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
    const TEndSignalsHeld held;
    ForgetChild(child);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

TScratchFolder::TScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string name =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/langswitch-dict.XXXXXX";
    // Held from before the folder exists until it is registered, so no end signal can fall between
    // and leave it behind.
    const TEndSignalsHeld held;
    if (mkdtemp(name.data()) == nullptr) {
        throw UnwritableFileError(name, TrFormat("cannot be made: %s", {std::strerror(errno)}));
    }
    KeepFolder(name);
    m_path = name;
}

TScratchFolder::~TScratchFolder() {
    const TEndSignalsHeld held;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
    ForgetFolder(m_path);
}

std::string TScratchFolder::Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path relative(name);
    // "po/de.po" passes, while "po/../de.po" is refused although it would stay inside.
    for (const auto& part : relative) {
        if (relative.is_absolute() || part == "..") {
            throw std::logic_error("a scratch file outside its folder: " + name);
        }
    }
    std::string path = PathOf(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here; the
    // stream is tested afterwards.
    out.close();
    if (!out) {
        throw UnwritableFileError(path, TrFormat("cannot be written: %s", {std::strerror(errno)}));
    }
    return path;
}

std::string TScratchFolder::Read(const std::string& name) const {
    return ReadRegularFile(PathOf(name), kToolOutput);
}

void RunGettextTool(const std::vector<std::string>& arguments, const TScratchFolder& folder,
                    const std::string& about, const std::string& within) {
    const std::string errors = folder.PathOf("errors");
    // posix_spawnp wants writable char pointers. They point into these copies, which must stay
    // unchanged until the child is started; `arguments` must hold at least the program's name.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const std::string& tool = arguments.front();
    pid_t child = 0;
    const int started =
        Spawn(argv, within.empty() ? folder.Path() : folder.PathOf(within), errors, child);
    if (started != 0) {
        throw ToolError(about,
                        started == ENOENT
                            ? TrFormat("cannot be worked on: %s is not installed (Debian: the "
                                       "gettext package)",
                                       {tool})
                            : TrFormat("cannot be worked on: %s cannot be run: %s",
                                       {tool, std::strerror(started)}));
    }
    const int status = WaitFor(child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return;
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // The name comes without its "SIG", and null for an unknown number: 9 gives "signal 9
        // (SIGKILL)".
        const char* name = sigabbrev_np(signal);
        throw ToolError(about,
                        TrFormat("cannot be worked on: %1$s was ended by signal %2$s (SIG%3$s)",
                                 {tool, std::to_string(signal), name == nullptr ? "?" : name}));
    }
    std::string said;
    std::ifstream in(errors);
    std::getline(in, said);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // posix_spawnp reports a program that cannot be run as the child's status 127.
    if (code == 127 && said.empty()) {
        throw ToolError(
            about,
            TrFormat("cannot be worked on: %s is not installed (Debian: the gettext package)",
                     {tool}));
    }
    // A status 127 with something said gets past the test above and is reported with the program's
    // own words.
    if (said.empty()) {
        throw ToolError(about,
                        TrFormat("cannot be worked on: %1$s failed with status %2$s and gave no "
                                 "reason",
                                 {tool, std::to_string(code)}));
    }
    throw ToolError(about, TrFormat("cannot be worked on: %1$s failed with status %2$s: %3$s",
                                    {tool, std::to_string(code), said}));
}

}  // namespace dict

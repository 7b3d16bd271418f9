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
#include <sstream>

#include "dict/core/FileError.h"
#include "dict/core/Files.h"
#include "i18n/Messages.h"

extern char** environ;

namespace dict {

using platform::i18n::Tr;
using platform::i18n::TrFormat;

TScratchFolder::TScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string name =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/langswitch-dict.XXXXXX";
    if (mkdtemp(name.data()) == nullptr) {
        throw UnwritableFileError(name, TrFormat("cannot be made: %s", {std::strerror(errno)}));
    }
    m_path = name;
}

TScratchFolder::~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TScratchFolder::Write(const std::string& name, const std::string& text) const {
    std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        throw UnwritableFileError(path, "cannot be written");
    }
    return path;
}

std::string TScratchFolder::Read(const std::string& name) const {
    return ReadRegularFile(PathOf(name), kPoFile);
}

void RunGettextTool(const std::vector<std::string>& arguments, const std::string& directory,
                    const std::string& about) {
    const TScratchFolder output;
    const std::string errors = output.PathOf("errors");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    const std::string& tool = arguments.front();
    if (started != 0) {
        throw UnreadableFileError(
            about, started == ENOENT
                       ? TrFormat("cannot be worked on: %s is not installed (Debian: the "
                                  "gettext package)",
                                  {tool})
                       : TrFormat("cannot be worked on: %s cannot be run: %s",
                                  {tool, std::strerror(started)}));
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // posix_spawnp reports a program that cannot be run as the child's status 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return;
    }
    std::string said;
    std::ifstream in(errors);
    std::getline(in, said);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && said.empty()) {
        throw UnreadableFileError(
            about,
            TrFormat("cannot be worked on: %s is not installed (Debian: the gettext package)",
                     {tool}));
    }
    throw FileError(about,
                    TrFormat("%s refused it: %s",
                             {tool, said.empty() ? std::string(Tr("no reason given")) : said}));
}

}  // namespace dict

// A program run from outside, as a user runs it: its exit status and what it wrote.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct TToolRun {
    int status{-1};
    std::string out;
    std::string err;
};

// Runs `command` (the program's path first) to its end; its output goes through files in
// `outputs`, a folder that several test processes may share. The program's environment is this
// process's, or `environment` ("NAME=value" each) where one is given.
inline TToolRun RunProgram(std::vector<std::string> command, const std::filesystem::path& outputs,
                           const std::vector<std::string>* environment = nullptr) {
    const std::string run = "run-" + std::to_string(getpid());
    const std::string out = (outputs / (run + ".out")).string();
    const std::string err = (outputs / (run + ".err")).string();
    std::vector<char*> argv;
    for (auto& arg : command) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables =
        environment != nullptr ? *environment : std::vector<std::string>{};
    std::vector<char*> envp;
    for (auto& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (outFd < 0 || errFd < 0 || dup2(outFd, STDOUT_FILENO) < 0 ||
            dup2(errFd, STDERR_FILENO) < 0) {
            _exit(127);
        }
        if (environment != nullptr) {
            execve(argv[0], argv.data(), envp.data());
        } else {
            execv(argv[0], argv.data());
        }
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    TToolRun result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

// langswitch-dict: the maintainers' and translators' tool for the window's dictionary.
//   langswitch-dict COMMAND ARGUMENTS...   (the commands and their help: kCommands below)
//   langswitch-dict --help | help [COMMAND] | COMMAND --help | --version
// Exit status: 0 all well, 1 a finding that is an error, 2 bad usage, an unreadable file or
// output that cannot be written.
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "dict/core/Files.h"
#include "dict/core/Lint.h"
#include "dict/core/PoFiles.h"
#include "dict/core/Printable.h"
#include "dict/core/Table.h"
#include "dict/po/PoReader.h"
#include "dict/qt/FitMeasure.h"
#include "text/Strings.h"

namespace {

constexpr const char* kUsage =
    "usage: langswitch-dict show|lint [DESCRIPTION] | export|import|check DIR [DESCRIPTION] "
    "(langswitch-dict --help says more)";

// Without a DESCRIPTION: the window's description where it lies in the source tree, from the
// folder the tool runs in. Never looked for anywhere else: a folder above or a shared one may be
// another user's.
constexpr const char* kDefaultDescription = "res/Form9.json";

// What a command is given: its folder (for the commands that take one) and the description.
struct TArguments {
    std::string dir;
    std::string description;
};

int Show(const TArguments& args);
int LintCommand(const TArguments& args);
int Export(const TArguments& args);
int Import(const TArguments& args);
int Check(const TArguments& args);

struct TCommand {
    const char* name;
    bool takesDir;
    const char* summary;
    const char* help;  // what it does, said after the summary
    int (*run)(const TArguments& args);
};

constexpr TCommand kCommands[] = {
    {"show", false, "print the dictionary as a table",
     "One row per original, one column per language; \"-\" where a language has no entry.\n", Show},
    {"lint", false, "check the dictionary the way the program reads it",
     "Prints each finding with its place, then the count of errors and warnings. Errors: an\n"
     "original with \"=\", a line break, NUL or other control character inside a text (a\n"
     "bidirectional control or a line separator too), a repeated original or language code, a\n"
     "code that is no language tag, two entries with one translation, unpaired surrogates, an\n"
     "over-long text. Warnings: missing or empty translations, codes that no locale names,\n"
     "marked texts that are not originals, translations that do not fit their control. Status\n"
     "1 when there is an error.\n",
     LintCommand},
    {"export", true, "write the dictionary as PO files into DIR",
     "Writes DIR/langswitch.pot, DIR/CODE.po for each language and DIR/LINGUAS, all or none:\n"
     "every file is written aside before any replaces its old self, and when one cannot be\n"
     "put in place the ones before it get their old files back, so a failure leaves DIR as it\n"
     "was.\n",
     Export},
    {"import", true, "read DIR's PO files back into the description",
     "Reads the languages that DIR/LINGUAS names and rewrites only the description's\n"
     "dictionary. Refuses, changing nothing, a fuzzy or plural message, a message with a\n"
     "context, an msgid that is not an original, a file that is not valid PO and a result\n"
     "that lint finds errors in (status 1). The description is locked meanwhile: a second\n"
     "import waits for the first, and a change another program makes meanwhile is never\n"
     "overwritten (nothing is written, status 2).\n",
     Import},
    {"check", true, "tell whether DIR's PO files and the dictionary agree",
     "Lists each difference on stdout; status 1 when there is one.\n", Check},
};

std::string UsageOf(const TCommand& command) {
    return std::string(command.name) + (command.takesDir ? " DIR" : "") + " [DESCRIPTION]";
}

const TCommand* FindCommand(const std::string& name) {
    for (const TCommand& command : kCommands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

constexpr const char* kDescriptionNote =
    "DESCRIPTION is a window description (JSON); without one, the tool reads res/Form9.json of\n"
    "the folder it runs in (the top of the source tree), and nothing else.\n";

std::string Help() {
    std::string text =
        "Usage: langswitch-dict COMMAND [DIR] [DESCRIPTION]\n"
        "Keeps the dictionary of a window description and the translators' PO files in step.\n"
        "\nCommands:\n";
    for (const TCommand& command : kCommands) {
        std::string left = "  " + UsageOf(command);
        left.resize(std::max<size_t>(left.size() + 1, 28), ' ');
        text += left + command.summary + "\n";
    }
    text += std::string("\n") + kDescriptionNote +
            "\nOptions:\n"
            "  -h, --help                 print this help, or with a command its own, and exit\n"
            "  -v, --version              print the version and exit\n"
            "\n'langswitch-dict help COMMAND' or 'langswitch-dict COMMAND --help' tells more of\n"
            "one command. Exit status: 0 all well, 1 a finding that is an error, 2 bad usage, a\n"
            "file that cannot be read or written, or output that cannot be written. See\n"
            "langswitch-dict(1).\n";
    return text;
}

std::string HelpOf(const TCommand& command) {
    std::string summary = command.summary;
    summary[0] = static_cast<char>(summary[0] - 'a' + 'A');  // each starts with a small letter
    return "Usage: langswitch-dict " + UsageOf(command) + "\n" + summary + ".\n\n" + command.help +
           "\n" + kDescriptionNote;
}

bool IsHelp(const std::string& arg) { return arg == "-h" || arg == "--help"; }

int Show(const TArguments& args) {
    std::cout << DictionaryTable(TDescriptionFile::Read(args.description).model);
    return 0;
}

int Report(const std::vector<TFinding>& findings) {
    size_t errors = 0;
    for (const auto& finding : findings) {
        std::cout << Printable(Format(finding)) << "\n";
        errors += finding.level == FindingLevel::Error ? 1 : 0;
    }
    std::cout << errors << " errors, " << findings.size() - errors << " warnings\n";
    return errors > 0 ? 1 : 0;
}

int LintCommand(const TArguments& args) {
    const TDescriptionFile file = TDescriptionFile::Read(args.description);
    return Report(Lint(file, file.model, MakeFitMeasure()));
}

int Export(const TArguments& args) {
    const TDescriptionFile file = TDescriptionFile::Read(args.description);
    const std::vector<TPoFile> files = ExportPo(file);
    const std::filesystem::path dir = args.dir;
    const std::vector<std::string> made = MissingFolders(args.dir);
    std::filesystem::create_directories(dir);
    try {
        TFileReplacement replacement;
        for (const auto& po : files) {
            // Only inside the folder given: a name is one plain component.
            if (po.name.empty() || po.name == "." || po.name == ".." ||
                po.name.find('/') != std::string::npos) {
                throw FileError(dir.string(), "no file named \"" + po.name + "\" is written");
            }
            replacement.Stage((dir / po.name).string(), po.text, LinkTarget::Replace);
        }
        replacement.Commit();
    } catch (const FileError&) {
        // The folders it made go again, innermost first.
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
            std::error_code ignored;
            std::filesystem::remove(*folder, ignored);
        }
        throw;
    }
    return 0;
}

int Check(const TArguments& args) {
    const TDescriptionFile file = TDescriptionFile::Read(args.description);
    const std::vector<TPoCatalog> catalogs = ReadPoDirectory(args.dir, file.model.originals);
    const auto differences =
        Differences(file, catalogs, (std::filesystem::path(args.dir) / "LINGUAS").string());
    if (differences.empty()) {
        return 0;
    }
    for (const auto& difference : differences) {
        std::cout << Printable(difference) << "\n";
    }
    std::cerr << "langswitch-dict: " << Printable(args.dir) << " and " << Printable(file.path)
              << " say different things: run langswitch-dict export or import\n";
    return 1;
}

int Import(const TArguments& args) {
    // Held from the read to the replacement, so that two imports take turns.
    const TLockedFile locked(args.description, kDescriptionFile);
    const TDescriptionFile file = TDescriptionFile::Parse(locked.Path(), locked.Bytes());
    const std::vector<TPoCatalog> catalogs = ReadPoDirectory(args.dir, file.model.originals);
    const TDictionaryModel merged = Merge(file, catalogs);
    const auto findings = Lint(file, merged, MakeFitMeasure());
    if (HasErrors(findings)) {
        Report(findings);
        std::cerr << "langswitch-dict: " << Printable(file.path) << " left as it was: the "
                  << "imported dictionary has errors\n";
        return 1;
    }
    const std::string linguas = (std::filesystem::path(args.dir) / "LINGUAS").string();
    for (const auto& code : UnnamedLanguages(file.model, catalogs)) {
        std::cerr << "langswitch-dict: warning: " << Printable(linguas) << " does not name "
                  << Printable(PoLanguageOf(code)) << ": its translations in "
                  << Printable(file.path) << " stay as they are\n";
    }
    const std::string text = file.TextWith(merged.ToBlock());
    if (text != file.text) {
        TFileReplacement replacement;
        replacement.Stage(file.path, text, LinkTarget::Follow);
        replacement.Commit([&locked] { locked.CheckUnchanged(); });
    }
    return 0;
}

int Run(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        throw std::invalid_argument("no command");
    }
    const std::string& command = args[0];
    if (IsHelp(command) || command == "help") {
        if (args.size() == 1) {
            std::cout << Help();
            return 0;
        }
        const TCommand* about = args.size() == 2 ? FindCommand(args[1]) : nullptr;
        if (about == nullptr) {
            throw std::invalid_argument(args.size() == 2 ? "no command \"" + args[1] + "\""
                                                         : "help takes one command");
        }
        std::cout << HelpOf(*about);
        return 0;
    }
    if (command == "-v" || command == "--version") {
        if (args.size() != 1) {
            throw std::invalid_argument(command + " takes no arguments");
        }
        std::cout << "langswitch-dict " LANGSWITCH_VERSION "\n";
        return 0;
    }
    const TCommand* found = FindCommand(command);
    if (found == nullptr) {
        throw std::invalid_argument(
            (command.starts_with('-') ? "unknown option \"" : "unknown command \"") + command +
            "\"");
    }
    if (std::any_of(args.begin() + 1, args.end(), IsHelp)) {
        std::cout << HelpOf(*found);
        return 0;
    }
    const size_t first = found->takesDir ? 2 : 1;
    if (args.size() < first || args.size() > first + 1) {
        throw std::invalid_argument("wrong number of arguments for " + command);
    }
    TArguments given{found->takesDir ? args[1] : "",
                     args.size() > first ? args[first] : kDefaultDescription};
    if ((found->takesDir && given.dir.empty()) || given.description.empty()) {
        throw std::invalid_argument(std::string(given.description.empty() ? "DESCRIPTION" : "DIR") +
                                    " is empty");
    }
    if (args.size() > first) {
        return found->run(given);
    }
    try {
        return found->run(given);
    } catch (const UnreadableFileError& e) {
        if (e.Where() != kDefaultDescription) {
            throw;
        }
        throw UnreadableFileError(e.Where(), e.Reason() +
                                                 " (without a DESCRIPTION, the tool reads "
                                                 "res/Form9.json of the folder it runs in)");
    }
}

// Writes what is still buffered for stdout and closes it; false, with errno set, when the output
// could not all be written (a full disk, a closed pipe), as GNU tools check at their end.
bool CloseStdout() {
    std::cout.flush();
    const bool failed = std::ferror(stdout) != 0;
    const int error = errno;
    if (std::fclose(stdout) != 0) {
        return false;
    }
    errno = error;
    return !failed;
}

}  // namespace

int main(int argc, char** argv) {
    RemoveAsideFilesOnEndSignals();
    // Qt's own notes (a missing XDG_RUNTIME_DIR, say) are not the tool's findings.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::cerr << "langswitch-dict: " << Printable(message.toStdString()) << "\n";
        }
    });
    int status = 2;
    const auto say = [](const std::string& line) {
        std::cerr << "langswitch-dict: " << Printable(line) << "\n";
    };
    try {
        status = Run(argc, argv);
    } catch (const std::invalid_argument& e) {
        say(std::string(e.what()) + "; " + kUsage);
    } catch (const UnreadableFileError& e) {
        say(e.what());
    } catch (const UnwritableFileError& e) {
        say(e.what());
    } catch (const FileError& e) {
        say(e.what());
        status = 1;
    } catch (const std::filesystem::filesystem_error& e) {
        say(e.path1().string() + ": " + e.code().message());
    } catch (const std::exception& e) {
        say(e.what());
    }
    if (!CloseStdout()) {
        say(std::string("cannot write the output: ") +
            (errno != 0 ? std::strerror(errno) : "write error"));
        return 2;
    }
    return status;
}

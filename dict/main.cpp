// langswitch-dict: the maintainers' and translators' tool for the window's dictionary.
//   langswitch-dict COMMAND ARGUMENTS...   (the commands and their help: kCommands below)
//   langswitch-dict --help | help [COMMAND] | COMMAND --help | --version
// Exit status: 0 all well, 1 a finding that is an error, 2 bad usage or an unreadable file.
#include <QString>
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "dict/core/Files.h"
#include "dict/core/Lint.h"
#include "dict/core/PoFiles.h"
#include "dict/po/PoReader.h"
#include "dict/qt/FitMeasure.h"
#include "text/Strings.h"

namespace {

constexpr const char* kUsage =
    "usage: langswitch-dict show|lint [DESCRIPTION] | export|import|check DIR [DESCRIPTION] "
    "(langswitch-dict --help says more)";

struct TCommand {
    const char* name;
    const char* arguments;
    const char* summary;
    const char* help;  // what it does, said after the summary
};

constexpr TCommand kCommands[] = {
    {"show", "[DESCRIPTION]", "print the dictionary as a table",
     "One row per original, one column per language; \"-\" where a language has no entry.\n"},
    {"lint", "[DESCRIPTION]", "check the dictionary the way the program reads it",
     "Prints each finding with its place, then the count of errors and warnings. Errors: an\n"
     "original with \"=\", a line break or NUL inside a text, a repeated original or language\n"
     "code, a code that is no language tag, two entries with one translation, unpaired\n"
     "surrogates, an over-long text. Warnings: missing or empty translations, codes that no\n"
     "locale names, marked texts that are not originals, translations that do not fit their\n"
     "control. Status 1 when there is an error.\n"},
    {"export", "DIR [DESCRIPTION]", "write the dictionary as PO files into DIR",
     "Writes DIR/langswitch.pot, DIR/CODE.po for each language and DIR/LINGUAS, each whole:\n"
     "every file is written aside before any replaces its old self, so a failure leaves DIR\n"
     "as it was.\n"},
    {"import", "DIR [DESCRIPTION]", "read DIR's PO files back into the description",
     "Reads the languages that DIR/LINGUAS names and rewrites only the description's\n"
     "dictionary. Refuses, changing nothing, a fuzzy or plural message, a message with a\n"
     "context, an msgid that is not an original, a file that is not valid PO and a result\n"
     "that lint finds errors in (status 1).\n"},
    {"check", "DIR [DESCRIPTION]", "tell whether DIR's PO files and the dictionary agree",
     "Lists each difference on stdout; status 1 when there is one.\n"},
};

const TCommand* FindCommand(const std::string& name) {
    for (const TCommand& command : kCommands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

constexpr const char* kDescriptionNote =
    "DESCRIPTION is a window description (JSON); without one, the tool "
    "reads\n" LANGSWITCH_SOURCE_DIR
    "/res/Form9.json, the one of the source tree it was built from.\n";

std::string Help() {
    std::string text =
        "Usage: langswitch-dict COMMAND [DIR] [DESCRIPTION]\n"
        "Keeps the dictionary of a window description and the translators' PO files in step.\n"
        "\nCommands:\n";
    for (const TCommand& command : kCommands) {
        std::string left = std::string("  ") + command.name + " " + command.arguments;
        left.resize(std::max<size_t>(left.size() + 1, 28), ' ');
        text += left + command.summary + "\n";
    }
    text += std::string("\n") + kDescriptionNote +
            "\nOptions:\n"
            "  -h, --help                 print this help, or with a command its own, and exit\n"
            "  -v, --version              print the version and exit\n"
            "\n'langswitch-dict help COMMAND' or 'langswitch-dict COMMAND --help' tells more of\n"
            "one command. Exit status: 0 all well, 1 a finding that is an error, 2 bad usage or a\n"
            "file that cannot be read or written. See langswitch-dict(1).\n";
    return text;
}

std::string HelpOf(const TCommand& command) {
    std::string summary = command.summary;
    summary[0] = static_cast<char>(summary[0] - 'a' + 'A');  // each starts with a small letter
    return std::string("Usage: langswitch-dict ") + command.name + " " + command.arguments + "\n" +
           summary + ".\n\n" + command.help + "\n" + kDescriptionNote;
}

bool IsHelp(const std::string& arg) { return arg == "-h" || arg == "--help"; }

// Columns as wide as they show in a terminal: East Asian wide characters take two cells.
size_t Cells(const std::u16string& text) {
    size_t cells = 0;
    for (const char16_t c : text) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6);
        const bool low = c >= 0xDC00 && c <= 0xDFFF;  // the second half of a pair adds nothing
        cells += low ? 0 : wide ? 2 : 1;
    }
    return cells;
}

int Show(const TDescriptionFile& file) {
    std::vector<std::vector<std::u16string>> rows{{u"original"}};
    for (const auto& language : file.model.languages) {
        rows[0].push_back(language.code);
    }
    for (const auto& original : file.model.originals) {
        std::vector<std::u16string> row{original};
        for (const auto& language : file.model.languages) {
            const auto translation = language.TranslationOf(original);
            const std::u16string cell = translation ? *translation : u"-";
            row.push_back(cell);
        }
        rows.push_back(std::move(row));
    }
    std::vector<size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], Cells(row[i]));
        }
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string line = "|";
        for (size_t i = 0; i < rows[r].size(); ++i) {
            line +=
                " " + ToUtf8(rows[r][i]) + std::string(widths[i] - Cells(rows[r][i]), ' ') + " |";
        }
        std::cout << line << "\n";
        if (r == 0) {
            std::string rule = "|";
            for (const size_t width : widths) {
                rule += std::string(width + 2, '-') + "|";
            }
            std::cout << rule << "\n";
        }
    }
    return 0;
}

int Report(const std::vector<TFinding>& findings) {
    size_t errors = 0;
    for (const auto& finding : findings) {
        std::cout << Format(finding) << "\n";
        errors += finding.level == FindingLevel::Error ? 1 : 0;
    }
    std::cout << errors << " errors, " << findings.size() - errors << " warnings\n";
    return errors > 0 ? 1 : 0;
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
    if (const TCommand* about = FindCommand(command);
        about != nullptr && args.size() >= 2 && std::any_of(args.begin() + 1, args.end(), IsHelp)) {
        std::cout << HelpOf(*about);
        return 0;
    }
    const bool takesDir = command == "export" || command == "import" || command == "check";
    if (!takesDir && command != "show" && command != "lint") {
        throw std::invalid_argument(
            (command.starts_with('-') ? "unknown option \"" : "unknown command \"") + command +
            "\"");
    }
    const size_t first = takesDir ? 2 : 1;
    if (args.size() < first || args.size() > first + 1) {
        throw std::invalid_argument("wrong number of arguments for " + command);
    }
    const TDescriptionFile file = TDescriptionFile::Read(
        args.size() > first ? args[first] : LANGSWITCH_SOURCE_DIR "/res/Form9.json");
    if (command == "show") {
        return Show(file);
    }
    if (command == "lint") {
        return Report(Lint(file, file.model, MakeFitMeasure()));
    }
    const std::filesystem::path dir = args[1];
    if (command == "export") {
        const std::vector<TPoFile> files = ExportPo(file);
        const bool existed = std::filesystem::exists(dir);
        std::filesystem::create_directories(dir);
        try {
            // Every file is written before any is renamed: a failed export leaves the folder as
            // it was.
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
            if (!existed) {
                std::error_code ignored;
                std::filesystem::remove(dir, ignored);
            }
            throw;
        }
        return 0;
    }
    const std::vector<TPoCatalog> catalogs = ReadPoDirectory(dir.string());
    if (command == "check") {
        const auto differences = Differences(file, catalogs, (dir / "LINGUAS").string());
        if (differences.empty()) {
            return 0;
        }
        for (const auto& difference : differences) {
            std::cout << difference << "\n";
        }
        std::cerr << "langswitch-dict: " << dir.string() << " and " << file.path
                  << " say different things: run langswitch-dict export or import\n";
        return 1;
    }
    const TDictionaryModel merged = Merge(file, catalogs);
    const auto findings = Lint(file, merged, MakeFitMeasure());
    if (HasErrors(findings)) {
        Report(findings);
        std::cerr << "langswitch-dict: " << file.path << " left as it was: the imported "
                  << "dictionary has errors\n";
        return 1;
    }
    for (const auto& code : UnnamedLanguages(file.model, catalogs)) {
        std::cerr << "langswitch-dict: warning: " << (dir / "LINGUAS").string() << " does not name "
                  << PoLanguageOf(code) << ": its translations in " << file.path
                  << " stay as they are\n";
    }
    const std::string text = file.TextWith(merged.ToBlock());
    if (text != file.text) {
        TFileReplacement replacement;
        replacement.Stage(file.path, text, LinkTarget::Follow);
        replacement.Commit();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt's own notes (a missing XDG_RUNTIME_DIR, say) are not the tool's findings.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::cerr << "langswitch-dict: " << message.toStdString() << "\n";
        }
    });
    try {
        return Run(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "langswitch-dict: " << e.what() << "; " << kUsage << "\n";
        return 2;
    } catch (const UnreadableFileError& e) {
        std::cerr << "langswitch-dict: " << e.what() << "\n";
        return 2;
    } catch (const UnwritableFileError& e) {
        std::cerr << "langswitch-dict: " << e.what() << "\n";
        return 2;
    } catch (const FileError& e) {
        std::cerr << "langswitch-dict: " << e.what() << "\n";
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "langswitch-dict: " << e.path1().string() << ": " << e.code().message()
                  << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "langswitch-dict: " << e.what() << "\n";
        return 2;
    }
}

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
#include <functional>
#include <iostream>
#include <memory>

#include "dict/core/EndSignals.h"
#include "dict/core/Files.h"
#include "dict/core/Lint.h"
#include "dict/core/PoFiles.h"
#include "dict/core/Printable.h"
#include "dict/core/Table.h"
#include "dict/core/Transaction.h"
#include "dict/po/PoReader.h"
#include "dict/po/Sources.h"
#include "dict/po/Update.h"
#include "dict/qt/FitMeasure.h"
#include "i18n/LanguageTag.h"
#include "i18n/LocaleFolders.h"
#include "i18n/LocaleService.h"
#include "i18n/Messages.h"
#include "src/FormClasses.h"
#include "text/Strings.h"

namespace dict {

using platform::i18n::IsLanguageTag;
using platform::i18n::N_;
using platform::i18n::Tr;
using platform::i18n::TrCount;
using platform::i18n::TrFormat;

namespace {

constexpr const char* kUsage =
    N_("usage: langswitch-dict show|lint [DESCRIPTION...] | update|export|import|check DIR "
       "[DESCRIPTION...] (langswitch-dict --help says more)");

// Without a DESCRIPTION: the window's description where it lies in the source tree, from the
// folder the tool runs in. Never looked for anywhere else: a folder above or a shared one may be
// another user's.
constexpr const char* kDefaultDescription = "res/Form9.json";

// What a command is given: its folder (for the commands that take one) and the descriptions
// named on the command line.
struct TArguments {
    std::string dir;
    std::vector<std::string> descriptions;
};

int Show(const TArguments& args);
int LintCommand(const TArguments& args);
int Export(const TArguments& args);
int Import(const TArguments& args);
int Check(const TArguments& args);
int Update(const TArguments& args);

struct TCommand {
    const char* name;
    bool takesDir;
    const char* summary;
    const char* help;  // what it does, said after the summary
    int (*run)(const TArguments& args);
};

constexpr TCommand kCommands[] = {
    {"show", false, N_("print the dictionary as a table"),
     N_("One row per original, one column per language; \"-\" where a language has no entry.\n"),
     Show},
    {"lint", false, N_("check the dictionary the way the program reads it"),
     N_("Prints each finding with its place, then the count of errors and warnings. Errors: an\n"
        "original with \"=\", a line break, NUL or other control character inside a text (a\n"
        "bidirectional control or a line separator too), a repeated original or language code, a\n"
        "code that is no language tag, two entries with one translation, unpaired surrogates, an\n"
        "over-long text, a marked text that is not an original, a translation that does not fit\n"
        "its control. Warnings: missing or empty translations, codes that no locale names.\n"
        "Status 1 when there is an error.\n"),
     LintCommand},
    {"export", true, N_("write the dictionary as PO files into DIR"),
     N_("Writes DIR/langswitch.pot, DIR/CODE.po for each language and DIR/LINGUAS, all or none:\n"
        "every file is written aside before any replaces its old self, and when one cannot be\n"
        "put in place the ones before it get their old files back, so a failure leaves DIR as it\n"
        "was. A PO file keeps its header as its translators left it, but for the fields the\n"
        "tool owns (Project-Id-Version, POT-Creation-Date, Content-Type).\n"),
     Export},
    {"update", true, N_("bring DIR's template and PO files up to the window's sources"),
     N_("Writes DIR/langswitch.pot from the sources (the descriptions' marked texts, and the\n"
        "texts the code in DIR/POTFILES.in passes to sTextManualF, found with xgettext), with\n"
        "where each is used, and merges every PO file of DIR/LINGUAS with it (msgmerge\n"
        "--previous): a changed text comes back fuzzy with its earlier translation, a new one\n"
        "untranslated. Then run import. All files or none are written.\n"),
     Update},
    {"import", true, N_("read DIR's PO files back into the descriptions"),
     N_("Reads the languages that DIR/LINGUAS names and rewrites only the descriptions'\n"
        "dictionary, with the originals of DIR/langswitch.pot in its order. Fuzzy and\n"
        "untranslated messages are left out, as msgfmt leaves them out (the window shows their\n"
        "originals), and counted. Refuses, changing nothing, a plural message, a message with a\n"
        "context, an msgid that is not in the template, a file that is not valid PO and a\n"
        "result that lint finds errors in (status 1). The description is locked meanwhile: a\n"
        "second import waits for the first, and a change another program makes meanwhile is\n"
        "never overwritten (nothing is written, status 2).\n"),
     Import},
    {"check", true,
     N_("tell whether DIR is up to the window's sources and agrees with the dictionary"),
     N_("First, where DIR has a POTFILES.in, whether DIR/langswitch.pot holds the texts of the\n"
        "window's sources, as update would write them (where they are used aside); then lists\n"
        "each difference between the PO files and the dictionary on stdout. Says on stderr what\n"
        "to run; status 1 when the template is behind or there is a difference. A PO file in DIR\n"
        "that LINGUAS leaves out is named.\n"),
     Check},
};

std::string UsageOf(const TCommand& command) {
    return std::string(command.name) + (command.takesDir ? " DIR" : "") + " [DESCRIPTION...]";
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
    N_("DESCRIPTION is a window description (JSON). A program of several windows has one\n"
       "dictionary, which each of their descriptions with a translation component holds: name\n"
       "them all, the main window's first, or list them so in DIR/POTFILES.in, which the\n"
       "commands with a DIR read first, then those named. Without any, the tool reads\n"
       "res/Form9.json of the folder it runs in (the top of the source tree), and nothing else.\n");

std::string Help() {
    std::string text =
        Tr("Usage: langswitch-dict COMMAND [DIR] [DESCRIPTION...]\n"
           "Keeps the dictionary of a window description and the translators' PO files in step.\n"
           "\nCommands:\n");
    for (const TCommand& command : kCommands) {
        std::string left = "  " + UsageOf(command);
        left.resize(std::max<size_t>(left.size() + 1, 31), ' ');
        text += left + Tr(command.summary) + "\n";
    }
    // TRANSLATORS: keep the options and the column where their help starts.
    text += std::string("\n") + Tr(kDescriptionNote) +
            Tr("\nOptions:\n"
               "  -h, --help                 print this help, or with a command its own, and "
               "exit\n"
               "  -v, --version              print the version and exit\n"
               "\n'langswitch-dict help COMMAND' or 'langswitch-dict COMMAND --help' tells more "
               "of\none command. Exit status: 0 all well, 1 a finding that is an error, 2 bad "
               "usage, a\nfile that cannot be read or written, or output that cannot be written. "
               "See\nlangswitch-dict(1).\n");
    return text;
}

std::string HelpOf(const TCommand& command) {
    std::string summary = Tr(command.summary);
    if (summary[0] >= 'a' && summary[0] <= 'z') {  // a clause, said here as a sentence
        summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
    }
    return TrFormat("Usage: langswitch-dict %s\n", {UsageOf(command)}) + summary + ".\n\n" +
           Tr(command.help) + "\n" + Tr(kDescriptionNote);
}

bool IsHelp(const std::string& arg) { return arg == "-h" || arg == "--help"; }

// The description `text` of the file `path`; one of the program's windows refused with all
// that the build would refuse (a field of its class that no component fills, a handler it
// lacks), at the same line. The program's first description holds its dictionary; another may
// have no translation component, and is translated by the dictionary in force.
TDescriptionFile ProgramDescription(std::string path, std::string text, bool first) {
    return TDescriptionFile::Parse(std::move(path), std::move(text), ProgramFormClasses(),
                                   first ? TDictionaryUse::Required : TDictionaryUse::Optional);
}

// The descriptions that the PO folder `folder` (where the command has one) lists in its
// POTFILES.in, in its order, then those `args` names; without any, the default.
std::vector<TDescriptionName> DescriptionNames(const TArguments& args, const TFolder* folder) {
    std::vector<TDescriptionName> names;
    if (folder != nullptr) {
        const std::string top = FolderAbove(args.dir);
        for (const auto& name : ListedDescriptions(*folder)) {
            names.push_back({PathFrom(top, name), name});
        }
    }
    for (const auto& path : args.descriptions) {
        names.push_back({path, ""});
    }
    if (names.empty()) {
        names.push_back({kDefaultDescription, ""});
    }
    return names;
}

// The descriptions `names`, each file once (as a transaction takes them), read and parsed;
// listed ones beneath `top`, the top of the tree.
std::vector<TDescriptionFile> ReadProgramDescriptions(const std::vector<TDescriptionName>& names,
                                                      const TFolder& top) {
    std::vector<TDescriptionFile> files;
    files.reserve(names.size());
    for (const auto& name : Distinct(names)) {
        files.push_back(ProgramDescription(name.path, ReadDescription(name, top), files.empty()));
    }
    return files;
}

// Refuses the program whose descriptions `files` hold more than one dictionary: what one command
// says or writes of the dictionary would not be what every window translates by.
void RefuseDictionariesApart(const std::vector<TDescriptionFile>& files) {
    if (const auto apart = DictionariesApart(files); !apart.empty()) {
        throw FileError(apart.front().where, apart.front().message);
    }
}

int Show(const TArguments& args) {
    const TFolder here(".");
    const auto files = ReadProgramDescriptions(DescriptionNames(args, nullptr), here);
    RefuseDictionariesApart(files);
    std::cout << DictionaryTable(files.front().model);
    return 0;
}

int Report(const std::vector<TFinding>& findings) {
    size_t errors = 0;
    for (const auto& finding : findings) {
        std::cout << Printable(Format(finding)) << "\n";
        errors += finding.level == TFindingLevel::Error ? 1 : 0;
    }
    std::cout << TrCount("%s error", "%s errors", errors) << ", "
              << TrCount("%s warning", "%s warnings", findings.size() - errors) << "\n";
    return errors > 0 ? 1 : 0;
}

int LintCommand(const TArguments& args) {
    const TFolder here(".");
    const auto files = ReadProgramDescriptions(DescriptionNames(args, nullptr), here);
    std::vector<TFinding> findings = LintProgram(files, files.front().model, MakeFitMeasure());
    for (auto& finding : DictionariesApart(files)) {
        findings.push_back(std::move(finding));
    }
    return Report(findings);
}

// What the files of the PO folder hold now that an export keeps: the headers of the PO files of
// `file`'s languages and the template's date and messages. A link that leads nowhere or out of
// the folder is replaced, never read.
TPoFolderBefore PoFolderBefore(const TFolder& folder, const TDescriptionFile& file) {
    TPoFolderBefore before;
    const auto readable = [&folder](const std::string& name, const auto& read) {
        if (!folder.Has(name)) {
            return;
        }
        try {
            read();
        } catch (const UnreadableFileError&) {
            if (!folder.IsLink(name)) {
                throw;
            }
        }
    };
    readable(kTemplateName, [&] {
        const TPotTemplate pot = ReadPot(folder);
        before.potDate = pot.creationDate;
        before.potOriginals = pot.originals;
    });
    for (const auto& language : file.model.languages) {
        const std::string name = PoLanguageOf(language.code);
        if (!IsLanguageTag(name)) {
            continue;  // ExportPo says what is wrong with such a code
        }
        readable(name + ".po", [&] {
            const TPoCatalog catalog =
                ReadPoCatalog(folder.PathOf(name + ".po"), ReadPoFile(folder, name), name);
            before.headers.emplace_back(name, catalog.header);
        });
    }
    return before;
}

// The transaction of a command with the PO folder of `args`, on the descriptions it names.
std::unique_ptr<TTransaction> TransactionOf(const TArguments& args, TTransaction::TFolderUse use) {
    return std::make_unique<TTransaction>(
        args.dir, use, [&args](const TFolder& folder) { return DescriptionNames(args, &folder); });
}

// The descriptions as the transaction read them.
std::vector<TDescriptionFile> DescriptionsOf(const TTransaction& transaction) {
    std::vector<TDescriptionFile> files;
    files.reserve(transaction.Descriptions().size());
    for (const auto& description : transaction.Descriptions()) {
        files.push_back(
            ProgramDescription(description->Path(), description->Bytes(), files.empty()));
    }
    return files;
}

// Replaces the folder's files with `files`, all or none.
void WriteFolder(TTransaction& transaction, const std::vector<TPoFile>& files) {
    for (const auto& po : files) {
        transaction.ReplaceInFolder(po.name, po.text);
    }
    transaction.Commit();
}

int Export(const TArguments& args) {
    const auto transaction = TransactionOf(args, TTransaction::TFolderUse::MadeWhenMissing);
    const std::vector<TDescriptionFile> files = DescriptionsOf(*transaction);
    RefuseDictionariesApart(files);
    const TFolder& folder = transaction->Folder();
    WriteFolder(*transaction, ExportPo(files.front(), SourceTexts(folder, files),
                                       PoFolderBefore(folder, files.front())));
    return 0;
}

// "3 translated messages, 1 fuzzy translation, 0 untranslated messages", as msgfmt counts them.
std::string Statistics(const TPoCatalog& catalog) {
    // TRANSLATORS: the three counts, each translated with its plural form ("3 translated
    // messages", "1 fuzzy translation", "0 untranslated messages"), joined as a list is.
    return TrFormat(
        "%1$s, %2$s, %3$s",
        {TrCount("%s translated message", "%s translated messages", catalog.Translated()),
         TrCount("%s fuzzy translation", "%s fuzzy translations", catalog.Fuzzy()),
         TrCount("%s untranslated message", "%s untranslated messages", catalog.Untranslated())});
}

// Warns of each PO file in `dir` that LINGUAS leaves out: it is not read.
void WarnOfFilesLeftOut(const std::string& dir, const std::vector<TPoCatalog>& catalogs) {
    for (const auto& path : PoFilesLeftOut(dir, catalogs)) {
        std::cerr << "langswitch-dict: "
                  << Printable(TrFormat(
                         "warning: %s is left out: LINGUAS does not name its language", {path}))
                  << "\n";
    }
}

// Says how the template falls behind the window's sources, and what to run; false when it does
// not. Only a folder that lists the code's files (POTFILES.in) knows all of the sources: one
// written by export alone has no code to compare.
bool ReportTemplateLag(const TFolder& folder, const std::vector<TDescriptionFile>& files,
                       const TPotTemplate& pot, const std::string& dir) {
    if (!folder.Has(kSourceListName)) {
        return false;
    }
    const auto lag = TemplateLag(folder, files, pot.originals);
    if (!lag) {
        return false;
    }
    const std::string text = platform::text::ToUtf8(lag->text);
    std::string message;
    switch (lag->kind) {
        case TTemplateLag::TKind::Missing:
            // TRANSLATORS: %1$s is the template (po/langswitch.pot), %2$s a text of the window,
            // %3$s the PO folder.
            message = TrFormat(
                "%1$s lacks the window's text \"%2$s\": run langswitch-dict update "
                "%3$s, then import %3$s",
                {pot.path, text, dir});
            break;
        case TTemplateLag::TKind::Gone:
            message = TrFormat(
                "%1$s holds \"%2$s\", which the window's sources no longer use: "
                "run langswitch-dict update %3$s, then import %3$s",
                {pot.path, text, dir});
            break;
        case TTemplateLag::TKind::Reordered:
            message = TrFormat(
                "%1$s lists the window's texts in another order than its sources: "
                "run langswitch-dict update %2$s, then import %2$s",
                {pot.path, dir});
            break;
    }
    std::cerr << "langswitch-dict: " << Printable(message) << "\n";
    return true;
}

int Check(const TArguments& args) {
    const TFolder folder(args.dir);
    const TFolder top(folder, "..", FolderAbove(args.dir));
    const auto files = ReadProgramDescriptions(DescriptionNames(args, &folder), top);
    const TDescriptionFile& file = files.front();
    const TPotTemplate pot = ReadPot(folder);
    if (ReportTemplateLag(folder, files, pot, args.dir)) {
        return 1;
    }
    const std::vector<TPoCatalog> catalogs = ReadPoDirectory(folder, pot.originals);
    WarnOfFilesLeftOut(args.dir, catalogs);
    auto differences =
        Differences(file, catalogs, pot.originals,
                    (std::filesystem::path(args.dir) / "LINGUAS").string(), pot.path);
    for (const auto& apart : DictionariesApart(files)) {
        differences.push_back(apart.where + ": " + apart.message);
    }
    if (differences.empty()) {
        return 0;
    }
    for (const auto& difference : differences) {
        std::cout << Printable(difference) << "\n";
    }
    const std::string first = differences.front().substr(0, differences.front().find(": "));
    std::cerr << "langswitch-dict: "
              << Printable(
                     TrFormat("%s and %s say different things: run langswitch-dict import %s to "
                              "take the PO files into the description (or export, to write the "
                              "description's dictionary into them)",
                              {first, file.path, args.dir}))
              << "\n";
    return 1;
}

// Each finding about a translation that a PO file gave, placed at the translation's msgstr in
// that file: the line its translator changes.
void PlaceInPoFiles(std::vector<TFinding>& findings, const std::vector<TPoCatalog>& catalogs) {
    for (TFinding& finding : findings) {
        if (finding.code.empty()) {
            continue;
        }
        const std::string language = PoLanguageOf(finding.code);
        const std::string original = platform::text::ToUtf8(finding.original);
        for (const TPoCatalog& catalog : catalogs) {
            if (catalog.language != language) {
                continue;
            }
            for (const TPoMessage& message : catalog.messages) {
                if (message.msgid == original && message.line != 0) {
                    finding.where = catalog.path + ":" + std::to_string(message.line);
                }
            }
        }
    }
}

int Import(const TArguments& args) {
    const auto transaction = TransactionOf(args, TTransaction::TFolderUse::Existing);
    const std::vector<TDescriptionFile> files = DescriptionsOf(*transaction);
    const TDescriptionFile& file = files.front();
    const TPotTemplate pot = ReadPot(transaction->Folder());
    const std::vector<TPoCatalog> catalogs = ReadPoDirectory(transaction->Folder(), pot.originals);
    // The program's one dictionary, as the main window's description holds it, with the PO
    // files' translations; written into every description.
    const TDictionaryLines merged = Merge(file, catalogs, pot.originals);
    std::vector<TFinding> findings = LintProgram(files, merged, MakeFitMeasure());
    PlaceInPoFiles(findings, catalogs);
    if (HasErrors(findings)) {
        Report(findings);
        for (const auto& each : files) {
            std::cerr << "langswitch-dict: "
                      << Printable(TrFormat("%s left as it was: the imported dictionary has errors",
                                            {each.path}))
                      << "\n";
        }
        return 1;
    }
    WarnOfFilesLeftOut(args.dir, catalogs);
    for (const auto& catalog : catalogs) {
        if (catalog.Fuzzy() + catalog.Untranslated() > 0) {
            std::cerr << "langswitch-dict: "
                      << Printable(TrFormat("%s: %s; the window shows the English original of each "
                                            "one left out",
                                            {catalog.path, Statistics(catalog)}))
                      << "\n";
        }
    }
    const std::string linguas = (std::filesystem::path(args.dir) / "LINGUAS").string();
    for (const auto& code : UnnamedLanguages(file.model, catalogs)) {
        std::cerr << "langswitch-dict: "
                  << Printable(
                         TrFormat("warning: %s does not name %s: its translations in %s stay as "
                                  "they are",
                                  {linguas, PoLanguageOf(code), file.path}))
                  << "\n";
    }
    for (const auto& each : files) {
        if (HoldsAnotherDictionary(each, file)) {
            // TRANSLATORS: %1$s is the place of the dictionary (file:line:column), %2$s its
            // translation component, %3$s the main window's description.
            std::cerr << "langswitch-dict: "
                      << Printable(TrFormat("warning: %1$s: the dictionary of %2$s was not the "
                                            "one of %3$s; it now holds that one",
                                            {each.Place(each.binWhere), each.langName, file.path}))
                      << "\n";
        }
    }
    const platform::compiler::TBlockTexts block = merged.ToBlock();
    bool changed = false;
    for (size_t i = 0; i < files.size(); ++i) {
        if (const std::string text = files[i].TextWith(block); text != files[i].text) {
            transaction->ReplaceDescription(i, text);
            changed = true;
        }
    }
    if (changed) {
        transaction->Commit();
    }
    return 0;
}

int Update(const TArguments& args) {
    const auto transaction = TransactionOf(args, TTransaction::TFolderUse::Existing);
    WriteFolder(*transaction, UpdatedFiles(transaction->Folder(), DescriptionsOf(*transaction)));
    return 0;
}

// "help", "help COMMAND" (or the options for help): their answer.
int RunHelp(const std::vector<std::string>& args) {
    if (args.size() == 1) {
        std::cout << Help();
        return 0;
    }
    const TCommand* about = args.size() == 2 ? FindCommand(args[1]) : nullptr;
    if (about == nullptr) {
        throw std::invalid_argument(args.size() == 2 ? TrFormat("no command \"%s\"", {args[1]})
                                                     : std::string(Tr("help takes one command")));
    }
    std::cout << HelpOf(*about);
    return 0;
}

// Where in the arguments `command`'s description is, when it is given: after the command and
// its folder.
size_t DescriptionAt(const TCommand& command) { return command.takesDir ? 2 : 1; }

// The folder and the description `command` was given; refused when one is empty, or when there
// are more or fewer arguments than the command takes.
TArguments ArgumentsOf(const TCommand& command, const std::vector<std::string>& args) {
    const size_t first = DescriptionAt(command);
    if (args.size() < first) {
        throw std::invalid_argument(TrFormat("wrong number of arguments for %s", {args[0]}));
    }
    // "po", "po/" and "./po" name one folder.
    TArguments given{command.takesDir && !args[1].empty() ? FolderName(args[1]) : "",
                     {args.begin() + static_cast<std::ptrdiff_t>(first), args.end()}};
    if (command.takesDir && given.dir.empty()) {
        throw std::invalid_argument(Tr("DIR is empty"));
    }
    if (std::ranges::any_of(given.descriptions, &std::string::empty)) {
        throw std::invalid_argument(Tr("DESCRIPTION is empty"));
    }
    return given;
}

// Runs `command` on the description it was given or, without one, on the default, which a
// failure to read then names as the tool's choice.
int RunCommand(const TCommand& command, const TArguments& given, bool descriptionGiven) {
    if (descriptionGiven) {
        return command.run(given);
    }
    try {
        return command.run(given);
    } catch (const UnreadableFileError& e) {
        if (e.Where() != kDefaultDescription) {
            throw;
        }
        throw UnreadableFileError(
            e.Where(), e.Reason() + " " +
                           Tr("(without a DESCRIPTION, the tool reads res/Form9.json of the "
                              "folder it runs in)"));
    }
}

int Run(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        throw std::invalid_argument(Tr("no command"));
    }
    const std::string& command = args[0];
    if (IsHelp(command) || command == "help") {
        return RunHelp(args);
    }
    if (command == "-v" || command == "--version") {
        if (args.size() != 1) {
            throw std::invalid_argument(TrFormat("%s takes no arguments", {command}));
        }
        std::cout << "langswitch-dict " LANGSWITCH_VERSION "\n";
        return 0;
    }
    const TCommand* found = FindCommand(command);
    if (found == nullptr) {
        throw std::invalid_argument(command.starts_with('-')
                                        ? TrFormat("unknown option \"%s\"", {command})
                                        : TrFormat("unknown command \"%s\"", {command}));
    }
    if (std::any_of(args.begin() + 1, args.end(), IsHelp)) {
        std::cout << HelpOf(*found);
        return 0;
    }
    const TArguments given = ArgumentsOf(*found, args);
    return RunCommand(*found, given, args.size() > DescriptionAt(*found));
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

// The tool as main runs it: the command's status, every error one line on stderr.
int Main(int argc, char** argv) {
    CleanUpOnEndSignals();
    // Its messages speak the user's language where they have it, as the window does.
    platform::i18n::UseMessageCatalog("langswitch", platform::i18n::LocaleFolderOfThisProgram(),
                                      platform::i18n::TPlatformServices::Current().LocaleService());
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
        // TRANSLATORS: %1$s says what is wrong with the command line ("unknown command \"x\""),
        // %2$s is the usage line; join them as your language joins two clauses.
        say(TrFormat("%1$s; %2$s", {e.what(), Tr(kUsage)}));
    } catch (const UnreadableFileError& e) {
        say(e.what());
    } catch (const UnwritableFileError& e) {
        say(e.what());
    } catch (const ToolError& e) {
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
        say(TrFormat("cannot write the output: %s",
                     {errno != 0 ? std::strerror(errno) : Tr("write error")}));
        return 2;
    }
    return status;
}

}  // namespace
}  // namespace dict

int main(int argc, char** argv) { return dict::Main(argc, argv); }

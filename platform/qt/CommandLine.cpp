#include "qt/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <QStyleFactory>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "i18n/Messages.h"
#include "qt/StartFiles.h"
#include "text/Strings.h"

namespace platform::qt {

using app::TInvocation;
using app::TProgram;
using i18n::N_;
using i18n::Tr;
using i18n::TrFormat;

namespace {

struct TQtOption {
    const char* name;
    const char* value;  // nullptr for an option that takes none
    const char* help;
    const char* file{nullptr};  // what the file it names is, for one that names a file Qt reads
};

// Qt's standard options that QGuiApplication and QApplication read from the command line
// themselves; the parser only has to know them to tell them from wrong ones.
constexpr std::array kQtOptions{
    TQtOption{"platform", "NAME[:OPTIONS]", N_("the display platform: wayland, xcb (X11), ...")},
    TQtOption{"display", "DISPLAY", N_("the X display to use, instead of $DISPLAY")},
    TQtOption{"geometry", "GEOMETRY", N_("the main window's size and place (X11), as WxH+X+Y")},
    TQtOption{"qwindowgeometry", "GEOMETRY", N_("the same on every platform")},
    TQtOption{"style", "STYLE", N_("the widget style, such as Fusion")},
    TQtOption{"stylesheet", "FILE", N_("a Qt style sheet for the window"), N_("a style sheet")},
    TQtOption{"platformtheme", "THEME", N_("the platform theme plugin")},
    TQtOption{"platformpluginpath", "PATH", N_("where to look for platform plugins")},
    TQtOption{"plugin", "PLUGIN", N_("an input plugin to load")},
    TQtOption{"qwindowicon", "ICON", N_("the window icon"), N_("an icon")},
    TQtOption{"qwindowtitle", "TITLE", N_("the window title")},
    TQtOption{"session", "SESSION", N_("the session to restore")},
    TQtOption{"qmljsdebugger", "PORT", N_("QML debugging (no use here)")},
    TQtOption{"reverse", nullptr, N_("lay the window out right to left")},
    TQtOption{"widgetcount", nullptr, N_("report widgets left undestroyed at the end")},
};

QString Of(const char* text) { return QString::fromUtf8(text); }

std::string HelpText(const TProgram& program) {
    std::string text = TrFormat("Usage: %s [OPTION]...\n", {program.name});
    if (!program.summary.empty()) {
        text += std::string(Tr(program.summary.c_str())) + "\n";
    }
    // TRANSLATORS: keep the options and the column where their help starts.
    text +=
        Tr("\nOptions:\n"
           "  -h, --help                print this help and exit\n"
           "  -v, --version             print the version and exit\n"
           "      --styles              print the widget styles that -style takes here, and "
           "exit\n"
           "\nQt's standard options work as in every Qt program, among them:\n");
    for (const TQtOption& option : kQtOptions) {
        std::string left = "  -" + std::string(option.name);
        if (option.value != nullptr) {
            left += " " + std::string(option.value);
        }
        left.resize(std::max<size_t>(left.size() + 1, 28), ' ');
        text += left + Tr(option.help) + "\n";
    }
    text += TrFormat(
        "\nThe window and these messages start in the first language of LANGUAGE, "
        "LC_ALL,\nLC_MESSAGES or LANG that they have. DISPLAY, WAYLAND_DISPLAY and "
        "QT_QPA_PLATFORM\nchoose the display. See %s(1).\n",
        {program.name});
    return text;
}

// Throws std::runtime_error for a file, named by `option` for Qt to read as `what`, that is not a
// regular file of at most kMaxOptionFileBytes.
void CheckOptionFile(const std::string& path, const std::string& option, const char* what) {
    if (const std::string why = FileRefusal(path, what, kMaxOptionFileBytes, false); !why.empty()) {
        // TRANSLATORS: a file, the option that named it, and what is wrong with it.
        throw std::runtime_error(
            TrFormat("cannot open the window: %s (-%s) %s", {path, option, why}));
    }
}

// A refusal of the command line: `line`, a whole message that names what is wrong and gives the
// usage, so that a translator words the two as one sentence.
app::TCommandLineAnswer Refused(const TInvocation& invocation, const std::string& line) {
    return {2, invocation.name + ": " + line + "\n"};
}

// The argument that gave the option `name` (without dashes or a value), as it was typed.
std::string AsTyped(const TInvocation& invocation, const QString& name) {
    for (const std::string& argument : invocation.arguments) {
        const QString typed = QString::fromLocal8Bit(argument);
        QString bare = typed;
        while (bare.startsWith(u'-')) {
            bare.remove(0, 1);
        }
        if (typed.startsWith(u'-') && bare.section(u'=', 0, 0) == name) {
            return argument;
        }
    }
    return "-" + name.toStdString();
}

}  // namespace

std::variant<TQtCommandLine, app::TCommandLineAnswer> ReadCommandLine(const TInvocation& invocation,
                                                                      const TProgram& program) {
    if (invocation.arguments.empty()) {
        return TQtCommandLine{};  // as a desktop starts it: the parser's cost stays out of the
                                  // start-up
    }
    QCommandLineParser parser;
    // Qt's options are words after one dash (-platform), so a word is never a cluster of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, {});
    const QCommandLineOption version({"v", "version"}, {});
    const QCommandLineOption styles("styles", {});
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(styles);
    for (const TQtOption& option : kQtOptions) {
        parser.addOption(option.value != nullptr
                             ? QCommandLineOption(Of(option.name), {}, Of(option.value))
                             : QCommandLineOption(Of(option.name)));
    }
    QStringList arguments{QString::fromStdString(invocation.name)};
    for (const std::string& argument : invocation.arguments) {
        arguments << QString::fromLocal8Bit(argument);
    }
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            // TRANSLATORS: %1$s is the option as typed, %2$s the program's name.
            return Refused(invocation,
                           TrFormat("unknown option \"%1$s\"; usage: %2$s [OPTION]... "
                                    "(%2$s --help lists them)",
                                    {AsTyped(invocation, unknown.first()), invocation.name}));
        }
        // The one other failure: an option that takes a value was given none, which can only
        // be the last argument.
        // TRANSLATORS: %1$s is the option as typed, %2$s the program's name.
        return Refused(invocation, TrFormat("the option \"%1$s\" needs a value; usage: %2$s "
                                            "[OPTION]... (%2$s --help lists them)",
                                            {invocation.arguments.back(), invocation.name}));
    }
    if (parser.isSet(help)) {
        return app::TCommandLineAnswer{0, HelpText(program)};
    }
    if (parser.isSet(version)) {
        return app::TCommandLineAnswer{0, program.name + " " + program.version + "\n"};
    }
    if (parser.isSet(styles)) {
        std::string keys;
        for (const QString& key : QStyleFactory::keys()) {
            keys += key.toStdString() + "\n";
        }
        return app::TCommandLineAnswer{0, keys};
    }
    if (const QStringList rest = parser.positionalArguments(); !rest.isEmpty()) {
        // TRANSLATORS: %1$s is the argument as typed, %2$s the program's name.
        return Refused(invocation, TrFormat("unexpected argument \"%1$s\"; usage: %2$s [OPTION]... "
                                            "(%2$s --help lists them)",
                                            {rest.first().toStdString(), invocation.name}));
    }
    TQtCommandLine read{
        parser.value("platform").toStdString(), parser.value("display").toStdString(), {}};
    // Qt reads its options from argv itself, and only as "-name value": each is handed on so,
    // however it was typed, and given twice it is handed on twice (Qt takes the last).
    for (const TQtOption& option : kQtOptions) {
        if (!parser.isSet(Of(option.name))) {
            continue;
        }
        if (option.value == nullptr) {
            read.qtArguments.push_back("-" + std::string(option.name));
            continue;
        }
        for (const QString& value : parser.values(Of(option.name))) {
            read.qtArguments.push_back("-" + std::string(option.name));
            read.qtArguments.push_back(value.toLocal8Bit().toStdString());
            if (option.file != nullptr) {
                CheckOptionFile(read.qtArguments.back(), option.name, option.file);
            }
        }
    }
    return read;
}

}  // namespace platform::qt

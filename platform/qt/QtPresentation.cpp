#include "qt/QtPresentation.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "i18n/Messages.h"
#include "qt/DisplayCheck.h"
#include "qt/ErrorReport.h"
#include "qt/QtMessages.h"
#include "qt/StartFiles.h"

namespace platform::qt {

namespace {

// The program's icon, handed to Qt as the pixels it is.
QIcon IconOf(const app::TProgram& program) {
    QIcon icon;
    for (const app::TIconImage& image : program.icon) {
        icon.addPixmap(QPixmap::fromImage(QImage(image.pixels, image.size, image.size,
                                                 qsizetype{4} * image.size,
                                                 QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
}

// Calls `drawn` once, in the loop's turn after the first paint of the object it filters: when
// the window's first drawing (fontconfig's first reading of the fonts among it) is over.
class TFirstDrawing : public QObject {
public:
    TFirstDrawing(QObject* window, std::function<void()> drawn)
        : QObject(window), m_drawn(std::move(drawn)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_drawn) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(m_drawn, {}));
        }
        return false;
    }

private:
    std::function<void()> m_drawn;
};

// Qt draws nothing on a screen of fewer colours (8-bit X screens): one line, not a window of
// painter warnings.
void CheckScreenDepth() {
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen != nullptr && screen->depth() < kLeastScreenDepth) {
        throw std::runtime_error(
            i18n::TrFormat("cannot open the window: the screen has %s-bit colour, and the window "
                           "needs %s bits or more",
                           {std::to_string(screen->depth()), std::to_string(kLeastScreenDepth)}));
    }
}

}  // namespace

TEventLoopApplication::TEventLoopApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TEventLoopApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportHandlerError(e, activeWindow());
    }
    return false;
}

TQtPresentation::TQtPresentation(const app::TInvocation& invocation, const app::TProgram& program,
                                 const TQtCommandLine& commandLine,
                                 std::unique_ptr<TStartupGuard> guard,
                                 std::unique_ptr<TEndSignals> endSignals)
    : m_guard(std::move(guard)),
      m_endSignals(std::move(endSignals)),
      m_arguments(1, invocation.path.empty() ? invocation.name : invocation.path) {
    CheckTheStartCanGoOn(invocation, commandLine);
    KeepQtsArguments(commandLine);
    StartQt(invocation, program, commandLine);
    CheckScreenDepth();
    // The main window's close ends the loop, not the last window (an error box may outlive it).
    QApplication::setQuitOnLastWindowClosed(false);
    // So that a Wayland compositor and a task bar match the window with its desktop entry, and
    // so its installed icon. Under X the window carries its own icon too: the program's pixels,
    // with no theme lookup and no image decoder at start-up, given to the main window when it
    // is shown.
    QGuiApplication::setDesktopFileName(QString::fromStdString(program.desktopId));
    m_icon = IconOf(program);
    m_windows = std::make_unique<TFormWindows>(m_icon, [] { QCoreApplication::quit(); });
    EndOnEndSignals();
}

// What would keep Qt from starting, or from ending well, said as one line before it starts.
void TQtPresentation::CheckTheStartCanGoOn(const app::TInvocation& invocation,
                                           const TQtCommandLine& commandLine) const {
    if (const std::string shortage = DescriptorShortage(); !shortage.empty()) {
        throw std::runtime_error(shortage);
    }
    m_endSignals->CheckMade();
    if (const std::string refusal = EnvironmentFileRefusal(); !refusal.empty()) {
        throw std::runtime_error(refusal);
    }
    if (const std::string reason = MissingDisplayReason(invocation, commandLine); !reason.empty()) {
        throw std::runtime_error(reason);
    }
}

// Qt reads its own options (-platform, -style, ...) from these.
void TQtPresentation::KeepQtsArguments(const TQtCommandLine& commandLine) {
    m_arguments.insert(m_arguments.end(), commandLine.qtArguments.begin(),
                       commandLine.qtArguments.end());
    for (std::string& argument : m_arguments) {
        m_argv.push_back(argument.data());
    }
    m_argv.push_back(nullptr);
    m_argc = static_cast<int>(m_arguments.size());
}

// Qt's application, made within a deadline for the display's answer and with Qt's start-up
// messages turned into ours; then Qt's messages of the run go to ours too.
void TQtPresentation::StartQt(const app::TInvocation& invocation, const app::TProgram& program,
                              const TQtCommandLine& commandLine) {
    QCoreApplication::setApplicationName(QString::fromStdString(program.name));
    QCoreApplication::setApplicationVersion(QString::fromStdString(program.version));
    const std::string x11Display = X11Display(commandLine);
    const std::string wayland = EnvironmentValue("WAYLAND_DISPLAY");
    const std::string display = wayland.empty() ? x11Display : wayland;
    {
        const TDisplayAnswerDeadline deadline(
            invocation.name, display,
            wayland.empty() ? TDisplayKind::kX11 : TDisplayKind::kWayland);
        const TStartupMessages messages(invocation.name);
        try {
            m_app = std::make_unique<TEventLoopApplication>(m_argc, m_argv.data());
        } catch (const std::bad_alloc&) {
            TStartupGuard::OutOfMemory();  // Qt's containers throw it; nothing may unwind
        }
    }
    // Qt set the message locale from the environment again.
    i18n::KeepMessageLanguage();
    // The deadline took the alarm that an end signal meanwhile had set.
    TEndSignals::RearmGrace();
    const bool x11 = QGuiApplication::platformName() == "xcb";
    InstallRunMessages(invocation.name, x11 ? x11Display : display);
}

void TQtPresentation::EndOnEndSignals() {
    m_endSignals->Connect([this] {
        // As the window's close: the loop quits and the window is released.
        if (m_windows->Main() != nullptr && m_windows->Main()->Window()->isVisible()) {
            m_windows->Main()->Window()->close();
        } else {
            QCoreApplication::quit();
        }
    });
}

TQtPresentation::~TQtPresentation() {
    m_windows.reset();
    m_endSignals.reset();
    m_icon = QIcon();  // its pixmaps go before the application
    m_app.reset();
}

void TQtPresentation::ShowMainForm(forms::TForm& form) {
    TFormView* main = nullptr;
    try {
        main = &m_windows->MakeMain(form);
    } catch (const std::bad_alloc&) {
        TStartupGuard::OutOfMemory();
    }
    // A signal that came while the program started ends it before there is a window to see.
    if (TEndSignals::Pending()) {
        m_guard.reset();
        return;
    }
    // On the application only after the first drawing, for the windows that are not forms' (an
    // error box): set before, Qt would send it at the main window's creation and again.
    m_windows->GiveIcon(*main);
    // Start-up lasts until the window is drawn.
    new TFirstDrawing(main->Window(), [this] {
        m_guard.reset();
        QApplication::setWindowIcon(m_icon);
    });
    main->Show();
}

int TQtPresentation::RunEventLoop() { return QApplication::exec(); }

app::TStartup CreatePresentation(const app::TInvocation& invocation, const app::TProgram& program) {
    // From the start of main: memory that runs out and end signals are caught while the
    // command line is read too.
    auto guard = std::make_unique<TStartupGuard>(invocation.name);
    auto endSignals = std::make_unique<TEndSignals>();
    auto commandLine = ReadCommandLine(invocation, program);
    if (auto* answer = std::get_if<app::TCommandLineAnswer>(&commandLine)) {
        return std::move(*answer);
    }
    return std::make_unique<TQtPresentation>(invocation, program,
                                             std::get<TQtCommandLine>(commandLine),
                                             std::move(guard), std::move(endSignals));
}

}  // namespace platform::qt

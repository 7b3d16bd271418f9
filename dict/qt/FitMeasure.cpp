#include "dict/qt/FitMeasure.h"

#include <QApplication>
#include <QFontMetrics>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "dict/core/Files.h"
#include "qt/PresenterKinds.h"
#include "qt/QtTexts.h"

namespace dict {

namespace qt = platform::qt;

namespace {

// fontconfig reads the file that FONTCONFIG_FILE names when the first text is measured: one that
// is a FIFO or a device would hold the tool, or fill its memory.
void CheckFontconfigFile() {
    const char* file = std::getenv("FONTCONFIG_FILE");
    if (file == nullptr || *file == '\0') {
        return;
    }
    constexpr TFileKind kConfiguration{"a fontconfig configuration (FONTCONFIG_FILE)",
                                       size_t{1} << 20};
    try {
        ReadRegularFile(file, kConfiguration);
    } catch (const UnreadableFileError& e) {
        if (e.Reason().starts_with("cannot be read")) {
            return;  // a name fontconfig looks for in its own folders, or none: its business
        }
        throw UnreadableFileError(e.Where(), e.Reason() + ", so no text can be measured");
    }
}

// Ends the tool with one line when what it guards takes longer than `seconds`: a font
// configuration that includes a FIFO, or one so large that reading it would never end.
class TWatchdog {
public:
    explicit TWatchdog(int seconds)
        : m_thread([this, seconds] {
              std::unique_lock lock(m_mutex);
              if (!m_done.wait_for(lock, std::chrono::seconds(seconds),
                                   [this] { return m_over; })) {
                  const std::string line =
                      "langswitch-dict: reading the fonts took more than " +
                      std::to_string(seconds) +
                      " s (see fontconfig's configuration: FONTCONFIG_FILE, FONTCONFIG_PATH), "
                      "so the texts cannot be measured; nothing was written\n";
                  std::fwrite(line.data(), 1, line.size(), stderr);
                  std::_Exit(2);
              }
          }) {}
    TWatchdog(const TWatchdog&) = delete;
    TWatchdog& operator=(const TWatchdog&) = delete;
    ~TWatchdog() {
        {
            const std::lock_guard lock(m_mutex);
            m_over = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_over{false};
    std::thread m_thread;
};

}  // namespace

TFitMeasure MakeFitMeasure() {
    if (QApplication::instance() == nullptr) {
        CheckFontconfigFile();
        // Measuring needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "langswitch-dict";
        static char* argv[] = {name, nullptr};
        const TWatchdog watchdog(kFontSetUpSeconds);
        static auto* app = new QApplication(argc, argv);
        (void)app;
        // The fonts are read at the first measure: here, while the watchdog looks on.
        (void)QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("x"));
    }
    // Each kind's presenter says how its widget shows a text: the tool knows no kind.
    return [](const TControlText& control, const std::u16string& text) -> std::optional<TFit> {
        const qt::TPresenterKind& kind = qt::TPresenterKinds::Current().Find(control.className);
        if (kind.measure == nullptr || control.control == nullptr) {
            return std::nullopt;
        }
        const qt::TTextFit fit = kind.measure(*control.control, qt::ToQString(text));
        return TFit{fit.width, fit.room};
    };
}

}  // namespace dict

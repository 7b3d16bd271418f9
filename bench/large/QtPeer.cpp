// The generated window done the way a Qt program does it: a Designer form that uic turns into
// setupUi and retranslateUi (string literals, translated on every LanguageChange), and
// QTranslator .qm files compiled by lrelease, all at build time. See PeerRun.h for the
// arguments.
#include <QApplication>
#include <QTranslator>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "LargeWindow.h"
#include "PeerRun.h"
#include "UiForms.h"
#include "text/Strings.h"

int main(int argc, char** argv) {
    std::map<std::string, std::unique_ptr<QTranslator>> translators;
    std::unique_ptr<QWidget> window;
    QTranslator* current = nullptr;
    int labelCount = 0;
    int entryCount = 0;
    return RunPeer(argc, argv, [&](int labels, int entries) {
        labelCount = labels;
        entryCount = entries;
        TPeer peer;
        peer.load = [&] {
            const QString dir =
                QString(LANGSWITCH_QM_DIR) + "/" + QString::number(entryCount) + "/large_";
            for (const auto language : kLargeLanguages) {
                const std::string code = platform::text::ToUtf8(language);
                auto translator = std::make_unique<QTranslator>();
                if (!translator->load(dir + QString::fromStdString(code) + ".qm")) {
                    std::fprintf(stderr, "qt_peer: no .qm file for %d entries\n", entryCount);
                    std::exit(1);
                }
                translators[code] = std::move(translator);
            }
        };
        peer.window = [&]() -> QWidget* {
            for (const TUiForm& form : kUiForms) {
                if (form.labels == labelCount && form.entries == entryCount) {
                    window.reset(form.make());
                    return window.get();
                }
            }
            std::fprintf(stderr, "qt_peer: no form of %d labels and %d entries\n", labelCount,
                         entryCount);
            std::exit(1);
        };
        peer.switchTo = [&](const std::string& language) {
            if (current != nullptr) {
                QCoreApplication::removeTranslator(current);
            }
            current = translators.at(language).get();
            QCoreApplication::installTranslator(current);
        };
        peer.release = [&] {
            window.reset();
            translators.clear();
        };
        return peer;
    });
}

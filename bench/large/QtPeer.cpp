// The generated window done the way a Qt program does it: QTranslator .qm files compiled by
// lrelease at build time, and a retranslateUi on LanguageChange. See PeerRun.h for the arguments.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTranslator>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "LargeWindow.h"
#include "PeerRun.h"
#include "text/Strings.h"

namespace {

class TLargeWindow : public QWidget {
public:
    TLargeWindow(int labels, int entries) {
        setWindowTitle("LargeForm");
        setFixedSize(1000, 800);
        for (int i = 0; i < labels; ++i) {
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            label->setGeometry(i % 10 * 100, i / 10 % 40 * 20, 96, 18);
            m_labels.push_back(label);
            m_sources.push_back(ToUtf8(LargeOriginal(LargeEntryOfLabel(i, labels, entries))));
        }
        retranslateUi();
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            retranslateUi();
        }
        QWidget::changeEvent(event);
    }

private:
    void retranslateUi() {
        for (size_t i = 0; i < m_labels.size(); ++i) {
            m_labels[i]->setText(QCoreApplication::translate("LargeWindow", m_sources[i].c_str()));
        }
    }

    std::vector<QLabel*> m_labels;
    std::vector<std::string> m_sources;
};

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::unique_ptr<QTranslator>> translators;
    std::unique_ptr<TLargeWindow> window;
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
                const std::string code = ToUtf8(language);
                auto translator = std::make_unique<QTranslator>();
                if (!translator->load(dir + QString::fromStdString(code) + ".qm")) {
                    std::fprintf(stderr, "qt_peer: no .qm file for %d entries\n", entryCount);
                    std::exit(1);
                }
                translators[code] = std::move(translator);
            }
        };
        peer.window = [&]() -> QWidget* {
            window = std::make_unique<TLargeWindow>(labelCount, entryCount);
            return window.get();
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

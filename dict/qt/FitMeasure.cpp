#include "dict/qt/FitMeasure.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <memory>

#include "qt/QtTexts.h"

FitMeasure MakeFitMeasure() {
    if (QApplication::instance() == nullptr) {
        // Measuring needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "langswitch-dict";
        static char* argv[] = {name, nullptr};
        static auto* app = new QApplication(argc, argv);
        (void)app;
    }
    return [](const TControlText& control, const std::u16string& text) {
        const QString shown = ToQString(text);
        if (control.className == "TButton") {
            QPushButton button;
            button.resize(control.width, control.height);
            QStyleOptionButton option;
            option.initFrom(&button);
            option.text = shown;
            const QRect room =
                button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
            return TFit{QFontMetrics(button.font()).horizontalAdvance(shown), room.width()};
        }
        QLabel label;
        label.resize(control.width, control.height);
        return TFit{QFontMetrics(label.font()).horizontalAdvance(shown),
                    label.contentsRect().width()};
    };
}

// The main window as a Qt Widgets program writes it with no translation at all: the same nine
// controls at the same places, the labels and buttons as QLabel and QPushButton, the two text
// objects as read-only QLineEdit, every text in English whatever the locale. The other peer of
// the shipped window's start-up (bench/side-by-side); BareWindow shows the German texts.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("QtUi");
    window.setFixedSize(302, 236);
    const auto label = [&window](const char* text, int x, int y, int width, int height) {
        auto* widget = new QLabel(QString::fromUtf8(text), &window);
        widget->setTextFormat(Qt::PlainText);
        widget->setGeometry(x, y, width, height);
    };
    const auto button = [&window](const char* text, int x, int y, int width) {
        auto* widget = new QPushButton(QString::fromUtf8(text), &window);
        widget->setGeometry(x, y, width, 22);
    };
    const auto text = [&window](const char* shown, int x, int y, int width, int height) {
        auto* widget = new QLineEdit(QString::fromUtf8(shown), &window);
        widget->setReadOnly(true);
        widget->setFrame(false);
        widget->setGeometry(x, y, width, height);
    };
    label("This text will be translated", 8, 72, 249, 17);
    button("en", 8, 192, 41);
    button("de", 56, 192, 41);
    button("fr", 104, 192, 41);
    text("This text is translated manual", 8, 104, 249, 25);
    button("Close", 8, 32, 80);
    label("Switch Language", 8, 168, 249, 17);
    button("zn", 152, 192, 41);
    text("This text can't be translated", 8, 128, 249, 25);
    window.show();
    return QApplication::exec();
}

// The main window as a plain Qt Widgets program writes it: the same nine controls at the same
// places, showing the German texts that langswitch shows under LANG=de_DE.UTF-8. The baseline
// for what start-up costs with nothing of the framework in it (bench/startup, bench/side-by-side).
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare");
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
    label("Dieser Text wird übersetzt", 8, 72, 249, 17);
    button("en", 8, 192, 41);
    button("de", 56, 192, 41);
    button("fr", 104, 192, 41);
    label("Dieser Text wird manuell übersetzt", 8, 104, 249, 25);
    button("Schließen", 8, 32, 80);
    label("Sprache umschalten", 8, 168, 249, 17);
    button("zn", 152, 192, 41);
    label("This text can't be translated", 8, 128, 249, 25);
    window.show();
    return QApplication::exec();
}

// An empty Qt window with the main window's client size: what start-up costs with nothing of
// ours in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare");
    window.setFixedSize(302, 236);
    window.show();
    return QApplication::exec();
}

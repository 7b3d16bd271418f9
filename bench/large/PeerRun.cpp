#include "PeerRun.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Not inlined, so that callgrind can toggle collection on them by name.
[[gnu::noinline]] void BenchLoad(const TPeer& peer) { peer.load(); }

[[gnu::noinline]] void BenchSwitch(const TPeer& peer, const std::string& language, QWidget* shown) {
    peer.switchTo(language);
    // Qt posts LanguageChange to the windows; a switch is done when they have handled it. Only
    // those: the repaint below is the one paint of either side.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    if (shown != nullptr) {
        shown->repaint();  // paints and flushes to the display before it returns
    }
}

int RunPeer(int argc, char** argv, const std::function<TPeer(int labels, int entries)>& make) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s LABELS ENTRIES load|hidden|shown|startup [REPEATS]\n",
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const int labels = std::stoi(argv[1]);
    const int entries = std::stoi(argv[2]);
    const std::string mode = argv[3];
    const int repeats = argc > 4 ? std::stoi(argv[4]) : 30;
    const TPeer peer = make(labels, entries);

    BenchLoad(peer);
    if (mode == "load") {
        peer.release();
        return 0;
    }
    QWidget* window = peer.window();
    if (mode == "startup") {
        window->show();
        const int status = QApplication::exec();
        peer.release();
        return status;
    }
    QWidget* shown = nullptr;
    if (mode == "shown") {
        window->show();
        while (!window->isVisible() || window->windowHandle() == nullptr ||
               !window->windowHandle()->isExposed()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QApplication::processEvents();
        shown = window;
    }
    const char* languages[] = {"de", "fr", "zn"};
    std::vector<double> micros;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        BenchSwitch(peer, languages[i % 3], shown);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2),
                     micros.end());
    std::printf("%.1f\n", micros[micros.size() / 2]);
    peer.release();
    return 0;
}

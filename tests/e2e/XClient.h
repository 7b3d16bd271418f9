// What an outside X client can do with the program's window: find it by title, measure it,
// click in it and ask it to close, as a window manager would.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's own name for Display

struct TWindowGeometry {
    int x{0};  // of the client area, on the screen
    int y{0};
    int width{0};
    int height{0};
};

class TXClient {
public:
    explicit TXClient(const std::string& display);
    TXClient(const TXClient&) = delete;
    TXClient& operator=(const TXClient&) = delete;
    ~TXClient();

    // The mapped top-level window whose title is `title`, if there is one now.
    std::optional<unsigned long> FindWindow(const std::string& title) const;
    TWindowGeometry Geometry(unsigned long window) const;
    // The window that `window` is transient for (WM_TRANSIENT_FOR: a dialog's owner), if any.
    std::optional<unsigned long> TransientFor(unsigned long window) const;
    // A left click at (x, y) of the window's client area, through the XTEST extension.
    void Click(unsigned long window, int x, int y) const;
    // The images of the window's _NET_WM_ICON, as "WIDTHxHEIGHT" each, with "(blank)" after
    // one whose pixels are all transparent.
    std::vector<std::string> IconImages(unsigned long window) const;
    // Gives the window the keyboard focus, as a window manager does when it is clicked.
    void Focus(unsigned long window) const;
    enum class Key { Tab, Space, Return, KeypadEnter };
    // A press and release of `key`, through the XTEST extension.
    void Press(Key key) const;
    // Waits until the server has handled every request sent so far.
    void Sync() const;
    // WM_DELETE_WINDOW, as a window manager sends it for the title bar's close button.
    void RequestClose(unsigned long window) const;
    // From now on, the top-level windows that get mapped are counted (see Mapped).
    void WatchMappings() const;
    // How many top-level windows were mapped since WatchMappings, briefly or for good.
    int Mapped() const;

private:
    _XDisplay* m_display;
};

/*
 * Finds another program's windows over its own X connection, sends them input and asks them to
 * close. FindWindow supplies the window ids that the other calls take; a window may vanish in
 * between, so the error handler set in the constructor turns that into a failed request. The input
 * calls only flush, so a caller that must know the server has handled them calls Sync.
 * WatchMappings has to come before Mapped, which counts the events it selects.
 */
#include "XClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <functional>
#include <stdexcept>

namespace {

// Where SkipGoneWindows passes other errors; one for the process, as Xlib keeps a single error
// handler for all connections.
XErrorHandler g_defaultErrorHandler = nullptr;

// A program under test may destroy a window while the tree is walked or a window is asked about
// (it is ended, or Qt replaces a window at start). Xlib's default handler ends the test process
// for that; here the request just fails, and every other error is still fatal.
int SkipGoneWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        return 0;
    }
    return g_defaultErrorHandler(display, error);
}

}  // namespace

TXClient::TXClient(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {
    if (m_display == nullptr) {
        throw std::runtime_error("cannot open display " + display);
    }
    const XErrorHandler previous = XSetErrorHandler(SkipGoneWindows);
    // A second client gets SkipGoneWindows back as the previous handler; storing it would make
    // that function call itself without end.
    if (previous != SkipGoneWindows) {
        g_defaultErrorHandler = previous;
    }
}

TXClient::~TXClient() { XCloseDisplay(m_display); }

std::optional<unsigned long> TXClient::FindWindow(const std::string& title) const {
    std::optional<unsigned long> found;
    // Walks depth first from the root, a window before its children, and stops at the first match.
    // IsViewable needs the ancestors mapped too, so a hidden window with the right title is passed
    // over.
    const std::function<void(Window)> visit = [&](Window window) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(m_display, window, &name) != 0 && name != nullptr) {
            if (title == name && XGetWindowAttributes(m_display, window, &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                found = window;
            }
            XFree(name);
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!found && XQueryTree(m_display, window, &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count && !found; ++i) {
                visit(children[i]);
            }
            XFree(children);
        }
    };
    visit(DefaultRootWindow(m_display));
    return found;
}

std::optional<unsigned long> TXClient::TransientFor(unsigned long window) const {
    Window owner = 0;
    if (XGetTransientForHint(m_display, window, &owner) == 0 || owner == 0) {
        return std::nullopt;
    }
    return owner;
}

TWindowGeometry TXClient::Geometry(unsigned long window) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, window, &attributes);
    TWindowGeometry g;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &g.x, &g.y,
                          &child);
    g.width = attributes.width;
    g.height = attributes.height;
    return g;
}

void TXClient::Click(unsigned long window, int x, int y) const {
    // XTEST takes screen coordinates: with the window at (100, 50), a click at (172, 203) lands at
    // (272, 253), on whichever window is on top there.
    const TWindowGeometry g = Geometry(window);
    XTestFakeMotionEvent(m_display, -1, g.x + x, g.y + y, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

std::vector<std::string> TXClient::IconImages(unsigned long window) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> images;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_WM_ICON", False), 0,
                           1 << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success ||
        data == nullptr) {
        return images;
    }
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    // Each image is its width, its height, then width * height pixels: a 16x16 one takes 258
    // items, so the next starts 258 further on.
    for (unsigned long at = 0; at + 2 <= count;) {
        const unsigned long width = items[at];
        const unsigned long height = items[at + 1];
        at += 2;
        if (width * height > count - at) {
            images.push_back("(cut short)");
            break;
        }
        bool blank = true;
        for (unsigned long i = 0; i < width * height; ++i) {
            // The top byte of an ARGB pixel is its alpha; a single nonzero one makes the image not
            // blank.
            blank = blank && (items[at + i] & 0xFF000000UL) == 0;
        }
        images.push_back(std::to_string(width) + "x" + std::to_string(height) +
                         (blank ? " (blank)" : ""));
        at += width * height;
    }
    XFree(data);
    return images;
}

void TXClient::Focus(unsigned long window) const {
    // The window must be viewable: otherwise the server answers BadMatch, which SkipGoneWindows
    // hands to the default handler.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XFlush(m_display);
}

void TXClient::Press(Key key) const {
    // In the order of Key, whose value is the index: Key::Return is 2 and picks XK_Return.
    const KeySym symbols[] = {XK_Tab, XK_space, XK_Return, XK_KP_Enter};
    const KeyCode code = XKeysymToKeycode(m_display, symbols[static_cast<int>(key)]);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XFlush(m_display);
}

void TXClient::Sync() const { XSync(m_display, False); }

void TXClient::RequestClose(unsigned long window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

void TXClient::WatchMappings() const {
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    // Returns only once the selection is in force, so a window mapped right afterwards is counted.
    XSync(m_display, False);
}

int TXClient::Mapped() const {
    XSync(m_display, False);
    int mapped = 0;
    XEvent event;
    // Takes the events off the queue, so the next call counts only later ones; a window mapped
    // twice counts twice.
    while (XCheckTypedWindowEvent(m_display, DefaultRootWindow(m_display), MapNotify, &event)) {
        ++mapped;
    }
    return mapped;
}

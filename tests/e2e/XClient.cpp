#include "XClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <functional>
#include <stdexcept>

TXClient::TXClient(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {
    if (m_display == nullptr) {
        throw std::runtime_error("cannot open display " + display);
    }
}

TXClient::~TXClient() { XCloseDisplay(m_display); }

std::optional<unsigned long> TXClient::FindWindow(const std::string& title) const {
    std::optional<unsigned long> found;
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
    const TWindowGeometry g = Geometry(window);
    XTestFakeMotionEvent(m_display, -1, g.x + x, g.y + y, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

bool TXClient::HasProperty(unsigned long window, const char* name) const {
    int count = 0;
    Atom* atoms = XListProperties(m_display, window, &count);
    const Atom wanted = XInternAtom(m_display, name, False);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || atoms[i] == wanted;
    }
    XFree(atoms);
    return found;
}

void TXClient::Focus(unsigned long window) const {
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XFlush(m_display);
}

void TXClient::Press(Key key) const {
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
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

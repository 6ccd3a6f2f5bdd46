#include "support/xvfb_windows.h"

#include <X11/Xatom.h>

namespace testsupport {

namespace {

// The window's _NET_WM_PID; -1 when it does not say.
long WindowPid(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
        data) {
        if (items == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

}  // namespace

std::string WindowName(Display* display, Window window) {
    std::string name;
    char* legacy = nullptr;
    if (XFetchName(display, window, &legacy) && legacy) {
        name = legacy;
        XFree(legacy);
    }
    if (!name.empty()) return name;
    // UTF-8 title only.
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                           False, XInternAtom(display, "UTF8_STRING", False), &type, &format,
                           &items, &after, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    return name;
}

Window FindWindowNamed(Display* display, Window parent, const std::string& name, long owner) {
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        const Window child = children[i];
        XWindowAttributes attributes;
        if (WindowName(display, child) == name &&
            XGetWindowAttributes(display, child, &attributes) &&
            attributes.map_state == IsViewable) {
            const long pid = owner < 0 ? -1 : WindowPid(display, child);
            if (pid < 0 || pid == owner) found = child;
        }
        if (found == 0) found = FindWindowNamed(display, child, name, owner);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace testsupport

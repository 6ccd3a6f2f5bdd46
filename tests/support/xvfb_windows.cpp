/*
 * Finds X windows by title by walking the window tree depth-first, optionally keeping only those
 * whose _NET_WM_PID matches a given process, and repeats that search until a deadline. GrabWindow
 * copies a window's pixels into an opaque RGBA Picture. Every function takes a display connection
 * the caller opened and leaves it open.
 */
#include "support/xvfb_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <thread>

#include "support/xvfb_display.h"

namespace testsupport {

namespace {

// The window's _NET_WM_PID; -1 when it does not say.
long WindowPid(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Asks for one 32-bit CARDINAL; Xlib hands format-32 data back as an array of long, which is
    // why it is read through a long pointer whatever long's width.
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
    // XFetchName returns zero when the window has no WM_NAME; the UTF-8 title below is tried only
    // when this one is empty.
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
    // The length 1024 counts 32-bit units, so up to 4096 bytes; for 8-bit data items is the byte
    // count, which assign copies without needing a terminator.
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
    // Stops at the first match: each child is checked before its descendants, and siblings in the
    // order XQueryTree gives them.
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        const Window child = children[i];
        XWindowAttributes attributes;
        if (WindowName(display, child) == name &&
            XGetWindowAttributes(display, child, &attributes) &&
            attributes.map_state == IsViewable) {
            // With no owner given the property is not read at all; a window that does not state
            // its pid (-1) is accepted either way.
            const long pid = owner < 0 ? -1 : WindowPid(display, child);
            if (pid < 0 || pid == owner) found = child;
        }
        // Descends even into a child that matched the name but was not viewable or had another
        // pid.
        if (found == 0) found = FindWindowNamed(display, child, name, owner);
    }
    if (children) XFree(children);
    return found;
}

Window WaitForWindowNamed(Display* display, const std::string& name, long owner,
                          const std::function<bool()>& giveUp) {
    const auto until = std::chrono::steady_clock::now() + kDisplayDeadline;
    for (;;) {
        // giveUp is asked before every search, so the wait can end before kDisplayDeadline.
        if (giveUp && giveUp()) return 0;
        if (const Window window = FindWindowNamed(display, DefaultRootWindow(display), name, owner))
            return window;
        if (std::chrono::steady_clock::now() >= until) return 0;
        // Searches every 20 ms until the deadline.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Picture GrabWindow(Display* display, Window window, int width, int height) {
    Picture picture;
    XImage* shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (shot == nullptr) return picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red, green and blue come from bits 16, 8 and 0 of the pixel value, the layout of a
            // 24-bit TrueColor visual; alpha is always set to 255.
            const unsigned long pixel = XGetPixel(shot, x, y);
            uint8_t* out = &picture.rgba[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = static_cast<uint8_t>(pixel >> 16);
            out[1] = static_cast<uint8_t>(pixel >> 8);
            out[2] = static_cast<uint8_t>(pixel);
            out[3] = 255;
        }
    }
    XDestroyImage(shot);
    return picture;
}

}  // namespace testsupport

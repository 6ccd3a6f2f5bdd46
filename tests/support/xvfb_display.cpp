#include "support/xvfb_display.h"

#include <cstdlib>
#include <thread>

namespace testsupport {

namespace {

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The connections of ours open now, and the handler found before the first of them.
int g_OpenConnections = 0;
XErrorHandler g_PreviousHandler = nullptr;

}  // namespace

cXDisplay::~cXDisplay() {
    if (m_Display == nullptr) return;
    XCloseDisplay(m_Display);
    if (--g_OpenConnections == 0) XSetErrorHandler(g_PreviousHandler);
}

bool cXDisplay::Open(std::string& skip) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        skip = "no X display";
        return false;
    }
    // Xvfb starts afresh when its last client has gone, and turns clients away meanwhile: a test
    // that follows another may come while it does.
    m_Display = XOpenDisplay(nullptr);
    for (const auto until = std::chrono::steady_clock::now() + kDisplayDeadline;
         m_Display == nullptr && std::chrono::steady_clock::now() < until;
         m_Display = XOpenDisplay(nullptr))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (m_Display == nullptr) {
        skip = "the X display does not open";
        return false;
    }
    if (g_OpenConnections++ == 0) g_PreviousHandler = XSetErrorHandler(IgnoreXError);
    return true;
}

}  // namespace testsupport

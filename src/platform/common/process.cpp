// Start-up configuration, the kit's start and end, and the few Windows calls the game makes.
#include <sys/stat.h>

#include <ctime>
#include <map>
#include <string>

#include "platform/backend.h"
#include "platform/common/path_text.h"
#include "platform/common/text_engine.h"
#include "platform/kit.h"

using kit::Config;

namespace {

// Function-local static map from resource id to icon picture, built on first use, so icons can be
// added before the kit starts.
std::map<int, kit::IconPicture>& IconResources() {
    static std::map<int, kit::IconPicture> icons;
    return icons;
}

}  // namespace

// The map never erases entries, so the returned pointer stays valid; a later AddIconResource with
// the same id overwrites the picture it points to.
const kit::IconPicture* kit::FindIconResource(int resourceId) {
    const auto found = IconResources().find(resourceId);
    return found == IconResources().end() ? nullptr : &found->second;
}

// A picture with a non-positive side or no pixels is ignored, leaving any earlier picture for that
// id in place; a repeated id replaces the old picture.
void AddIconResource(int resourceId, int width, int height, const uint32_t* argb) {
    if (width <= 0 || height <= 0 || argb == nullptr) return;
    IconResources()[resourceId] = kit::IconPicture{width, height, argb};
}

void SetWindowIconResource(int resourceId) {
    Config().iconResource = resourceId;
}

void SetWindowCaption(const char* caption) {
    kit::WindowCaption() = caption ? caption : "";
}

// Only records the mode, without checking the values, and always reports success.
int SetScreenMode(int width, int height, int colorBits, int refreshRate) {
    kit::KitConfig& config = Config();
    config.width = width;
    config.height = height;
    config.colorBits = colorBits;
    config.refreshRate = refreshRate;
    return 0;
}

void SetClearColor(int r, int g, int b) {
    Config().clearR = r;
    Config().clearG = g;
    Config().clearB = b;
}

void SetLogFileEnabled(int enabled) {
    Config().logEnabled = enabled != 0;
}

void SelectGraphicsBackend(int) {}

void SetFullscreenDisplayPolicy(int policy) {
    Config().fullscreenPolicy = policy;
}

void SetWindowStartPosition(int x, int y) {
    Config().startPositionSet = true;
    Config().startX = x;
    Config().startY = y;
}

// Before InitializeKit the choice is only recorded; once the kit runs, the backend applies it at
// once.
int ChangeWindowMode(int windowed) {
    Config().windowed = windowed != 0;
    if (Config().initialized) kit::backend::ApplyWindowMode();
    return 0;
}

int IsWindowMode() {
    return Config().windowed ? 1 : 0;
}

// A second call does nothing and returns 0; if the backend fails, the kit stays uninitialized. The
// generator is seeded from the tick count, so runs differ unless the game seeds it again.
int InitializeKit() {
    if (Config().initialized) return 0;
    if (kit::backend::Initialize() != 0) return -1;
    Config().initialized = true;
    SeedRandom(static_cast<int>(kit::backend::TickMilliseconds()));
    return 0;
}

// When the kit was never started this only clears the flag, so calling it twice is harmless.
int TerminateKit() {
    if (Config().initialized) {
        kit::backend::Terminate();
        // Glyph atlases lived in the backend that just went away.
        kit::ForgetFontTextures();
    }
    Config().initialized = false;
    return 0;
}

int PumpWindowMessages() {
    return kit::backend::PumpMessages();
}

int PresentFrame() {
    kit::backend::Present();
    return 0;
}

// The window argument is ignored, and a null text or caption is passed on as an empty string.
int MessageBoxA(void*, const char* text, const char* caption, unsigned type) {
    return kit::backend::ShowMessageBox(text ? text : "", caption ? caption : "", type);
}

// Returns 1 only when mkdir creates the folder; returns 0 for a null or empty path, an existing
// folder, or a failed mkdir. Trailing slashes are trimmed, so "save/" becomes "save", but a lone
// "/" is kept.
int CreateDirectoryA(const char* path, void*) {
    if (!path || !*path) return 0;
    std::string name = kit::ToForwardSlashes(path);
    while (name.size() > 1 && name.back() == '/') name.pop_back();

    // A folder that exists under another case counts as existing, as it would on Windows.
    std::string resolved(name.size() + 1024, '\0');
    // The buffer leaves 1024 bytes beyond the name for a resolved spelling.
    if (ResolveLoosePath(name.c_str(), resolved.data(), resolved.size())) return 0;

    // Create the last component inside the (case-insensitively found) parent.
    std::string target = name;
    const size_t slash = kit::FindLastPathSeparator(name);
    // A parent that does not resolve leaves the path as given; a parent found under another case
    // lends its spelling, and the last component keeps the caller's.
    if (slash != std::string::npos && slash > 0) {
        const std::string parent = name.substr(0, slash);
        if (ResolveLoosePath(parent.c_str(), resolved.data(), resolved.size()))
            target = std::string(resolved.c_str()) + name.substr(slash);
    }
    return mkdir(target.c_str(), 0777) == 0 ? 1 : 0;
}

// Only the desktop width and height are answered; any other index gives 0.
int GetSystemMetrics(int index) {
    if (index == SM_CXSCREEN) return kit::backend::DesktopWidth();
    if (index == SM_CYSCREEN) return kit::backend::DesktopHeight();
    return 0;
}

void Sleep(uint32_t milliseconds) {
    kit::backend::SleepMilliseconds(milliseconds);
}

// The backend's tick count is truncated to int and wraps.
int GetTickMilliseconds() {
    return static_cast<int>(kit::backend::TickMilliseconds());
}

int GetLocalDateTime(DateRecord* out) {
    if (!out) return -1;
    const time_t now = time(nullptr);
    struct tm local {};
    // localtime_r fills a local struct rather than shared static storage; tm counts years from
    // 1900 and months from 0, so tm_mon 0 becomes month 1.
    if (!localtime_r(&now, &local)) return -1;
    out->year = local.tm_year + 1900;
    out->month = local.tm_mon + 1;
    out->day = local.tm_mday;
    out->hour = local.tm_hour;
    out->minute = local.tm_min;
    out->second = local.tm_sec;
    return 0;
}

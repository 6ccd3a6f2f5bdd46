// gtest before Xlib, whose None and Bool macros break gtest's headers.
// clang-format off
#include "support/xvfb_driven_window.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
// clang-format on
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/system_conf.h"
#include "support/xvfb_windows.h"

namespace testsupport {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How late a look comes with TOVRA_LATE_LOOKS.
constexpr auto kLateLook = std::chrono::seconds(2);
// Frames the game draws after a key went down before the key is let go, and after it went up
// before the next step: the first may have been drawn by a pass that polled just before the key
// came, the next by the pass that took it; one more, as nothing ties when a frame reaches the
// server to when the pass polled (a frame in flight), and still far below a menu's repeat.
constexpr int kFramesToTakeAKey = 3;

int XErrorIgnored(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

bool LooksComeLate() {
    static const bool late = [] {
        const char* value = std::getenv("TOVRA_LATE_LOOKS");
        return value != nullptr && *value != '\0' && std::string(value) != "0";
    }();
    return late;
}

std::string KeptPicturePath(const std::string& name) {
    const fs::path folder = TOVRA_TEST_OUTPUT_DIR;
    std::error_code error;
    fs::create_directories(folder, error);
    return (folder / name).string();
}

std::string KeepPicture(const std::string& name, const Picture& picture) {
    const std::string path = KeptPicturePath(name);
    if (picture.width > 0) WritePngFile(path, picture.width, picture.height, picture.rgba);
    return path;
}

// ---- the game's process ----

cGameProcess::~cGameProcess() {
    if (m_Pid > 0) {
        kill(-m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
    }
}

bool cGameProcess::Start(const std::string& folder, bool withDisplay) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const bool display = variable.rfind("DISPLAY=", 0) == 0 ||
                             variable.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                             variable.rfind("SDL_VIDEODRIVER=", 0) == 0;
        if (withDisplay || !display) variables.push_back(variable);
    }
    if (!withDisplay) variables.push_back("SDL_VIDEODRIVER=x11");
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = TOVRA_GAME_EXE;
    char* arguments[] = {program.data(), nullptr};

    m_Pid = fork();
    if (m_Pid == 0) {
        setpgid(0, 0);
        if (chdir(folder.c_str()) != 0) _exit(126);
        execve(program.c_str(), arguments, environment.data());
        _exit(127);
    }
    if (m_Pid > 0) setpgid(m_Pid, m_Pid);  // also here, so the group exists before any kill
    return m_Pid > 0;
}

bool cGameProcess::Ended(int* status) {
    if (m_Pid > 0 && waitpid(m_Pid, &m_Status, WNOHANG) == m_Pid) m_Pid = -1;
    if (status != nullptr) *status = m_Status;
    return m_Pid <= 0;
}

bool cGameProcess::WaitForEnd(Clock::duration limit, int* status) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        if (Ended(status)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Ended(status);
}

// ---- the run folder ----

bool PrepareRunFolder(const std::string& from, const std::string& to) {
    std::error_code error;
    if (!fs::is_directory(from, error)) return true;  // nothing to bring along
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const std::string name = entry.path().filename().string();
        if (name == "Save" || name == "Replay" || name == "Log.txt") continue;
        fs::create_symlink(entry.path(), fs::path(to) / name, error);
        if (error) return false;
    }
    return !error;
}

bool WriteWindowedSettings(const std::string& folder, bool tutorial, int level) {
    SystemConfImage settings = DefaultSystemConf();
    settings.values[kSettingScreenMode] = 1;
    settings.values[kSettingTutorial] = tutorial ? 1 : 0;
    if (level >= 0) {
        settings.values[kSettingPlayerDefault] = 1;
        settings.values[kSettingGameLevel] = level;
    }
    std::vector<uint8_t> bytes(kSystemConfFileSize);
    EncodeSystemConf(settings, bytes.data());
    std::error_code error;
    fs::create_directory(fs::path(folder) / "Save", error);
    const std::string path = folder + "/Save/System.vorn";
    if (error || !WriteFileBytes(path, bytes)) return false;
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1), error);
    return !error;
}

// ---- the window ----

Picture Screenshot(Display* display, Window window) {
    Picture picture;
    XImage* shot = XGetImage(display, window, 0, 0, 800, 600, AllPlanes, ZPixmap);
    if (shot == nullptr) return picture;
    picture.width = 800;
    picture.height = 600;
    picture.rgba.resize(800u * 600u * 4u);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            uint8_t* out = &picture.rgba[(static_cast<size_t>(y) * 800 + x) * 4];
            out[0] = static_cast<uint8_t>(pixel >> 16);
            out[1] = static_cast<uint8_t>(pixel >> 8);
            out[2] = static_cast<uint8_t>(pixel);
            out[3] = 255;
        }
    }
    XDestroyImage(shot);
    return picture;
}

namespace {

std::string FailurePictureName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name =
        test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "program";
    return name + "_failure.png";
}

}  // namespace

cDrivenWindow::cDrivenWindow(Display* display, Window window, cGameProcess& game)
    : m_Display(display),
      m_Window(window),
      m_Game(game),
      m_FailurePicture(KeptPicturePath(FailurePictureName())),
      m_Trace(__FILE__, __LINE__, "the window as it was when a step failed: " + m_FailurePicture) {
    // A picture there is of this run's failure, not an earlier one's.
    std::error_code removed;
    fs::remove(m_FailurePicture, removed);
    // The frames the game draws into its window are counted by the damage they do to it.
    int damageError = 0;
    if (XDamageQueryExtension(m_Display, &m_DamageEvent, &damageError)) {
        m_Damage = XDamageCreate(m_Display, m_Window, XDamageReportNonEmpty);
    } else {
        m_DamageEvent = -1;
    }
}

cDrivenWindow::~cDrivenWindow() {
    int status = 0;
    if (::testing::Test::HasFailure()) {
        if (m_Game.Ended(&status))
            ADD_FAILURE() << "the game had ended by then, wait status " << status;
        else
            KeepPicture(FailurePictureName(), Screenshot(m_Display, m_Window));
    }
    for (const KeySym key : m_Held)
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), False, CurrentTime);
    if (m_Damage != 0) XDamageDestroy(m_Display, m_Damage);
    XSync(m_Display, False);
}

Picture cDrivenWindow::Look() const {
    if (LooksComeLate()) std::this_thread::sleep_for(kLateLook);
    return Screenshot(m_Display, m_Window);
}

Picture cDrivenWindow::WaitFor(const Wanted& wanted, Duration deadline) const {
    const auto until = Clock::now() + deadline;
    while (Clock::now() < until && !m_Game.Ended()) {
        Picture seen = Look();
        if (seen.width == 800 && wanted(seen)) return seen;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

bool cDrivenWindow::FakeKey(KeySym key, bool down) const {
    if (down) {
        XSetInputFocus(m_Display, m_Window, RevertToParent, CurrentTime);
        m_Held.insert(key);
    } else {
        m_Held.erase(key);
    }
    XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), down ? True : False,
                      CurrentTime);
    return WaitForFrames(kFramesToTakeAKey);
}

bool cDrivenWindow::KeyDown(KeySym key) const {
    return FakeKey(key, true);
}

bool cDrivenWindow::KeyUp(KeySym key) const {
    return FakeKey(key, false);
}

bool cDrivenWindow::Press(KeySym key) const {
    const bool taken = KeyDown(key);
    return KeyUp(key) && taken;
}

Picture cDrivenWindow::PressFor(KeySym key, const Wanted& wanted, Duration deadline) const {
    if (!Press(key)) return {};
    return WaitFor(wanted, deadline);
}

Picture cDrivenWindow::HoldKeyUntil(KeySym key, const Wanted& wanted, Duration deadline) const {
    KeyDown(key);
    Picture seen = WaitFor(wanted, deadline);
    KeyUp(key);
    return seen;
}

Picture cDrivenWindow::StepTo(const Reading& at, int target, int positions, KeySym lower,
                              KeySym higher) const {
    const auto shown = [&](const Picture& p) { return at(p) >= 0; };
    Picture seen = WaitFor(shown);
    for (int tries = 0; seen.width == 800 && at(seen) != target && tries < 3 * positions; ++tries) {
        const int up = ((target - at(seen)) % positions + positions) % positions;
        if (!Press(up <= positions - up ? higher : lower)) return {};
        seen = WaitFor(shown);
    }
    return seen.width == 800 && at(seen) == target ? seen : Picture{};
}

bool cDrivenWindow::WaitForFrames(int frames, Duration deadline) const {
    if (m_Damage == 0) return false;
    // What was sent before is done, and every notice of a frame drawn before it has come: those
    // are dropped, and the damage cleared so that the next frame gives a notice. A frame drawn
    // between the two is not counted, which only waits longer.
    XSync(m_Display, False);
    XEvent event;
    while (XCheckTypedEvent(m_Display, m_DamageEvent + XDamageNotify, &event)) {
    }
    XDamageSubtract(m_Display, m_Damage, None, None);
    XFlush(m_Display);
    const auto until = Clock::now() + deadline;
    int drawn = 0;
    while (drawn < frames) {
        while (drawn < frames &&
               XCheckTypedEvent(m_Display, m_DamageEvent + XDamageNotify, &event)) {
            ++drawn;
            XDamageSubtract(m_Display, m_Damage, None, None);
            XFlush(m_Display);
        }
        if (drawn >= frames) break;
        if (Clock::now() >= until || m_Game.Ended()) return false;
        pollfd connection{ConnectionNumber(m_Display), POLLIN, 0};
        poll(&connection, 1, 10);
        XEventsQueued(m_Display, QueuedAfterReading);
    }
    return true;
}

// ---- the display ----

void DisplayCloser::operator()(Display* display) const {
    if (autoRepeat) XAutoRepeatOn(display);
    XCloseDisplay(display);
}

DisplayPtr OpenDrivenDisplay(std::string& skip) {
    const char* displayName = std::getenv("DISPLAY");
    if (displayName == nullptr || *displayName == '\0') {
        skip = "no X display";
        return nullptr;
    }
    // Xvfb starts afresh when its last client has gone, and turns clients away meanwhile: the
    // test that follows another may come while it does.
    DisplayPtr connection(XOpenDisplay(nullptr));
    for (const auto until = Clock::now() + kDriveDeadline; !connection && Clock::now() < until;
         connection.reset(XOpenDisplay(nullptr)))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int event = 0, error = 0, major = 0, minor = 0;
    if (!connection || !XTestQueryExtension(connection.get(), &event, &error, &major, &minor)) {
        skip = connection ? "no XTest extension" : "the X display does not open";
        return nullptr;
    }
    XSetErrorHandler(XErrorIgnored);
    // A key held while the game looks must stay held: no release-press pairs of auto-repeat.
    XKeyboardState keyboard;
    XGetKeyboardControl(connection.get(), &keyboard);
    connection.get_deleter().autoRepeat = keyboard.global_auto_repeat == AutoRepeatModeOn;
    XAutoRepeatOff(connection.get());
    return connection;
}

// ---- a launched game ----

bool cLaunchedGame::OpenDisplay(std::string& skip) {
    m_Display = OpenDrivenDisplay(skip);
    return m_Display != nullptr;
}

bool cLaunchedGame::PrepareFolder(bool tutorial, int level) {
    return PrepareRunFolder(TOVRA_RUN_DIR, m_Folder.Path()) &&
           WriteWindowedSettings(m_Folder.Path(), tutorial, level);
}

bool cLaunchedGame::Launch() {
    if (!m_Process.Start(m_Folder.Path())) return false;
    Display* display = m_Display.get();
    const auto until = Clock::now() + kDriveDeadline;
    while (Clock::now() < until && !m_Process.Ended()) {
        if (const Window window = FindWindowNamed(display, DefaultRootWindow(display), kGameCaption,
                                                  m_Process.Pid())) {
            m_Window = std::make_unique<cDrivenWindow>(display, window, m_Process);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace testsupport

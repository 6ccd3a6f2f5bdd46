// The built game under the current X display, on the generated data set: it starts without a
// message box, its window carries the program's icon and shows the frame rate, and when the window
// is closed the program ends cleanly, writing its settings, its key assignment and its log. Without
// a display it ends at once with -1, and still writes its settings. Driven through its menus by
// keys, it starts a game from the player select, and a practice saved as a replay plays back to
// the score of the game played.

// gtest before Xlib, whose None and Bool macros break gtest's headers.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
// clang-format on
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/program_icon.h"
#include "core/key_conf.h"
#include "core/system_conf.h"
#include "game/play_data_format.h"
#include "game/replay_format.h"
#include "game/stage_work.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kCaption = "TOVRAAAAAAAK! - ver1.00";
// Everything a program test waits for, it waits for by looking, this long at most: a loaded
// machine may run the game at any speed, so nothing is sampled at a fixed time.
constexpr auto kDeadline = std::chrono::seconds(60);

// The game's process, in a process group of its own; the group is killed if a test leaves the
// game running (a message box of the real backend runs in a child process of the game's).
class cGameProcess {
public:
    ~cGameProcess() {
        if (m_Pid > 0) {
            kill(-m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
    }

    // withDisplay false: the game runs with no X display to open its window on.
    bool Start(const std::string& exe, const std::string& folder, bool withDisplay = true) {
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
        std::string program = exe;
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

    pid_t Pid() const { return m_Pid; }

    // true once the process has ended (its wait status in *status, however often asked).
    bool Ended(int* status) {
        if (m_Pid > 0 && waitpid(m_Pid, &m_Status, WNOHANG) == m_Pid) m_Pid = -1;
        *status = m_Status;
        return m_Pid <= 0;
    }

    bool WaitForEnd(Clock::duration limit, int* status) {
        const auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            if (Ended(status)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Ended(status);
    }

private:
    pid_t m_Pid = -1;
    int m_Status = 0;
};

std::string WindowName(Display* display, Window window) {
    std::string name;
    char* legacy = nullptr;
    if (XFetchName(display, window, &legacy) && legacy) {
        name = legacy;
        XFree(legacy);
    }
    if (!name.empty()) return name;
    // UTF-8 title only.
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items,
                           &after, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    return name;
}

long WindowPid(Display* display, Window window) {
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data) {
        if (items == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// The window's _NET_WM_ICON: width, height, then the pixels 0xAARRGGBB, a long each; empty when it
// has none.
std::vector<unsigned long> WindowIcon(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> icon;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20,
                           False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
        data) {
        // Xlib hands each 32-bit value over in a long, sign-extended.
        if (format == 32) {
            const unsigned long* values = reinterpret_cast<unsigned long*>(data);
            for (unsigned long i = 0; i < items; ++i) icon.push_back(values[i] & 0xFFFFFFFFul);
        }
        XFree(data);
    }
    return icon;
}

// The program's own icon as the window should carry it.
std::vector<unsigned long> ProgramIcon() {
    std::vector<unsigned long> icon = {kProgramIconSide, kProgramIconSide};
    const uint32_t* pixels = ProgramIconPixels();
    icon.insert(icon.end(), pixels, pixels + kProgramIconSide * kProgramIconSide);
    return icon;
}

// A viewable window with the caption that belongs to the process (when it says whose it is).
Window FindWindowNamed(Display* display, Window parent, pid_t pid, const std::string& caption) {
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        Window child = children[i];
        XWindowAttributes attributes;
        if (WindowName(display, child) == caption &&
            XGetWindowAttributes(display, child, &attributes) &&
            attributes.map_state == IsViewable) {
            const long owner = WindowPid(display, child);
            if (owner < 0 || owner == pid) found = child;
        }
        if (found == 0) found = FindWindowNamed(display, child, pid, caption);
    }
    if (children) XFree(children);
    return found;
}

Window FindGameWindow(Display* display, pid_t pid) {
    return FindWindowNamed(display, DefaultRootWindow(display), pid, kCaption);
}

// A message box of the game's, by the captions it uses: the screen-mode question, image-table
// errors and damaged settings.
bool MessageBoxShown(Display* display, pid_t pid) {
    for (const char* caption : {"スクリーン設定", "error", "Error"})
        if (FindWindowNamed(display, DefaultRootWindow(display), pid, caption) != 0) return true;
    return false;
}

// The run folder's contents linked into a fresh folder, so the game's own files (settings,
// replays, log) land in the throw-away copy.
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

int XErrorIgnored(Display*, XErrorEvent*) {
    return 0;
}

// Settings with the window mode chosen, so the game does not ask (the default asks), dated an
// hour back so that the file written at exit shows. Without the tutorial, Game Start goes
// straight to the player select. A level (0 Easy to 2 Lunatic) becomes the player's default,
// which the practice set-up opens with.
bool WriteWindowedSettings(const std::string& folder, bool tutorial = true, int level = -1) {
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
    if (error || !testsupport::WriteFileBytes(path, bytes)) return false;
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1), error);
    return !error;
}

// Written within the last ten minutes.
bool WrittenJustNow(const std::string& path) {
    std::error_code error;
    const auto written = fs::last_write_time(path, error);
    return !error && fs::file_time_type::clock::now() - written < std::chrono::minutes(10);
}

std::string ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytesOrEmpty(path);
    return std::string(bytes.begin(), bytes.end());
}

size_t FileSize(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : static_cast<size_t>(size);
}

TEST(ProgramTest, StartsWithoutQuestionShowsFrameRateAndClosesCleanly) {
    const char* displayName = std::getenv("DISPLAY");
    if (displayName == nullptr || *displayName == '\0') GTEST_SKIP() << "no X display";
    std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    Display* display = connection.get();
    ASSERT_NE(display, nullptr);
    // Windows may vanish while they are looked at.
    XSetErrorHandler(XErrorIgnored);

    testsupport::cTempFolder folder;
    ASSERT_TRUE(PrepareRunFolder(TOVRA_RUN_DIR, folder.Path()));
    ASSERT_TRUE(WriteWindowedSettings(folder.Path()));
    cGameProcess game;
    ASSERT_TRUE(game.Start(TOVRA_GAME_EXE, folder.Path()));

    int status = 0;
    Window window = 0;
    const auto giveUp = Clock::now() + kDeadline;
    while (window == 0 && Clock::now() < giveUp) {
        ASSERT_FALSE(game.Ended(&status))
            << "the game ended before its window showed, status " << status;
        ASSERT_FALSE(MessageBoxShown(display, game.Pid())) << "the start-up showed a message box";
        window = FindGameWindow(display, game.Pid());
        if (window == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(window, 0u) << "no window named \"" << kCaption << "\"";

    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(attributes.width, 800);
    EXPECT_EQ(attributes.height, 600);

    // The program's icon, which the window is given as it opens.
    const std::vector<unsigned long> programIcon = ProgramIcon();
    std::vector<unsigned long> icon = WindowIcon(display, window);
    for (const auto iconBy = Clock::now() + kDeadline; icon != programIcon && Clock::now() < iconBy;
         icon = WindowIcon(display, window))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(icon == programIcon)
        << "the window's _NET_WM_ICON holds " << icon.size() << " values, not the program's icon";

    // The frame rate, white at (2, 586), shows once the loop has measured two whole seconds;
    // the window itself appears before the start-up has loaded the data.
    auto frameRateShown = [&] {
        XImage* shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (shot == nullptr) return false;
        int lit = 0;
        for (int y = 584; y < std::min(600, attributes.height); ++y) {
            for (int x = 0; x < 40; ++x) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                const int r = static_cast<int>((pixel >> 16) & 0xFF);
                const int g = static_cast<int>((pixel >> 8) & 0xFF);
                const int b = static_cast<int>(pixel & 0xFF);
                if (r > 96 && g > 96 && b > 96) ++lit;
            }
        }
        XDestroyImage(shot);
        return lit >= 5;
    };
    // Loading the data and then two whole measured seconds of frames: a starved loop may take
    // minutes over that.
    bool shown = false;
    const auto shownBy = Clock::now() + 3 * kDeadline;
    while (!shown && Clock::now() < shownBy) {
        ASSERT_FALSE(game.Ended(&status)) << "the game ended early, status " << status;
        ASSERT_FALSE(MessageBoxShown(display, game.Pid())) << "the game showed a message box";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shown = frameRateShown();
    }
    EXPECT_TRUE(shown) << "no frame-rate text in the bottom-left corner";

    // Close the window as a window manager would.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);

    ASSERT_TRUE(game.WaitForEnd(kDeadline, &status))
        << "the game did not end after its window was closed";
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    // Written at exit by the settings and the input.
    EXPECT_EQ(FileSize(folder.File("Save/System.vorn")), kSystemConfFileSize);
    EXPECT_TRUE(WrittenJustNow(folder.File("Save/System.vorn")));
    EXPECT_EQ(FileSize(folder.File("Save/Key.vorn")), kKeyConfFileSize);
    EXPECT_EQ(ReadText(folder.File("Log.txt")), "■ProgramStart\n■ProgramEnd\n");
}

// The window's picture, as RGBA rows; empty when it cannot be read.
testsupport::Picture Screenshot(Display* display, Window window) {
    testsupport::Picture picture;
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

// Pixels of a rectangle brighter than the level on every channel (white-ish), or with coloured
// lettering in mind, on any channel.
int CountBright(const testsupport::Picture& p, int x0, int y0, int x1, int y1, int level,
                bool anyChannel = false) {
    int bright = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const testsupport::Rgba c = p.At(x, y);
            const bool every = c.r > level && c.g > level && c.b > level;
            if (every || (anyChannel && std::max({c.r, c.g, c.b}) > level)) ++bright;
        }
    return bright;
}

// The title backdrop's sun, full at the title's backdrop alpha, dimmed under the main menu.
int SunLevel(const testsupport::Picture& p) {
    const testsupport::Rgba c = p.At(576, 168);
    return (c.r + c.g + c.b) / 3;
}

// The row under a menu's olive cursor bar, which spans the screen's width, seen at both its
// ends; the bars' middles lie `step` apart from `firstY` down. -1 when none of the rows has it.
// The score display's golden panels, where a game is under the menu, are redder than the bar.
int CursorBarRow(const testsupport::Picture& p, int firstY, int step, int rows) {
    auto olive = [](const testsupport::Rgba c) {
        return c.r > 50 && c.g > 50 && c.b < c.r / 3 && std::abs(c.r - c.g) < 12;
    };
    for (int row = 0; row < rows; ++row) {
        const int y = firstY + step * row;
        if (olive(p.At(20, y)) && olive(p.At(780, y))) return row;
    }
    return -1;
}

// The main menu's entries, top to bottom, and the row under its cursor bar.
constexpr int kMainMenuEnd = 6;
constexpr int kMainMenuPractice = 2;
constexpr int kMainMenuReplay = 4;
int MainMenuCursorRow(const testsupport::Picture& p) {
    return CursorBarRow(p, 144, 50, kMainMenuEnd + 1);
}

bool MainMenuShown(const testsupport::Picture& p) {
    return SunLevel(p) < 200 && CountBright(p, 200, 20, 500, 60, 200) > 100 &&
           CountBright(p, 300, 130, 500, 460, 200) > 500;
}

using Wanted = std::function<bool(const testsupport::Picture&)>;

// The running game's window, looked at and pressed keys on through the X server.
class cDrivenWindow {
public:
    cDrivenWindow(Display* display, Window window, cGameProcess& game)
        : m_Display(display), m_Window(window), m_Game(game) {}

    testsupport::Picture Look() const { return Screenshot(m_Display, m_Window); }

    // The first picture that shows what is wanted; empty when the deadline passed first or the
    // game ended.
    testsupport::Picture WaitFor(const Wanted& wanted, Clock::duration deadline = kDeadline) const {
        const auto until = Clock::now() + deadline;
        int status = 0;
        while (Clock::now() < until && !m_Game.Ended(&status)) {
            testsupport::Picture seen = Look();
            if (seen.width == 800 && wanted(seen)) return seen;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    // Holds the key down until the window shows what is wanted, then lets it go: one press
    // however late the game's frame loop comes to look, and a menu takes a press once however
    // long it is held. The picture that showed it; empty when it never came.
    testsupport::Picture HoldKeyUntil(KeySym key, const Wanted& wanted,
                                      Clock::duration deadline = kDeadline) const {
        KeyDown(key);
        testsupport::Picture seen = WaitFor(wanted, deadline);
        KeyUp(key);
        return seen;
    }

    // A key pressed, and let go, for keys held across several steps.
    void KeyDown(KeySym key) const {
        XSetInputFocus(m_Display, m_Window, RevertToParent, CurrentTime);
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), True, CurrentTime);
        XSync(m_Display, False);
    }
    void KeyUp(KeySym key) const {
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), False, CurrentTime);
        XSync(m_Display, False);
    }

    // Steps a cursor that the key moves until it shows the target, one press at a time: each
    // held until the cursor has moved, as a held key repeats only after half a second of frames;
    // should a starved look miss that, the steps go on from where the cursor is. The picture
    // that showed it at the target; empty when it never came there.
    testsupport::Picture StepTo(const std::function<int(const testsupport::Picture&)>& at,
                                int target, KeySym key, int positions) const {
        testsupport::Picture seen = Look();
        for (int tries = 0; tries < 3 * positions && at(seen) != target; ++tries) {
            const int from = at(seen);
            if (HoldKeyUntil(
                    key,
                    [&](const testsupport::Picture& p) {
                        const int now = at(p);
                        return now != from && now >= 0;
                    }).width != 800 ||
                !WaitForTwoFrames())
                return {};
            seen = Look();
        }
        return at(seen) == target ? seen : testsupport::Picture{};
    }

    // Waits until the window has shown two new pictures of an animated screen: the second was
    // drawn after a poll that came after this call, so a key let go before it is seen as up and
    // the next press of that key counts. False when the screen stood still to the deadline.
    bool WaitForTwoFrames() const {
        testsupport::Picture last = Look();
        for (int frames = 0; frames < 2; ++frames) {
            last = WaitFor([&](const testsupport::Picture& seen) {
                return last.width != 800 || seen.rgba != last.rgba;
            });
            if (last.width != 800) return false;
        }
        return true;
    }

private:
    Display* m_Display;
    Window m_Window;
    cGameProcess& m_Game;
};

// Gives the display back with its auto-repeat as it was found.
struct DisplayCloser {
    bool autoRepeat = false;
    void operator()(Display* display) const {
        if (autoRepeat) XAutoRepeatOn(display);
        XCloseDisplay(display);
    }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// The X display, with the XTest extension to press keys on it; null with the reason to skip.
DisplayPtr OpenDrivenDisplay(std::string& skip) {
    const char* displayName = std::getenv("DISPLAY");
    if (displayName == nullptr || *displayName == '\0') {
        skip = "no X display";
        return nullptr;
    }
    DisplayPtr connection(XOpenDisplay(nullptr));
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

// Starts the game in the folder and waits for its window; 0 when none came by the deadline or
// the game ended first.
Window LaunchAndFindWindow(Display* display, cGameProcess& game, const std::string& folder) {
    if (!game.Start(TOVRA_GAME_EXE, folder)) return 0;
    const auto until = Clock::now() + kDeadline;
    int status = 0;
    while (Clock::now() < until && !game.Ended(&status)) {
        if (const Window window = FindGameWindow(display, game.Pid())) return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// The title's backdrop at full strength; after the splash's ten seconds of frames, which take
// longer on a busy machine.
constexpr auto kTitleDeadline = 2 * kDeadline;
bool TitleShown(const testsupport::Picture& p) {
    return SunLevel(p) > 200;
}

// The logo's white lettering near the top.
bool LogoShown(const testsupport::Picture& p) {
    return CountBright(p, 150, 50, 650, 130, 230) > 300;
}

// From a fresh start: the boot splash, the title once the splash has run its ten seconds, the
// main menu on a confirm, and End, which quits with status 0 once its black cover has arrived.
TEST(ProgramTest, SplashTitleMainMenuAndEndFromAFreshStart) {
    std::string skip;
    const DisplayPtr connection = OpenDrivenDisplay(skip);
    if (!connection) GTEST_SKIP() << skip;
    Display* display = connection.get();

    testsupport::cTempFolder folder;
    ASSERT_TRUE(PrepareRunFolder(TOVRA_RUN_DIR, folder.Path()));
    ASSERT_TRUE(WriteWindowedSettings(folder.Path()));
    cGameProcess game;
    const auto launched = Clock::now();
    const Window window = LaunchAndFindWindow(display, game, folder.Path());
    ASSERT_NE(window, 0u);
    const cDrivenWindow driven(display, window, game);
    int status = 0;

    // The splash: dark, with its lettering, for about ten seconds. The lettering is at full
    // strength for its frames 60 to 480, which the pacing spreads over six whole seconds at the
    // least, however late some of them come: long enough for a starved look, unlike a cover's
    // frame or two.
    const testsupport::Picture splash = driven.WaitFor([](const testsupport::Picture& p) {
        return CountBright(p, 150, 150, 650, 330, 200) > 500;
    });
    ASSERT_EQ(splash.width, 800) << "no splash lettering";
    EXPECT_LT(SunLevel(splash), 120) << "the title showed with the splash";

    // A confirm held from the splash on does not skip it; the title takes no press that began
    // before it came.
    testsupport::Picture title = driven.HoldKeyUntil(XK_z, TitleShown, kTitleDeadline);
    const auto titleMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - launched).count();
    ASSERT_EQ(title.width, 800) << "no title screen";
    std::cout << "[ figure ] launch to title screen: " << titleMs << " ms" << std::endl;
    EXPECT_GT(titleMs, 9500) << "the splash was cut short";

    title = driven.WaitFor(LogoShown);
    ASSERT_EQ(title.width, 800) << "no logo";
    EXPECT_TRUE(TitleShown(title)) << "the title went on without a press";
    testsupport::WritePngFile((fs::temp_directory_path() / "title_screen.png").string(), 800, 600,
                              title.rgba);

    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the title stands still";
    const testsupport::Picture menu = driven.HoldKeyUntil(XK_z, MainMenuShown);
    ASSERT_EQ(menu.width, 800)
        << "no main menu: \"MAIN MENU\", its entries and the backdrop dimmed";
    testsupport::WritePngFile((fs::temp_directory_path() / "main_menu.png").string(), 800, 600,
                              menu.rgba);
    EXPECT_EQ(MainMenuCursorRow(menu), 0) << "the bar is not on Game Start";

    // Up wraps to End.
    ASSERT_EQ(driven.StepTo(MainMenuCursorRow, kMainMenuEnd, XK_Up, kMainMenuEnd + 1).width, 800)
        << "the bar did not come to End";

    // The program ends once the black cover (52 frames) has arrived: the confirm is held until
    // it has (a look ends with the game). How long the cover takes is no measure of it: frames
    // that come late are followed by frames without a wait until the pacing's grid is caught up,
    // so the menu's own tests count its frames instead.
    driven.HoldKeyUntil(XK_z, [](const testsupport::Picture&) { return false; });
    ASSERT_TRUE(game.WaitForEnd(kDeadline, &status)) << "End did not quit";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadText(folder.File("Log.txt")), "■ProgramStart\n■ProgramEnd\n");
}

// The player select: the ticker band's white lines, the demonstration window's frame (the main
// menu has the band's lines too) and not a white cover.
bool PlayerSelectShown(const testsupport::Picture& p) {
    return CountBright(p, 0, 0, 800, 600, 245) < 800 * 600 / 20 &&
           CountBright(p, 0, 559, 800, 562, 230) > 1200 &&
           CountBright(p, 190, 0, 210, 320, 150) > 500;
}

// The yellow lettering of the player select's row title, pixel by pixel: the moving backdrop
// shows between the letters, so only the letters tell one title from another.
std::vector<bool> RowTitleLettering(const testsupport::Picture& p) {
    std::vector<bool> lettering;
    for (int y = 320; y < 356; ++y)
        for (int x = 200; x < 600; ++x) {
            const testsupport::Rgba c = p.At(x, y);
            lettering.push_back(c.r > 200 && c.g > 170 && c.b < 160);
        }
    return lettering;
}

// How long the white cover and the first frames of a section may take to come.
constexpr auto kSessionDeadline = 2 * kDeadline;

// The game's screen: the score display's panels either side of the play area, each edged by a
// light line the whole height and mostly of one dark colour (the difficulty's: green on Normal,
// blue on Easy), with no cover over them. They stand for as long as a game runs, whatever the
// section draws and whichever menu is over it.
bool GameScreenShown(const testsupport::Picture& p) {
    auto edgeRows = [&](int x) {
        int light = 0;
        for (int y = 0; y < 600; ++y) {
            const testsupport::Rgba c = p.At(x, y);
            if (std::min({c.r, c.g, c.b}) > 150) ++light;
        }
        return light;
    };
    auto panelShare = [&](int x0, int x1) {
        int panel = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = x0; x < x1; ++x) {
                const testsupport::Rgba c = p.At(x, y);
                const int most = std::max({c.r, c.g, c.b});
                if (most < 130 && most - std::min({c.r, c.g, c.b}) > 30) ++panel;
            }
        return panel * 100 / ((x1 - x0) * 600);
    };
    return edgeRows(173) > 540 && edgeRows(626) > 540 && panelShare(0, 170) > 60 &&
           panelShare(630, 800) > 60;
}

// Game Start with the tutorial switched off: the player select comes up over its own backdrop
// with the demonstration window; a confirm on every row starts Session1 under the white cover,
// which then withdraws. The screen as it looked when checked by eye is kept in
// tests/data/player_select_reference.png; the demonstration and the backdrop move, so the run's
// picture is written beside the temporary files for comparison.
TEST(ProgramTest, PlayerSelectFromTheMainMenuStartsSession1) {
    std::string skip;
    const DisplayPtr connection = OpenDrivenDisplay(skip);
    if (!connection) GTEST_SKIP() << skip;
    Display* display = connection.get();

    testsupport::cTempFolder folder;
    ASSERT_TRUE(PrepareRunFolder(TOVRA_RUN_DIR, folder.Path()));
    ASSERT_TRUE(WriteWindowedSettings(folder.Path(), false));
    cGameProcess game;
    const Window window = LaunchAndFindWindow(display, game, folder.Path());
    ASSERT_NE(window, 0u);
    const cDrivenWindow driven(display, window, game);
    ASSERT_EQ(driven.WaitFor(TitleShown, kTitleDeadline).width, 800) << "no title screen";
    ASSERT_EQ(driven.HoldKeyUntil(XK_z, MainMenuShown).width, 800) << "no main menu";
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the main menu stands still";
    // Game Start: the white cover comes and withdraws over 52 frames each onto the player select,
    // which takes no press that began before it came.
    const testsupport::Picture select = driven.HoldKeyUntil(XK_z, PlayerSelectShown);
    ASSERT_EQ(select.width, 800) << "no player select after Game Start";
    testsupport::WritePngFile((fs::temp_directory_path() / "player_select.png").string(), 800, 600,
                              select.rgba);
    // Besides the ticker band's white lines: the demonstration window's frame, the row title and
    // the difficulty list.
    EXPECT_GT(CountBright(select, 190, 0, 210, 320, 150), 500) << "no frame round the window";
    EXPECT_GT(CountBright(select, 200, 320, 600, 360, 200, true), 300) << "no row title";
    EXPECT_GT(CountBright(select, 250, 370, 550, 530, 200, true), 600) << "no difficulty list";

    // Difficulty, speed and shot (the life cap's row is off by default): each confirm shows the
    // next row's title. The spell's confirm brings the white cover.
    for (const char* row : {"difficulty", "speed", "shot"}) {
        ASSERT_TRUE(driven.WaitForTwoFrames()) << "the player select stands still";
        const std::vector<bool> before = RowTitleLettering(driven.Look());
        const testsupport::Picture next = driven.HoldKeyUntil(XK_z, [&](const auto& p) {
            const std::vector<bool> now = RowTitleLettering(p);
            int changed = 0;
            for (size_t i = 0; i < now.size(); ++i) changed += now[i] != before[i] ? 1 : 0;
            return changed > 300;
        });
        ASSERT_EQ(next.width, 800) << "the " << row << " row took no confirm";
    }
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the player select stands still";
    // The spell's confirm starts Session1. The white cover between is wholly white for a frame or
    // two only, which a look on a starved machine can miss: what is waited for is the game's
    // screen, which stays. The cover's frames, the section's start and the first of its own
    // frames, which cost far more than a menu's, may take half a minute on a busy machine.
    const auto confirmed = Clock::now();
    const testsupport::Picture shot = driven.HoldKeyUntil(XK_z, GameScreenShown, kSessionDeadline);
    ASSERT_EQ(shot.width, 800) << "Session1 did not show after the spell row";
    const auto startMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - confirmed).count();
    std::cout << "[ figure ] spell row's confirm to the screen of Session1: " << startMs << " ms"
              << std::endl;
    testsupport::WritePngFile((fs::temp_directory_path() / "session1_start.png").string(), 800, 600,
                              shot.rgba);
    // The player select is gone: its ticker band's white lines no longer cross the play area.
    EXPECT_LT(CountBright(shot, 200, 559, 600, 562, 230), 400) << "the player select still shows";
}

// How long a stretch of game (up to some 800 frames) may take on a busy machine.
constexpr auto kGameDeadline = 5 * kDeadline;

// A play record whose best section cleared on Lunatic is the one given: the practice offers the
// sections up to the one after it.
bool WritePlayData(const std::string& folder, int bestLunaticSection) {
    auto image = std::make_unique<PlayDataImage>();
    image->progress[10 + 2] = bestLunaticSection;
    image->sentinel = kPlayDataSentinel;
    std::error_code error;
    fs::create_directory(fs::path(folder) / "Save", error);
    return !error &&
           testsupport::WriteFileBytes(folder + "/Save/PlayData.vorn", EncodePlayData(*image, 1));
}

// The practice set-up's rows (Session to Start), their names down the left, and the value of its
// Session row, pixel by pixel.
constexpr int kPracticeStart = 6;
int PracticeCursorRow(const testsupport::Picture& p) {
    return CursorBarRow(p, 169, 40, kPracticeStart + 1);
}
bool PracticeShown(const testsupport::Picture& p) {
    return PracticeCursorRow(p) >= 0 && CountBright(p, 200, 155, 300, 380, 200) > 300;
}
std::vector<bool> PracticeSectionLettering(const testsupport::Picture& p) {
    std::vector<bool> lettering;
    for (int y = 158; y < 190; ++y)
        for (int x = 445; x < 700; ++x)
            lettering.push_back(CountBright(p, x, y, x + 1, y + 1, 200));
    return lettering;
}

// The pause menu's entries: "Return Game.", "Retry." and "End Game.".
int PauseCursorRow(const testsupport::Picture& p) {
    return CursorBarRow(p, 229, 50, 3);
}

// The ship's stock left, as pink hearts in a row of boxes below the score: 0 to 2.
int LifeIcons(const testsupport::Picture& p) {
    int icons = 0;
    for (int i = 0; i < 2; ++i) {
        int pink = 0;
        for (int y = 14; y < 42; ++y)
            for (int x = 295 + 24 * i; x < 319 + 24 * i; ++x) {
                const testsupport::Rgba c = p.At(x, y);
                pink += c.r > 200 && c.g < 150 && c.b > 80 && c.b < 180 ? 1 : 0;
            }
        icons += pink > 20 ? 1 : 0;
    }
    return icons;
}

// The score at the top of the play area, as its white digits, pixel by pixel.
std::vector<bool> ScoreDigits(const testsupport::Picture& p) {
    std::vector<bool> digits;
    for (int y = 0; y < 22; ++y)
        for (int x = 400; x < 580; ++x) digits.push_back(CountBright(p, x, y, x + 1, y + 1, 200));
    return digits;
}

// The score's digits lit in the picture and in one drawn two frames later, while the score
// stands: a bullet passing under them is lit in one of the two at most.
std::vector<bool> StandingScore(const cDrivenWindow& driven, const testsupport::Picture& p) {
    std::vector<bool> digits = ScoreDigits(p);
    if (!driven.WaitForTwoFrames()) return {};
    const std::vector<bool> later = ScoreDigits(driven.Look());
    for (size_t i = 0; i < digits.size(); ++i) digits[i] = digits[i] && later[i];
    return digits;
}

// "Game Over" on black, for 180 frames after the last life's cover.
bool GameOverShown(const testsupport::Picture& p) {
    return CountBright(p, 0, 0, 800, 600, 40, true) < 800 * 600 / 25 &&
           CountBright(p, 250, 270, 550, 350, 150) > 200;
}

// "Yes." and "No." under the question whether to save the replay.
bool SaveQuestionShown(const testsupport::Picture& p) {
    return CursorBarRow(p, 289, 50, 2) >= 0 && CountBright(p, 300, 270, 500, 350, 200) > 100;
}

// The replay list: twenty slots, the bar on one of them.
int ReplayListCursorRow(const testsupport::Picture& p) {
    return CursorBarRow(p, 96, 20, 20);
}

// The replay's detail screen: the line under the player's name.
bool ReplayDetailShown(const testsupport::Picture& p) {
    return CountBright(p, 200, 129, 600, 132, 200) > 300;
}

// The name entry's grid: ten columns and four rows of 40-pixel cells, the cursor's cell
// outlined in white. Its cell as column + 10 x row; -1 when none is outlined.
int NameEntryCell(const testsupport::Picture& p) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 10; ++column) {
            const int x = 197 + 40 * column;
            const int y = 329 + 40 * row;
            if (CountBright(p, x + 4, y, x + 36, y + 1, 200) == 32 &&
                CountBright(p, x + 4, y + 39, x + 36, y + 40, 200) == 32)
                return column + 10 * row;
        }
    return -1;
}

void WritePicture(const std::string& name, const testsupport::Picture& p) {
    if (p.width == 800)
        testsupport::WritePngFile((fs::temp_directory_path() / name).string(), 800, 600, p.rgba);
}

// A practice of Session3 on Lunatic, paused as soon as it shows, with fever pressed while paused
// and held into the game again: the first update after the pause sees it freshly pressed, while
// recording as in the playback. The ship shoots until it has lost a life, then stands still until
// the game is over (nothing is left to hit after its first life). The replay saved in slot 0 is
// played back from the replay list: where the first life is lost, it shows the same score, which
// stands from there to the end of the game.
TEST(ProgramTest, AReplayWithFeverHeldThroughAPausePlaysBackToTheSameScore) {
    std::string skip;
    const DisplayPtr connection = OpenDrivenDisplay(skip);
    if (!connection) GTEST_SKIP() << skip;
    Display* display = connection.get();

    testsupport::cTempFolder folder;
    ASSERT_TRUE(PrepareRunFolder(TOVRA_RUN_DIR, folder.Path()));
    ASSERT_TRUE(WriteWindowedSettings(folder.Path(), false, 2));
    ASSERT_TRUE(WritePlayData(folder.Path(), SectionBoss2));
    cGameProcess game;
    const Window window = LaunchAndFindWindow(display, game, folder.Path());
    ASSERT_NE(window, 0u);
    const cDrivenWindow driven(display, window, game);
    // What the window showed when a step failed.
    struct cFailurePicture {
        const cDrivenWindow& driven;
        ~cFailurePicture() {
            if (::testing::Test::HasFailure()) WritePicture("replay_failure.png", driven.Look());
        }
    } failurePicture{driven};
    ASSERT_EQ(driven.WaitFor(TitleShown, kTitleDeadline).width, 800) << "no title screen";
    ASSERT_EQ(driven.HoldKeyUntil(XK_z, MainMenuShown).width, 800) << "no main menu";
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the main menu stands still";
    ASSERT_EQ(driven.StepTo(MainMenuCursorRow, kMainMenuPractice, XK_Down, kMainMenuEnd + 1).width,
              800)
        << "the bar did not come to Practice";

    // The set-up opens on Session1 and Lunatic; left wraps round to the last section offered.
    const testsupport::Picture practice = driven.HoldKeyUntil(XK_z, PracticeShown);
    ASSERT_EQ(practice.width, 800) << "no practice set-up";
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the practice set-up stands still";
    const std::vector<bool> session1 = PracticeSectionLettering(driven.Look());
    ASSERT_EQ(driven
                  .HoldKeyUntil(XK_Left,
                                [&](const testsupport::Picture& p) {
                                    const std::vector<bool> now = PracticeSectionLettering(p);
                                    int changed = 0;
                                    for (size_t i = 0; i < now.size(); ++i)
                                        changed += now[i] != session1[i] ? 1 : 0;
                                    return changed > 50;
                                })
                  .width,
              800)
        << "the section did not change";
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the practice set-up stands still";
    ASSERT_EQ(driven.StepTo(PracticeCursorRow, kPracticeStart, XK_Up, kPracticeStart + 1).width,
              800)
        << "the bar did not come to Start";

    // Start, with the shot held from there on; the pause as soon as the section shows.
    driven.KeyDown(XK_z);
    ASSERT_EQ(driven.WaitFor(GameScreenShown, kSessionDeadline).width, 800)
        << "Session3 did not show";
    ASSERT_EQ(
        driven.HoldKeyUntil(XK_Escape, [](const auto& p) { return PauseCursorRow(p) == 0; }).width,
        800)
        << "no pause menu";
    // The menu takes keys once it has dimmed in: the bar goes down and back up.
    ASSERT_EQ(driven.StepTo(PauseCursorRow, 1, XK_Down, 3).width, 800)
        << "the pause menu took no key";
    ASSERT_EQ(driven.StepTo(PauseCursorRow, 0, XK_Up, 3).width, 800) << "the bar did not come back";
    // The shot let go and pressed again for "Return Game.", fever pressed before it.
    driven.KeyUp(XK_z);
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the pause menu stands still";
    driven.KeyDown(XK_x);
    driven.KeyDown(XK_z);
    ASSERT_EQ(
        driven.WaitFor([](const auto& p) { return GameScreenShown(p) && PauseCursorRow(p) < 0; })
            .width,
        800)
        << "the pause did not close";

    // Shot and fever held until a life is lost: a state that stays until the next one.
    const testsupport::Picture recorded = driven.WaitFor(
        [](const auto& p) { return GameScreenShown(p) && LifeIcons(p) == 1; }, kGameDeadline);
    driven.KeyUp(XK_x);
    driven.KeyUp(XK_z);
    WritePicture("replay_recorded.png", recorded);
    ASSERT_EQ(recorded.width, 800) << "no life lost";
    const std::vector<bool> scored = StandingScore(driven, recorded);
    ASSERT_FALSE(scored.empty()) << "the game stands still";

    // The rest of the stock goes; after the game over, the advice and the question whether to
    // save the replay, "Yes." first.
    ASSERT_EQ(driven.WaitFor(GameOverShown, kGameDeadline).width, 800) << "no game over";
    const testsupport::Picture question =
        driven.HoldKeyUntil(XK_z, SaveQuestionShown, kGameDeadline);
    ASSERT_EQ(question.width, 800) << "no question whether to save the replay";
    ASSERT_EQ(CursorBarRow(question, 289, 50, 2), 0) << "the bar is not on \"Yes.\"";
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the question stands still";
    const auto listShown = [](const auto& p) { return ReplayListCursorRow(p) == 0; };
    ASSERT_EQ(driven.HoldKeyUntil(XK_z, listShown).width, 800) << "no replay list to save in";
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the replay list stands still";
    ASSERT_EQ(driven.HoldKeyUntil(XK_z, [](const auto& p) { return NameEntryCell(p) == 0; }).width,
              800)
        << "no name entry";
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the name entry stands still";
    // Up and left wrap round to the end cell, which finishes the name the settings keep.
    ASSERT_EQ(driven.StepTo([](const auto& p) { return NameEntryCell(p) / 10; }, 3, XK_Up, 4).width,
              800)
        << "the cursor did not come to the last row";
    ASSERT_EQ(driven.StepTo(NameEntryCell, 39, XK_Left, 10).width, 800)
        << "the cursor did not come to the end cell";
    const std::string file = folder.File("Replay/ora_Rep00.vorn");
    ASSERT_EQ(driven.HoldKeyUntil(XK_z, [&](const auto&) { return FileSize(file) > 0; }).width, 800)
        << "no replay written";
    ReplayImage replay;
    ASSERT_EQ(DecodeReplay(testsupport::ReadFileBytesOrEmpty(file), kReplayReadAll, &replay),
              kReplayOk);
    ASSERT_EQ(replay.params.mode, PlayMode::Practice);
    ASSERT_EQ(replay.params.section, SectionSession3) << "another section was practised";
    ASSERT_EQ(replay.params.level, 2);

    // Back through the practice set-up to the main menu, into the list and the replay's detail.
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the replay list stands still";
    ASSERT_EQ(driven.HoldKeyUntil(XK_x, PracticeShown, kSessionDeadline).width, 800)
        << "no practice set-up after the replay list";
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the practice set-up stands still";
    ASSERT_EQ(
        driven
            .HoldKeyUntil(XK_x, [](const auto& p) { return MainMenuShown(p) && !PracticeShown(p); })
            .width,
        800)
        << "no main menu";
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the main menu stands still";
    ASSERT_EQ(driven.StepTo(MainMenuCursorRow, kMainMenuReplay, XK_Down, kMainMenuEnd + 1).width,
              800)
        << "the bar did not come to Replay";
    ASSERT_EQ(driven.HoldKeyUntil(XK_z, listShown).width, 800) << "no replay list";
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the replay list stands still";
    ASSERT_EQ(driven.HoldKeyUntil(XK_z, ReplayDetailShown).width, 800) << "no replay detail";
    ASSERT_TRUE(driven.WaitForTwoFrames()) << "the replay detail stands still";

    // The playback, with nothing held, where it has lost its first life.
    ASSERT_EQ(driven.HoldKeyUntil(XK_z, GameScreenShown, kSessionDeadline).width, 800)
        << "the playback did not start";
    const testsupport::Picture playedBack = driven.WaitFor(
        [](const auto& p) { return GameScreenShown(p) && LifeIcons(p) == 1; }, kGameDeadline);
    WritePicture("replay_played_back.png", playedBack);
    ASSERT_EQ(playedBack.width, 800) << "the playback lost no life";
    const std::vector<bool> shown = StandingScore(driven, playedBack);
    ASSERT_FALSE(shown.empty()) << "the playback stands still";
    int lit = 0, differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        lit += scored[i] ? 1 : 0;
        differing += shown[i] != scored[i] ? 1 : 0;
    }
    ASSERT_GT(lit, 100) << "no score shown in the game played";
    EXPECT_LT(differing, lit / 10) << "the playback shows another score than the game played, "
                                   << replay.records[SectionSession3].score << " (see "
                                   << (fs::temp_directory_path() / "replay_recorded.png").string()
                                   << " and replay_played_back.png): " << differing << " of the "
                                   << lit << " lit pixels of the score differ";
    // Fast forward, fever held, to the end of the playback, which leads back to the list.
    EXPECT_EQ(driven.HoldKeyUntil(XK_x, listShown, kGameDeadline).width, 800)
        << "the playback did not end in the replay list";
}

// Needs no display: it runs the game without one.
TEST(ProgramTest, WithoutDisplayEndsWithMinusOneAndStillWritesSettings) {
    testsupport::cTempFolder folder;
    ASSERT_TRUE(PrepareRunFolder(TOVRA_RUN_DIR, folder.Path()));
    ASSERT_TRUE(WriteWindowedSettings(folder.Path()));

    cGameProcess game;
    ASSERT_TRUE(game.Start(TOVRA_GAME_EXE, folder.Path(), false));
    int status = 0;
    ASSERT_TRUE(game.WaitForEnd(kDeadline, &status)) << "the game did not end without a display";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 255) << "the program returns -1";
    EXPECT_EQ(FileSize(folder.File("Save/System.vorn")), kSystemConfFileSize);
    EXPECT_TRUE(WrittenJustNow(folder.File("Save/System.vorn")));
    EXPECT_FALSE(fs::exists(folder.File("Save/Key.vorn")));
    EXPECT_EQ(ReadText(folder.File("Log.txt")), "") << "the kit never started";
}

}  // namespace

// The built game under the current X display, on the generated data set: it starts without a
// message box, its window shows the frame rate, and when the window is closed the program ends
// cleanly, writing its settings, its key assignment and its log. Without a display it ends at
// once with -1, and still writes its settings.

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
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/key_conf.h"
#include "core/system_conf.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kCaption = "TOVRAAAAAAAK! - ver1.00";

// The game's process, in a process group of its own; the group is killed if a test leaves the
// game running (a message box of the real backend runs in a child process of the game's).
class cGameProcess {
public:
    ~cGameProcess() {
        if (pid_ > 0) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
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

        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            if (chdir(folder.c_str()) != 0) _exit(126);
            execve(program.c_str(), arguments, environment.data());
            _exit(127);
        }
        if (pid_ > 0) setpgid(pid_, pid_);  // also here, so the group exists before any kill
        return pid_ > 0;
    }

    pid_t Pid() const { return pid_; }

    // true once the process has ended (its wait status in *status).
    bool Ended(int* status) {
        if (pid_ <= 0) return true;
        if (waitpid(pid_, status, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
        return false;
    }

    bool WaitForEnd(std::chrono::milliseconds limit, int* status) {
        const auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            if (Ended(status)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Ended(status);
    }

private:
    pid_t pid_ = -1;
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
// straight to the player select.
bool WriteWindowedSettings(const std::string& folder, bool tutorial = true) {
    SystemConfImage settings = DefaultSystemConf();
    settings.values[kSettingScreenMode] = 1;
    settings.values[kSettingTutorial] = tutorial ? 1 : 0;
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
    const auto giveUp = Clock::now() + std::chrono::seconds(15);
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
    bool shown = false;
    const auto shownBy = Clock::now() + std::chrono::seconds(20);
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

    ASSERT_TRUE(game.WaitForEnd(std::chrono::seconds(5), &status))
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

// A key pressed and let go by the X server, held long enough for a few frames.
void Tap(Display* display, Window window, KeySym key) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XSync(display, False);
    // Long enough for a frame to see it on a busy machine; a menu takes a press once, however
    // long it is held, and the cursor's auto-repeat starts later than this.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

// The X display, with the XTest extension to press keys on it; null with the reason to skip.
DisplayPtr OpenDrivenDisplay(std::string& skip) {
    DisplayPtr none(nullptr, XCloseDisplay);
    const char* displayName = std::getenv("DISPLAY");
    if (displayName == nullptr || *displayName == '\0') {
        skip = "no X display";
        return none;
    }
    DisplayPtr connection(XOpenDisplay(nullptr), XCloseDisplay);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!connection || !XTestQueryExtension(connection.get(), &event, &error, &major, &minor)) {
        skip = connection ? "no XTest extension" : "the X display does not open";
        return none;
    }
    XSetErrorHandler(XErrorIgnored);
    return connection;
}

// Starts the game in the folder and waits for its window; 0 when none came within 15 s or the
// game ended first.
Window LaunchAndFindWindow(Display* display, cGameProcess& game, const std::string& folder) {
    if (!game.Start(TOVRA_GAME_EXE, folder)) return 0;
    const auto until = Clock::now() + std::chrono::seconds(15);
    int status = 0;
    while (Clock::now() < until && !game.Ended(&status)) {
        if (const Window window = FindGameWindow(display, game.Pid())) return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// The first picture with the title's backdrop at full strength, within 30 s of the launch; an
// empty picture when it never came or the game ended.
testsupport::Picture WaitForTitle(Display* display, Window window, cGameProcess& game,
                                  Clock::time_point launched) {
    int status = 0;
    while (Clock::now() < launched + std::chrono::seconds(30) && !game.Ended(&status)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        testsupport::Picture title = Screenshot(display, window);
        if (title.width == 800 && SunLevel(title) > 200) return title;
    }
    return {};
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
    int status = 0;

    // The splash: dark, with its lettering, for about ten seconds; presses do not skip it.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const testsupport::Picture splash = Screenshot(display, window);
    ASSERT_EQ(splash.width, 800);
    EXPECT_LT(SunLevel(splash), 120) << "the title showed within 2.5 s";
    EXPECT_GT(CountBright(splash, 150, 150, 650, 330, 200), 500) << "no splash lettering";
    Tap(display, window, XK_z);

    testsupport::Picture title = WaitForTitle(display, window, game, launched);
    const auto titleMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - launched).count();
    ASSERT_EQ(title.width, 800) << "no title screen within 30 s";
    std::cout << "[ figure ] launch to title screen: " << titleMs << " ms" << std::endl;
    EXPECT_GT(titleMs, 9500) << "the splash was cut short";

    // A moment on the title, for its picture: the logo's white lettering near the top.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    title = Screenshot(display, window);
    EXPECT_GT(CountBright(title, 150, 50, 650, 130, 230), 300) << "no logo";
    testsupport::WritePngFile((fs::temp_directory_path() / "title_screen.png").string(), 800, 600,
                              title.rgba);

    Tap(display, window, XK_z);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const testsupport::Picture menu = Screenshot(display, window);
    testsupport::WritePngFile((fs::temp_directory_path() / "main_menu.png").string(), 800, 600,
                              menu.rgba);
    EXPECT_LT(SunLevel(menu), 200) << "the backdrop is not dimmed under the main menu";
    EXPECT_GT(CountBright(menu, 200, 20, 500, 60, 200), 100) << "no \"MAIN MENU\"";
    EXPECT_GT(CountBright(menu, 300, 130, 500, 460, 200), 500) << "no entries";

    // Up wraps to End; the program ends once the black cover (52 frames) has arrived.
    Tap(display, window, XK_Up);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto pressed = Clock::now();
    Tap(display, window, XK_z);
    ASSERT_TRUE(game.WaitForEnd(std::chrono::seconds(10), &status)) << "End did not quit";
    const auto quitMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pressed).count();
    EXPECT_GT(quitMs, 700) << "quit before the cover arrived";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadText(folder.File("Log.txt")), "■ProgramStart\n■ProgramEnd\n");
}

// Game Start with the tutorial switched off: the player select comes up over its own backdrop
// with the demonstration window; a confirm on every row starts Session1, whose first frame
// shows once the white cover has arrived and begins to withdraw. The screen as it looked when
// checked by eye is kept in tests/data/player_select_reference.png; the demonstration and the
// backdrop move, so the run's picture is written beside the temporary files for comparison.
TEST(ProgramTest, PlayerSelectFromTheMainMenuStartsSession1) {
    std::string skip;
    const DisplayPtr connection = OpenDrivenDisplay(skip);
    if (!connection) GTEST_SKIP() << skip;
    Display* display = connection.get();

    testsupport::cTempFolder folder;
    ASSERT_TRUE(PrepareRunFolder(TOVRA_RUN_DIR, folder.Path()));
    ASSERT_TRUE(WriteWindowedSettings(folder.Path(), false));
    cGameProcess game;
    const auto launched = Clock::now();
    const Window window = LaunchAndFindWindow(display, game, folder.Path());
    ASSERT_NE(window, 0u);
    ASSERT_EQ(WaitForTitle(display, window, game, launched).width, 800) << "no title screen";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Tap(display, window, XK_z);  // the main menu
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Tap(display, window, XK_z);  // Game Start
    // The white cover withdraws over 52 frames (longer on a busy machine). A press that a
    // starved frame loop missed, or that came while the main menu was still opening, is pressed
    // again: on the title or the main menu one more confirm leads on.
    testsupport::Picture select;
    const auto started = Clock::now();
    auto retap = started + std::chrono::seconds(4);
    bool shown = false;
    while (!shown && Clock::now() < started + std::chrono::seconds(16)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        select = Screenshot(display, window);
        // The main menu has the band's lines too; the demonstration window's frame is the
        // player select's own.
        shown = select.width == 800 && CountBright(select, 0, 0, 800, 600, 245) < 800 * 600 / 20 &&
                CountBright(select, 0, 559, 800, 562, 230) > 1200 &&
                CountBright(select, 190, 0, 210, 320, 150) > 500;
        if (!shown && Clock::now() > retap) {
            Tap(display, window, XK_z);
            retap = Clock::now() + std::chrono::seconds(4);
        }
    }
    ASSERT_TRUE(shown) << "no player select within 16 s of Game Start";
    testsupport::WritePngFile((fs::temp_directory_path() / "player_select.png").string(), 800, 600,
                              select.rgba);
    // Besides the ticker band's white lines: the demonstration window's frame, the row title and
    // the difficulty list.
    EXPECT_GT(CountBright(select, 190, 0, 210, 320, 150), 500) << "no frame round the window";
    EXPECT_GT(CountBright(select, 200, 320, 600, 360, 200, true), 300) << "no row title";
    EXPECT_GT(CountBright(select, 250, 370, 550, 530, 200, true), 600) << "no difficulty list";

    // Difficulty, life cap, speed, shot and spell: the last confirm starts the white cover. A
    // confirm that a starved frame loop missed is given again (once the section runs, a confirm
    // only fires a shot).
    bool covered = false, section = false;
    for (int tap = 0; tap < 8 && !covered; ++tap) {
        Tap(display, window, XK_z);
        const auto tapped = Clock::now();
        while (!covered &&
               Clock::now() < tapped + std::chrono::milliseconds(tap < 4 ? 250 : 1500)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const testsupport::Picture seen = Screenshot(display, window);
            covered =
                seen.width == 800 && CountBright(seen, 0, 0, 800, 600, 245) > 800 * 600 * 98 / 100;
        }
    }
    const auto confirmed = Clock::now();
    // Covered, then uncovering onto Session1: the band's white lines no longer cross the play
    // area once the section runs.
    int status = 0;
    testsupport::Picture shot;
    while (!section && Clock::now() < confirmed + std::chrono::seconds(10)) {
        ASSERT_FALSE(game.Ended(&status)) << "status " << status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        shot = Screenshot(display, window);
        const int white = CountBright(shot, 0, 0, 800, 600, 245);
        if (white > 800 * 600 * 98 / 100) {
            covered = true;
        } else if (covered) {
            section = CountBright(shot, 200, 559, 600, 562, 230) < 400;
        }
    }
    const auto startMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - confirmed).count();
    ASSERT_TRUE(covered) << "no white cover after the spell row";
    ASSERT_TRUE(section) << "Session1 did not show within 10 s";
    std::cout << "[ figure ] player-select start to first frame of Session1: " << startMs << " ms"
              << std::endl;
    testsupport::WritePngFile((fs::temp_directory_path() / "session1_start.png").string(), 800, 600,
                              shot.rgba);
}

// Needs no display: it runs the game without one.
TEST(ProgramTest, WithoutDisplayEndsWithMinusOneAndStillWritesSettings) {
    testsupport::cTempFolder folder;
    ASSERT_TRUE(PrepareRunFolder(TOVRA_RUN_DIR, folder.Path()));
    ASSERT_TRUE(WriteWindowedSettings(folder.Path()));

    cGameProcess game;
    ASSERT_TRUE(game.Start(TOVRA_GAME_EXE, folder.Path(), false));
    int status = 0;
    ASSERT_TRUE(game.WaitForEnd(std::chrono::seconds(15), &status))
        << "the game did not end without a display";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 255) << "the program returns -1";
    EXPECT_EQ(FileSize(folder.File("Save/System.vorn")), kSystemConfFileSize);
    EXPECT_TRUE(WrittenJustNow(folder.File("Save/System.vorn")));
    EXPECT_FALSE(fs::exists(folder.File("Save/Key.vorn")));
    EXPECT_EQ(ReadText(folder.File("Log.txt")), "") << "the kit never started";
}

}  // namespace

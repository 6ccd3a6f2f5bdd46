// The built game under the current X display, on the generated data set: it starts without a
// message box, its window carries the program's icon and shows the frame rate, and when the window
// is closed the program ends cleanly, writing its settings, its key assignment and its log. The
// window opens centred on the screen, also when the desktop could not be measured first. Asked
// to end by a signal it ends as usual and saves; with a message box open it ends at once, its box
// with it, and writes nothing. Without a display it ends at once with -1, and still writes its
// settings. Driven through its menus by keys, it starts a game from the player select, and a
// practice saved as a replay plays back to the score of the game played. Pictures of the window
// are kept in the build's test output folder.

// gtest before Xlib, whose None and Bool macros break gtest's headers.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
// clang-format on
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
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
#include "support/xvfb_kept_pictures.h"
#include "support/xvfb_launched_game.h"
#include "support/xvfb_run_folder.h"
#include "support/xvfb_windows.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testsupport::cLaunchedGame;

constexpr auto kDeadline = testsupport::kDisplayDeadline;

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

// A message box of the game's, by the captions it uses: the screen-mode question, image-table
// errors, a damaged play record and damaged settings.
bool MessageBoxShown(Display* display, pid_t pid) {
    for (const char* caption : {"スクリーン設定", "error", "Error"})
        if (testsupport::FindWindowNamed(display, DefaultRootWindow(display), caption, pid) != 0)
            return true;
    return false;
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

// The frame rate's white digits at (2, 586).
bool FrameRateShown(const testsupport::Picture& p) {
    int lit = 0;
    for (int y = 584; y < 600; ++y)
        for (int x = 0; x < 40; ++x) {
            const testsupport::Rgba c = p.At(x, y);
            if (c.r > 96 && c.g > 96 && c.b > 96) ++lit;
        }
    return lit >= 5;
}

TEST(ProgramTest, StartsWithoutQuestionShowsFrameRateAndClosesCleanly) {
    cLaunchedGame game;
    std::string skip;
    if (!game.OpenDisplay(skip)) GTEST_SKIP() << skip;
    Display* display = game.XDisplay();
    ASSERT_TRUE(game.PrepareFolder());
    testsupport::cGameProcess& process = game.Process();
    ASSERT_TRUE(process.Start(game.Folder().Path()));

    int status = 0;
    bool boxShown = false;
    const Window window =
        testsupport::WaitForWindowNamed(display, testsupport::kGameCaption, process.Pid(), [&] {
            boxShown = MessageBoxShown(display, process.Pid());
            return boxShown || process.Ended(&status);
        });
    ASSERT_FALSE(boxShown) << "the start-up showed a message box";
    ASSERT_FALSE(process.Ended(&status))
        << "the game ended before its window showed, status " << status;
    ASSERT_NE(window, 0u) << "no window named \"" << testsupport::kGameCaption << "\"";
    const testsupport::cDrivenWindow driven(game.Keys(), window, process);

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
    // the window itself appears before the start-up has loaded the data. Loading the data and then
    // two whole measured seconds of frames: a starved loop may take minutes over that.
    const testsupport::Picture shown = driven.WaitFor(
        [](const testsupport::Picture& p) { return FrameRateShown(p); }, 3 * kDeadline);
    ASSERT_FALSE(process.Ended(&status)) << "the game ended early, status " << status;
    ASSERT_FALSE(MessageBoxShown(display, process.Pid())) << "the game showed a message box";
    EXPECT_EQ(shown.width, 800) << "no frame-rate text in the bottom-left corner";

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

    ASSERT_TRUE(process.WaitForEnd(kDeadline, &status))
        << "the game did not end after its window was closed";
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    // Written at exit by the settings and the input.
    const testsupport::cTempFolder& folder = game.Folder();
    EXPECT_EQ(FileSize(folder.File("Save/System.vorn")), kSystemConfFileSize);
    EXPECT_TRUE(WrittenJustNow(folder.File("Save/System.vorn")));
    EXPECT_EQ(FileSize(folder.File("Save/Key.vorn")), kKeyConfFileSize);
    EXPECT_EQ(ReadText(folder.File("Log.txt")), "■ProgramStart\n■ProgramEnd\n");
}

// A window's place on the screen: its top left and its size.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlace&) const = default;
};
std::ostream& operator<<(std::ostream& out, const WindowPlace& place) {
    return out << place.width << " x " << place.height << " at (" << place.x << ", " << place.y
               << ")";
}
WindowPlace PlaceOf(Display* display, Window window) {
    WindowPlace place;
    XWindowAttributes attributes;
    Window child = 0;
    if (XGetWindowAttributes(display, window, &attributes) &&
        XTranslateCoordinates(display, window, attributes.root, 0, 0, &place.x, &place.y, &child)) {
        place.width = attributes.width;
        place.height = attributes.height;
    }
    return place;
}

// The window opens on the screen, centred as the game centres it from the desktop's size, also
// when the desktop could not be measured before the window existed: the game was then told a
// guessed 1920 x 1080, which put the window partly off a smaller screen.
TEST(ProgramTest, WindowOpensCentredOnTheScreenAlsoWhenTheDesktopWasNotMeasured) {
    const struct {
        const char* name;
        const char* program;
    } cases[] = {
        {"the desktop measured", TOVRA_GAME_EXE},
        {"the desktop's first measurement failed", TOVRA_UNMEASURED_DESKTOP_EXE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cLaunchedGame game(c.program);
        std::string skip;
        if (!game.OpenDisplay(skip)) GTEST_SKIP() << skip;
        ASSERT_TRUE(game.PrepareFolder());
        ASSERT_TRUE(game.Launch()) << "no game window";
        Display* display = game.XDisplay();
        const Window window = game.Driven().XWindow();

        XWindowAttributes screen;
        ASSERT_TRUE(XGetWindowAttributes(display, DefaultRootWindow(display), &screen));
        constexpr int kWidth = testsupport::kGameWindowWidth;
        constexpr int kHeight = testsupport::kGameWindowHeight;
        // As the game works it out: half the desktop less half the window, each way.
        const WindowPlace centred{screen.width / 2 - kWidth / 2, screen.height / 2 - kHeight / 2,
                                  kWidth, kHeight};
        WindowPlace place = PlaceOf(display, window);
        for (const auto until = Clock::now() + kDeadline;
             place != centred && Clock::now() < until && !game.Process().Ended();
             place = PlaceOf(display, window))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(place, centred) << "on a screen of " << screen.width << " x " << screen.height;
        EXPECT_TRUE(place.x >= 0 && place.y >= 0 && place.x + place.width <= screen.width &&
                    place.y + place.height <= screen.height)
            << "the window, " << place << ", reaches off the screen of " << screen.width << " x "
            << screen.height;
    }
}

// A play record whose main file is damaged and its backup sound: the start-up says so in a box
// and waits for the answer before it takes the backup.
bool WriteDamagedPlayData(const std::string& folder) {
    auto image = std::make_unique<PlayDataImage>();
    image->sentinel = kPlayDataSentinel;
    std::vector<uint8_t> bytes = EncodePlayData(*image, 1);
    const bool backupWritten =
        testsupport::WriteFileBytes(folder + "/Save/PlayData_old.vorn", bytes);
    bytes[10] ^= 0xFF;
    return backupWritten && testsupport::WriteFileBytes(folder + "/Save/PlayData.vorn", bytes);
}

// The files of the run folder's Save/, by name.
std::map<std::string, std::vector<uint8_t>> SaveFolderFiles(
    const testsupport::cTempFolder& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.File("Save"), error))
        files[entry.path().filename().string()] =
            testsupport::ReadFileBytesOrEmpty(entry.path().string());
    return files;
}

// The default action of a signal ends the game in moments; ten seconds leave a loaded machine
// room for that and for the box to go, and are half of the twenty seconds the game ran on after
// SIGTERM with its box open.
constexpr auto kEndDeadline = std::chrono::seconds(10);

// Asked to end while a message box is open (the damaged play record's), the game ends at once,
// its box with it, and writes nothing: neither the backup an answer would have written nor the
// settings. A signal ignored from the start, as under nohup, stays ignored: the SIGTERM after it
// ends the game.
TEST(ProgramTest, AskedToEndWithABoxOpenEndsAtOnceAndWritesNothing) {
    struct Case {
        const char* name;
        int ignoredAtStart;
        std::vector<int> sent;
        int endsBy;
    };
    const Case cases[] = {
        {"SIGTERM", 0, {SIGTERM}, SIGTERM},
        {"SIGINT", 0, {SIGINT}, SIGINT},
        {"SIGINT ignored from the start, then SIGTERM", SIGINT, {SIGINT, SIGTERM}, SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cLaunchedGame game;
        std::string skip;
        if (!game.OpenDisplay(skip)) GTEST_SKIP() << skip;
        Display* display = game.XDisplay();
        ASSERT_TRUE(game.PrepareFolder());
        ASSERT_TRUE(WriteDamagedPlayData(game.Folder().Path()));
        const auto before = SaveFolderFiles(game.Folder());
        testsupport::cGameProcess& process = game.Process();
        ASSERT_TRUE(process.Start(game.Folder().Path(), true, c.ignoredAtStart));
        const pid_t pid = process.Pid();
        ASSERT_NE(
            testsupport::WaitForWindowNamed(display, "error", pid, [&] { return process.Ended(); }),
            0u)
            << "no box about the damaged play record";

        const auto endBy = Clock::now() + kEndDeadline;
        for (const int number : c.sent) kill(pid, number);
        int status = 0;
        while (!(process.Ended(&status) && !MessageBoxShown(display, pid)) && Clock::now() < endBy)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!process.Ended(&status)) {
            ADD_FAILURE() << "the game still runs " << kEndDeadline.count()
                          << " s after it was asked to end";
            continue;
        }
        EXPECT_FALSE(MessageBoxShown(display, pid)) << "the box stayed after the game ended";
        const int endedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        EXPECT_EQ(endedBy, c.endsBy) << "status " << status;

        const auto after = SaveFolderFiles(game.Folder());
        EXPECT_EQ(after.size(), before.size()) << "files came into Save/ or left it";
        for (const auto& [name, bytes] : before) {
            const auto found = after.find(name);
            EXPECT_TRUE(found != after.end() && found->second == bytes)
                << "Save/" << name << " changed";
        }
    }
}

// Without a box, SIGTERM is a quit like the window's close: the game ends as usual and saves.
TEST(ProgramTest, AskedToEndWithoutABoxEndsAsUsualAndSaves) {
    cLaunchedGame game;
    std::string skip;
    if (!game.OpenDisplay(skip)) GTEST_SKIP() << skip;
    ASSERT_TRUE(game.PrepareFolder());
    ASSERT_TRUE(game.Launch()) << "no window named \"" << testsupport::kGameCaption << "\"";

    kill(game.Process().Pid(), SIGTERM);
    int status = 0;
    ASSERT_TRUE(game.Process().WaitForEnd(kDeadline, &status))
        << "the game did not end after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const testsupport::cTempFolder& folder = game.Folder();
    EXPECT_EQ(FileSize(folder.File("Save/PlayData.vorn")), kPlayDataFileSize);
    EXPECT_TRUE(WrittenJustNow(folder.File("Save/System.vorn")));
    EXPECT_EQ(ReadText(folder.File("Log.txt")), "■ProgramStart\n■ProgramEnd\n");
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
    cLaunchedGame game;
    std::string skip;
    if (!game.OpenDisplay(skip)) GTEST_SKIP() << skip;
    ASSERT_TRUE(game.PrepareFolder());
    const auto launched = Clock::now();
    ASSERT_TRUE(game.Launch()) << "no game window";
    const testsupport::cDrivenWindow& driven = game.Driven();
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
    testsupport::KeepPicture("title_screen.png", title);

    const testsupport::Picture menu = driven.PressFor(XK_z, MainMenuShown);
    ASSERT_EQ(menu.width, 800)
        << "no main menu: \"MAIN MENU\", its entries and the backdrop dimmed";
    testsupport::KeepPicture("main_menu.png", menu);
    EXPECT_EQ(MainMenuCursorRow(menu), 0) << "the bar is not on Game Start";

    // Up wraps to End.
    ASSERT_EQ(
        driven.StepTo(MainMenuCursorRow, kMainMenuEnd, kMainMenuEnd + 1, XK_Up, XK_Down).width, 800)
        << "the bar did not come to End";

    // The program ends once the black cover (52 frames) has arrived. How long the cover takes is
    // no measure of it: frames that come late are followed by frames without a wait until the
    // pacing's grid is caught up, so the menu's own tests count its frames instead.
    driven.Press(XK_z);
    ASSERT_TRUE(game.Process().WaitForEnd(kDeadline, &status)) << "End did not quit";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadText(game.Folder().File("Log.txt")), "■ProgramStart\n■ProgramEnd\n");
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
// picture is kept beside the other pictures of the run for comparison.
TEST(ProgramTest, PlayerSelectFromTheMainMenuStartsSession1) {
    cLaunchedGame game;
    std::string skip;
    if (!game.OpenDisplay(skip)) GTEST_SKIP() << skip;
    ASSERT_TRUE(game.PrepareFolder(false));
    ASSERT_TRUE(game.Launch()) << "no game window";
    const testsupport::cDrivenWindow& driven = game.Driven();
    ASSERT_EQ(driven.WaitFor(TitleShown, kTitleDeadline).width, 800) << "no title screen";
    ASSERT_EQ(driven.PressFor(XK_z, MainMenuShown).width, 800) << "no main menu";
    // Game Start: the white cover comes and withdraws over 52 frames each onto the player select.
    const testsupport::Picture select = driven.PressFor(XK_z, PlayerSelectShown);
    ASSERT_EQ(select.width, 800) << "no player select after Game Start";
    testsupport::KeepPicture("player_select.png", select);
    // Besides the ticker band's white lines: the demonstration window's frame, the row title and
    // the difficulty list.
    EXPECT_GT(CountBright(select, 190, 0, 210, 320, 150), 500) << "no frame round the window";
    EXPECT_GT(CountBright(select, 200, 320, 600, 360, 200, true), 300) << "no row title";
    EXPECT_GT(CountBright(select, 250, 370, 550, 530, 200, true), 600) << "no difficulty list";

    // Difficulty, speed and shot (the life cap's row is off by default): each confirm shows the
    // next row's title. The spell's confirm brings the white cover.
    for (const char* row : {"difficulty", "speed", "shot"}) {
        const std::vector<bool> before = RowTitleLettering(driven.Look());
        const testsupport::Picture next = driven.PressFor(XK_z, [&](const auto& p) {
            const std::vector<bool> now = RowTitleLettering(p);
            int changed = 0;
            for (size_t i = 0; i < now.size(); ++i) changed += now[i] != before[i] ? 1 : 0;
            return changed > 300;
        });
        ASSERT_EQ(next.width, 800) << "the " << row << " row took no confirm";
    }
    // The spell's confirm starts Session1. The white cover between is wholly white for a frame or
    // two only, which a look on a starved machine can miss: what is waited for is the game's
    // screen, which stays. The cover's frames, the section's start and the first of its own
    // frames, which cost far more than a menu's, may take half a minute on a busy machine.
    const auto confirmed = Clock::now();
    const testsupport::Picture shot = driven.PressFor(XK_z, GameScreenShown, kSessionDeadline);
    ASSERT_EQ(shot.width, 800) << "Session1 did not show after the spell row";
    const auto startMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - confirmed).count();
    std::cout << "[ figure ] spell row's confirm to the screen of Session1: " << startMs << " ms"
              << std::endl;
    testsupport::KeepPicture("session1_start.png", shot);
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

// The practice set-up's rows (Session to Start) and their names down the left.
constexpr int kPracticeStart = 6;
int PracticeCursorRow(const testsupport::Picture& p) {
    return CursorBarRow(p, 169, 40, kPracticeStart + 1);
}
bool PracticeShown(const testsupport::Picture& p) {
    return PracticeCursorRow(p) >= 0 && CountBright(p, 200, 155, 300, 380, 200) > 300;
}
// The sections the set-up offers (Session1 to Session3), told apart by the lettering of the
// Session row's value; tests/data/practice_sections_reference.png has them, one under another,
// each lit pixel white.
constexpr int kPracticeSections = SectionSession3;
constexpr int kLetteringX = 445, kLetteringY = 158, kLetteringWidth = 255, kLetteringHeight = 32;
std::vector<bool> PracticeSectionLettering(const testsupport::Picture& p) {
    std::vector<bool> lettering;
    for (int y = kLetteringY; y < kLetteringY + kLetteringHeight; ++y)
        for (int x = kLetteringX; x < kLetteringX + kLetteringWidth; ++x)
            lettering.push_back(CountBright(p, x, y, x + 1, y + 1, 200));
    return lettering;
}
std::vector<std::vector<bool>> ReadPracticeSectionLetterings() {
    std::vector<std::vector<bool>> letterings;
    testsupport::Picture reference;
    if (!testsupport::ReadPngFile(
            std::string(TOVRA_SOURCE_DIR) + "/tests/data/practice_sections_reference.png",
            reference) ||
        reference.width != kLetteringWidth ||
        reference.height != kPracticeSections * kLetteringHeight)
        return letterings;
    for (int section = 0; section < kPracticeSections; ++section) {
        letterings.emplace_back();
        for (int y = 0; y < kLetteringHeight; ++y)
            for (int x = 0; x < kLetteringWidth; ++x)
                letterings.back().push_back(reference.At(x, section * kLetteringHeight + y).r >
                                            127);
    }
    return letterings;
}
// The section the Session row shows (1 to kPracticeSections): the one whose lettering is the
// nearest, when it is near (Session2 and Session3 differ in a digit only); -1 otherwise.
int PracticeSection(const testsupport::Picture& p) {
    static const std::vector<std::vector<bool>> letterings = ReadPracticeSectionLetterings();
    const std::vector<bool> shown = PracticeSectionLettering(p);
    int nearest = -1, nearestOff = 0, nextOff = 0, nearestLit = 0;
    for (size_t section = 0; section < letterings.size(); ++section) {
        int off = 0, lit = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            off += shown[i] != letterings[section][i] ? 1 : 0;
            lit += letterings[section][i] ? 1 : 0;
        }
        if (nearest < 0 || off < nearestOff) {
            nextOff = nearest < 0 ? off + 1 : nearestOff;
            nearest = static_cast<int>(section);
            nearestOff = off;
            nearestLit = lit;
        } else if (off < nextOff) {
            nextOff = off;
        }
    }
    if (nearest < 0 || nearestOff >= nextOff || 4 * nearestOff > nearestLit) return -1;
    return nearest + 1;
}

// The pause menu's entries: "Return Game.", "Retry." and "End Game.".
int PauseCursorRow(const testsupport::Picture& p) {
    return CursorBarRow(p, 229, 50, 3);
}

// The ship's stock left, as hearts in a row of boxes below the score: 0 to 2. A heart is pink,
// (255, 96, 128), as seen through whatever lies over it: the white cover withdrawing as a game
// starts turns it to (255, 150, 171) over the grey stone, a menu's cover darkens it. A cover of
// grey, white or black (one or several) leaves a share of the heart's colour mixed with a grey, so
// it scales the heart's gaps between channels by that share whatever the grey: red over green
// 159, blue over green 32, red over blue 127. Red 48 over green gives out first: a pixel counts
// while at least 48/159 of the colour is left and never below 47/159 (the bytes' rounding between
// them), about 30%; blue 8 over green and red 32 over blue hold down to about a quarter. So the
// start's cover (two thirds left) and the heavier covers of the cases below (two fifths) show
// hearts, and a cover that leaves less than about 30% hides them. Nothing else in the boxes is
// pink. The body of a heart has 138 such pixels, its rounded edge a few dozen more or none, after
// what lies under it: half the body is a heart whatever the edge does.
constexpr int kHeartBody = 138;
bool HeartPink(const testsupport::Rgba c) {
    return c.r - c.g >= 48 && c.b - c.g >= 8 && c.r - c.b >= 32;
}
int LifeIcons(const testsupport::Picture& p) {
    int icons = 0;
    for (int i = 0; i < 2; ++i) {
        int pink = 0;
        for (int y = 14; y < 42; ++y)
            for (int x = 295 + 24 * i; x < 319 + 24 * i; ++x) pink += HeartPink(p.At(x, y)) ? 1 : 0;
        icons += 2 * pink >= kHeartBody ? 1 : 0;
    }
    return icons;
}

// tests/data/life_stock_cases.png holds the stock as the window showed it, 64 x 36 from (288, 10)
// a case, one under another: looks at Session3 on Lunatic, and three of them under covers.
TEST(ProgramTest, TheStockIsReadAsHeartsOverAnyBackground) {
    testsupport::Picture cases;
    ASSERT_TRUE(testsupport::ReadPngFile(
        std::string(TOVRA_SOURCE_DIR) + "/tests/data/life_stock_cases.png", cases));
    constexpr int kLeft = 288, kTop = 10, kWidth = 64, kHeight = 36;
    ASSERT_EQ(cases.width, kWidth);
    const struct {
        const char* what;
        int hearts;
    } kCases[] = {
        // Misread as none (20 and 15 pixels of the pink as it was read) in a playback that
        // failed beside busy loops.
        {"both under the white cover withdrawing over the grey stone at the start", 2},
        {"both over the dark stone and over the trees", 2},
        {"one over the stone, after a life lost", 1},
        {"none, the last life", 0},
        {"both under a cover three fifths white", 2},
        {"both darkened to two fifths", 2},
        {"none under a cover three fifths white", 0},
    };
    ASSERT_EQ(cases.height, kHeight * static_cast<int>(std::size(kCases)));
    for (size_t i = 0; i < std::size(kCases); ++i) {
        testsupport::Picture window;
        window.width = 800;
        window.height = 600;
        window.rgba.assign(800u * 600u * 4u, 0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int channel = 0; channel < 4; ++channel)
                    window.rgba[((kTop + y) * 800 + kLeft + x) * 4 + channel] =
                        cases.rgba[((kHeight * i + y) * kWidth + x) * 4 + channel];
        EXPECT_EQ(LifeIcons(window), kCases[i].hearts) << kCases[i].what;
    }
}

// The score at the top of the play area, as its white digits, pixel by pixel.
std::vector<bool> ScoreDigits(const testsupport::Picture& p) {
    std::vector<bool> digits;
    for (int y = 0; y < 22; ++y)
        for (int x = 400; x < 580; ++x) digits.push_back(CountBright(p, x, y, x + 1, y + 1, 200));
    return digits;
}

// The score's digits in the last life, lit in every look at it (up to three, two frames apart: a
// bullet passing under them is lit in one at most): once the keys are let go after the first
// life, nothing is left to hit, and the score stands from there to the game over, however late
// they were let go. The last life is the stock empty after `stocked`, a look that showed a heart
// at least: lives were lost between, so no look at a full stock can pass for it. The first look
// at it kept as the name says. Empty when no last life came.
std::vector<bool> LastLifeScore(const testsupport::cDrivenWindow& driven,
                                const testsupport::Picture& stocked,
                                const std::string& pictureName) {
    const auto lastLife = [](const testsupport::Picture& p) {
        return GameScreenShown(p) && LifeIcons(p) == 0;
    };
    if (LifeIcons(stocked) == 0) {
        ADD_FAILURE() << "the look the last life should follow shows no heart";
        return {};
    }
    testsupport::Picture seen = driven.WaitFor(lastLife, kGameDeadline);
    testsupport::KeepPicture(pictureName, seen);
    if (seen.width != 800) return {};
    std::vector<bool> digits = ScoreDigits(seen);
    for (int looks = 1; looks < 3 && driven.WaitForFrames(2); ++looks) {
        seen = driven.Look();
        if (!lastLife(seen)) break;
        const std::vector<bool> later = ScoreDigits(seen);
        for (size_t i = 0; i < digits.size(); ++i) digits[i] = digits[i] && later[i];
    }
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

// A practice of Session3 on Lunatic, paused as soon as it shows, with fever pressed while paused
// and held into the game again: the first update after the pause sees it freshly pressed, while
// recording as in the playback. The ship shoots until it has lost a life, then stands still until
// the game is over (nothing is left to hit after its first life). The replay saved in slot 0 is
// played back from the replay list: in the last life, it shows the same score, which stands there
// to the end of the game.
TEST(ProgramTest, AReplayWithFeverHeldThroughAPausePlaysBackToTheSameScore) {
    cLaunchedGame game;
    std::string skip;
    if (!game.OpenDisplay(skip)) GTEST_SKIP() << skip;
    ASSERT_TRUE(game.PrepareFolder(false, 2));
    ASSERT_TRUE(WritePlayData(game.Folder().Path(), SectionBoss2));
    ASSERT_TRUE(game.Launch()) << "no game window";
    const testsupport::cDrivenWindow& driven = game.Driven();
    ASSERT_EQ(driven.WaitFor(TitleShown, kTitleDeadline).width, 800) << "no title screen";
    ASSERT_EQ(driven.PressFor(XK_z, MainMenuShown).width, 800) << "no main menu";
    ASSERT_EQ(
        driven.StepTo(MainMenuCursorRow, kMainMenuPractice, kMainMenuEnd + 1, XK_Up, XK_Down).width,
        800)
        << "the bar did not come to Practice";

    // The set-up opens on Session1 and Lunatic; left wraps round to the last section offered.
    const testsupport::Picture practice = driven.PressFor(XK_z, PracticeShown);
    ASSERT_EQ(practice.width, 800) << "no practice set-up";
    ASSERT_EQ(PracticeSection(practice), SectionSession1) << "the set-up opened on another section";
    ASSERT_EQ(
        driven.StepTo(PracticeSection, SectionSession3, kPracticeSections, XK_Left, XK_Right).width,
        800)
        << "the section did not come to Session3";
    ASSERT_EQ(
        driven.StepTo(PracticeCursorRow, kPracticeStart, kPracticeStart + 1, XK_Up, XK_Down).width,
        800)
        << "the bar did not come to Start";

    // Start, with the shot held from there on; the pause as soon as the section shows.
    ASSERT_TRUE(driven.KeyDown(XK_z)) << "the practice set-up took no confirm";
    ASSERT_EQ(driven.WaitFor(GameScreenShown, kSessionDeadline).width, 800)
        << "Session3 did not show";
    ASSERT_EQ(
        driven.PressFor(XK_Escape, [](const auto& p) { return PauseCursorRow(p) == 0; }).width, 800)
        << "no pause menu";
    // The menu takes keys once it has dimmed in: the bar goes down and back up.
    ASSERT_EQ(driven.StepTo(PauseCursorRow, 1, 3, XK_Up, XK_Down).width, 800)
        << "the pause menu took no key";
    ASSERT_EQ(driven.StepTo(PauseCursorRow, 0, 3, XK_Up, XK_Down).width, 800)
        << "the bar did not come back";
    // The shot let go and pressed again for "Return Game.", fever pressed before it.
    ASSERT_TRUE(driven.KeyUp(XK_z)) << "the pause menu stands still";
    ASSERT_TRUE(driven.KeyDown(XK_x)) << "the pause menu stands still";
    ASSERT_TRUE(driven.KeyDown(XK_z)) << "the pause menu stands still";
    ASSERT_EQ(
        driven.WaitFor([](const auto& p) { return GameScreenShown(p) && PauseCursorRow(p) < 0; })
            .width,
        800)
        << "the pause did not close";

    // Shot and fever held until a life is lost, then let go: the score stands in the last life.
    const testsupport::Picture lifeLost = driven.WaitFor(
        [](const auto& p) { return GameScreenShown(p) && LifeIcons(p) == 1; }, kGameDeadline);
    ASSERT_EQ(lifeLost.width, 800) << "no life lost";
    driven.KeyUp(XK_x);
    driven.KeyUp(XK_z);
    const std::vector<bool> scored = LastLifeScore(driven, lifeLost, "replay_recorded.png");
    ASSERT_FALSE(scored.empty()) << "no last life";

    // The rest of the stock goes; after the game over, the advice, which closes while a confirm
    // is held once it has stood a while, and the question whether to save the replay, "Yes."
    // first, which takes no press that began before it came.
    ASSERT_EQ(driven.WaitFor(GameOverShown, kGameDeadline).width, 800) << "no game over";
    const testsupport::Picture question =
        driven.HoldKeyUntil(XK_z, SaveQuestionShown, kGameDeadline);
    ASSERT_EQ(question.width, 800) << "no question whether to save the replay";
    ASSERT_EQ(CursorBarRow(question, 289, 50, 2), 0) << "the bar is not on \"Yes.\"";
    const auto listShown = [](const auto& p) { return ReplayListCursorRow(p) == 0; };
    ASSERT_EQ(driven.PressFor(XK_z, listShown).width, 800) << "no replay list to save in";
    ASSERT_EQ(driven.PressFor(XK_z, [](const auto& p) { return NameEntryCell(p) == 0; }).width, 800)
        << "no name entry";
    // Up and left wrap round to the end cell, which finishes the name the settings keep.
    ASSERT_EQ(
        driven.StepTo([](const auto& p) { return NameEntryCell(p) / 10; }, 3, 4, XK_Up, XK_Down)
            .width,
        800)
        << "the cursor did not come to the last row";
    ASSERT_EQ(driven.StepTo(NameEntryCell, 39, 10, XK_Left, XK_Right).width, 800)
        << "the cursor did not come to the end cell";
    const std::string file = game.Folder().File("Replay/ora_Rep00.vorn");
    ASSERT_EQ(driven.PressFor(XK_z, [&](const auto&) { return FileSize(file) > 0; }).width, 800)
        << "no replay written";
    ReplayImage replay;
    ASSERT_EQ(DecodeReplay(testsupport::ReadFileBytesOrEmpty(file), kReplayReadAll, &replay),
              kReplayOk);
    ASSERT_EQ(replay.params.mode, PlayMode::Practice);
    ASSERT_EQ(replay.params.section, SectionSession3) << "another section was practised";
    ASSERT_EQ(replay.params.level, 2);

    // Back through the practice set-up to the main menu, into the list and the replay's detail.
    ASSERT_EQ(driven.PressFor(XK_x, PracticeShown, kSessionDeadline).width, 800)
        << "no practice set-up after the replay list";
    ASSERT_EQ(
        driven.PressFor(XK_x, [](const auto& p) { return MainMenuShown(p) && !PracticeShown(p); })
            .width,
        800)
        << "no main menu";
    ASSERT_EQ(
        driven.StepTo(MainMenuCursorRow, kMainMenuReplay, kMainMenuEnd + 1, XK_Up, XK_Down).width,
        800)
        << "the bar did not come to Replay";
    ASSERT_EQ(driven.PressFor(XK_z, listShown).width, 800) << "no replay list";
    ASSERT_EQ(driven.PressFor(XK_z, ReplayDetailShown).width, 800) << "no replay detail";

    // The playback, with nothing held, in its last life.
    const testsupport::Picture playing = driven.PressFor(XK_z, GameScreenShown, kSessionDeadline);
    ASSERT_EQ(playing.width, 800) << "the playback did not start";
    const std::vector<bool> shown = LastLifeScore(driven, playing, "replay_played_back.png");
    ASSERT_FALSE(shown.empty()) << "the playback came to no last life";
    int lit = 0, differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        lit += scored[i] ? 1 : 0;
        differing += shown[i] != scored[i] ? 1 : 0;
    }
    ASSERT_GT(lit, 100) << "no score shown in the game played";
    EXPECT_LT(differing, lit / 10) << "the playback shows another score than the game played, "
                                   << replay.records[SectionSession3].score << " (see "
                                   << testsupport::KeptPicturePath("replay_recorded.png")
                                   << " and replay_played_back.png beside it): " << differing
                                   << " of the " << lit << " lit pixels of the score differ";
    // Fast forward, fever held, to the end of the playback, which leads back to the list.
    EXPECT_EQ(driven.HoldKeyUntil(XK_x, listShown, kGameDeadline).width, 800)
        << "the playback did not end in the replay list";
}

// Needs no display: it runs the game without one.
TEST(ProgramTest, WithoutDisplayEndsWithMinusOneAndStillWritesSettings) {
    testsupport::cTempFolder folder;
    ASSERT_TRUE(testsupport::PrepareRunFolder(TOVRA_RUN_DIR, folder.Path()));
    ASSERT_TRUE(testsupport::WriteWindowedSettings(folder.Path()));

    testsupport::cGameProcess game;
    ASSERT_TRUE(game.Start(folder.Path(), false));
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

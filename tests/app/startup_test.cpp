// The program's start-up, main loop and exit, each run in a fresh process: the game-wide objects
// are built once per process, and the exit order and the files written at exit only show in a
// process of their own. A parent test starts this test program again with one of the
// StartupChild tests (disabled, so they run only when asked for), a folder holding the generated
// data set, and what to do; it then checks the child's exit status, its report and the files it
// left behind.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "app/program_icon.h"
#include "archive/archive_reader.h"
#include "background/background.h"
#include "child_process.h"
#include "core/draw_layers.h"
#include "core/font_system.h"
#include "core/input_system.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/shader_quad.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/play_data.h"
#include "game/play_draw.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "menus/menu_weakup.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "objects/player_shot.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/test_support.h"

// ---- exit registrations ----
//
// Every object with a destructor that the runtime must run at exit (function-local statics
// included) is registered through __cxa_atexit when its construction completes, and destroyed in
// the reverse order. Recording the registrations, then forwarding them, tells the exit order
// without waiting for the exit. Zero-initialised storage: usable before any constructor runs.
namespace {

// Only the object's address is kept, because the exit order is found by matching addresses against
// the game-wide objects named in ExitTableObjects.
struct ExitRegistration {
    void* object;
};
// Registrations beyond this capacity are still counted and forwarded but not recorded; ExitOrder
// clamps its walk to this bound.
constexpr int kMaxExitRegistrations = 8192;
// Static storage is zero-initialised before any dynamic initialiser runs, so registrations made by
// other files' statics are recorded even if they happen before this file's own initialisation.
ExitRegistration g_ExitRegistrations[kMaxExitRegistrations];
// Counts every registration, so it can grow past kMaxExitRegistrations; readers must clamp it.
std::atomic<int> g_ExitRegistrationCount{0};

using AtExitFunction = int (*)(void (*)(void*), void*, void*);
// The runtime's own __cxa_atexit, looked up on the first registration rather than at start-up,
// since registrations can arrive before any initialiser here has run.
std::atomic<AtExitFunction> g_RealAtExit{nullptr};

}  // namespace

// Defining __cxa_atexit in the test program takes the place of the C++ runtime's symbol, so every
// exit registration made by the program's code comes here first, including those for
// function-local statics. It records the object's address and then forwards the call, so
// destruction at exit still happens as usual.
extern "C" int __cxa_atexit(void (*destructor)(void*), void* object, void* dso) noexcept {
    AtExitFunction real = g_RealAtExit.load();
    if (real == nullptr) {
        // RTLD_NEXT finds the next definition after this one in symbol lookup order, which is the
        // runtime's own.
        real = reinterpret_cast<AtExitFunction>(dlsym(RTLD_NEXT, "__cxa_atexit"));
        g_RealAtExit.store(real);
    }
    // fetch_add hands each caller its own slot even when registrations come from several threads.
    const int slot = g_ExitRegistrationCount.fetch_add(1);
    if (slot < kMaxExitRegistrations) g_ExitRegistrations[slot].object = object;
    // Forwarding with the same arguments leaves the runtime's reverse-order destruction unchanged.
    return real(destructor, object, dso);
}

namespace {

namespace fs = std::filesystem;

// Its presence marks a child run; it holds the run folder the child changes into.
constexpr const char* kFolderVariable = "TOVRA_STARTUP_FOLDER";
// Comma-separated answers, in order, for the headless message boxes; empty means none.
constexpr const char* kAnswersVariable = "TOVRA_STARTUP_ANSWERS";
// How many single main-loop passes DISABLED_Run makes; unset or 0 takes the RunProgram path
// instead.
constexpr const char* kPassesVariable = "TOVRA_STARTUP_PASSES";
// Written in the child's current folder, which is the run folder, so the parent reads it back
// through cRunFolder::File.
constexpr const char* kReportFile = "startup-report.txt";

// ---------------------------------------------------------------------------------------------
// The child side
// ---------------------------------------------------------------------------------------------

// The game-wide objects of the exit table, by the name the report gives them.
std::vector<std::pair<std::string, const void*>> ExitTableObjects() {
    // Each GetInstance call builds its object on first use, which is why ExitOrder counts
    // registrations before and after calling this. The order of this list does not matter: the
    // reported order comes from the registrations.
    return {
        {"font", &cFontSystem::GetInstance()},     {"input", &cInputSystem::GetInstance()},
        {"screen", &cScreenSystem::GetInstance()}, {"bonus", &cGameBonus::GetInstance()},
        {"menu", &cMenuSystem::GetInstance()},     {"score", &cScoreSystem::GetInstance()},
        {"event", &cGameEvent::GetInstance()},     {"background", &cBackGround::GetInstance()},
        {"item", &cItem::GetInstance()},           {"effect", &cEffect::GetInstance()},
        {"laser", &cLaser::GetInstance()},         {"bullet", &cBullet::GetInstance()},
        {"enemy", &cZako::GetInstance()},          {"playershot", &cPShot::GetInstance()},
        {"player", &cPlayer::GetInstance()},       {"sound", &cSoundSystem::GetInstance()},
        {"playdata", &cPlayData::GetInstance()},   {"settings", &cSystemConf::GetInstance()},
    };
}

// The table's objects in the order they will be destroyed ("a,b,..."); an object without exit
// work is not registered and not listed. Empty when naming them built any of them now, which
// would mean the run never used it.
std::string ExitOrder() {
    // Snapshot of the count before any instance is named here.
    const int before = g_ExitRegistrationCount.load();
    const auto objects = ExitTableObjects();
    // A changed count means one of the GetInstance calls above built its object just now and
    // registered it; an order that included it would not reflect the run, so an empty string is
    // returned and the parent's comparison fails.
    if (g_ExitRegistrationCount.load() != before) return "";
    std::vector<std::string> order;
    const int count = std::min(before, kMaxExitRegistrations);
    // Walks the registrations from last to first, the order the runtime destroys them in. For
    // example, registrations settings, playdata, sound give "sound,playdata,settings".
    for (int i = count - 1; i >= 0; --i)
        for (const auto& [name, object] : objects)
            if (g_ExitRegistrations[i].object == object) order.push_back(name);
    std::string text;
    // Joins with commas, putting none before the first name.
    for (const std::string& name : order) text += (text.empty() ? "" : ",") + name;
    return text;
}

// Collects key=value lines in memory and writes them in one go just before the child exits, so a
// child that dies early leaves no report.
class cReport {
public:
    // The value goes through operator<<, so a bool shows as 1 or 0 and a size as its number;
    // Add("log", true) adds "log=1". A value holding a newline would split into two lines on the
    // parent's side.
    template <typename T>
    void Add(const std::string& key, const T& value) {
        std::ostringstream text;
        text << value;
        m_Lines += key + "=" + text.str() + "\n";
    }
    // The temporary stream truncates any earlier report and is closed at the end of this
    // statement, so the bytes are on disk before std::exit runs. Binary mode keeps the lines
    // exactly as built.
    void Write() const { std::ofstream(kReportFile, std::ios::binary) << m_Lines; }

private:
    std::string m_Lines;
};

// Splits at commas and converts each item with atoi: "6,7" gives {6, 7}. A null pointer, an empty
// string or empty items such as ",," give no entries, and a non-numeric item gives 0.
std::vector<int> ParseAnswers(const char* text) {
    std::vector<int> answers;
    std::istringstream in(text ? text : "");
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) answers.push_back(std::atoi(item.c_str()));
    return answers;
}

// In the child: the folder to run in; false outside a child run.
bool EnterChildFolder() {
    const char* folder = std::getenv(kFolderVariable);
    // Unset outside a child run, so the disabled tests skip when run directly by hand.
    if (folder == nullptr) return false;
    // Relative paths such as data, Save, Replay, Log.txt and the report then resolve inside the
    // run folder. This throws if the folder does not exist.
    fs::current_path(folder);
    headless::Reset();
    headless::SetMessageBoxAnswers(ParseAnswers(std::getenv(kAnswersVariable)));
    return true;
}

// A snapshot of what start-up produced: the kit's configuration, the screen geometry, the image
// tables, the loaded sounds and shaders, the draw targets and the menu stack. It is taken while
// the program's objects are still alive.
void ReportStartUp(cReport& report) {
    const kit::KitConfig& config = kit::Config();
    report.Add("caption", kit::WindowCaption());
    report.Add("icon", config.iconResource);
    const kit::IconPicture* icon = kit::FindIconResource(config.iconResource);
    // Compares pixel for pixel with the program's icon; a missing resource or different pixels
    // reports "not the program's".
    const bool ownIcon = icon != nullptr && icon->argb == ProgramIconPixels();
    report.Add("iconPicture", ownIcon
                                  ? std::to_string(icon->width) + "x" + std::to_string(icon->height)
                                  : std::string("not the program's"));
    // Formatted as width x height x colour bits @ refresh rate, for example 800x600x32@60.
    report.Add("mode", std::to_string(config.width) + "x" + std::to_string(config.height) + "x" +
                           std::to_string(config.colorBits) + "@" +
                           std::to_string(config.refreshRate));
    report.Add("clear", std::to_string(config.clearR) + "," + std::to_string(config.clearG) + "," +
                            std::to_string(config.clearB));
    report.Add("log", config.logEnabled);
    report.Add("policy", config.fullscreenPolicy);
    // "none" when the configuration sets no start position.
    report.Add("start", config.startPositionSet
                            ? std::to_string(config.startX) + "," + std::to_string(config.startY)
                            : "none");
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    std::ostringstream geometry;
    // Ten values in a fixed order, each followed by a space, so the text ends with a space, as the
    // parent's expected string does.
    for (int v : {g.screenWidth, g.screenHeight, g.screenCenterX, g.screenCenterY, g.playLeft,
                  g.playTop, g.playRight, g.playBottom, g.playCenterX, g.playCenterY})
        geometry << v << " ";
    report.Add("geometry", geometry.str());
    // Compares the function tables: 1 when file access goes through the archive table.
    report.Add("archive", GetFileAccessTable() == GetArchiveFileAccessTable());

    std::string tables;
    // Paths joined in the registry's own iteration order; the parent expects that exact order.
    for (const auto& [path, library] : cImgLibrary::GetRegistry())
        tables += (tables.empty() ? "" : ",") + path;
    report.Add("tables", tables);

    const cSoundSystem& sound = cSoundSystem::GetInstance();
    int effects = 0, music = 0;
    // A bool adds as 0 or 1, so this counts slots with a handle above zero; "32+20" means 32
    // effects and 20 music slots.
    for (const SoundSlot& slot : sound.effects) effects += slot.handle > 0;
    for (const SoundSlot& slot : sound.music) music += slot.handle > 0;
    report.Add("sounds", std::to_string(effects) + "+" + std::to_string(music));
    report.Add("volumes",
               std::to_string(sound.musicVolume) + "," + std::to_string(sound.effectVolume));
    int shaders = 0;
    // Counts the five shader handles that are above zero.
    for (ShaderHandle shader :
         {g_ShaderRaster, g_ShaderPsyBack, g_ShaderRadialBlur, g_ShaderMosaic, g_ShaderWaver})
        shaders += shader > 0;
    report.Add("shaders", shaders);
    const cScreenSystem& screen = cScreenSystem::GetInstance();
    // 1 only when both the game screen and the quad's target have handles above zero.
    report.Add("targets", screen.gameScreen > 0 && screen.quad.target > 0);

    const cMenuSystem& menu = cMenuSystem::GetInstance();
    report.Add("menus", menu.GetTasks().size());
    // IsEmpty is checked first so GetTop is only called on a non-empty stack; dynamic_cast gives
    // null when the top menu is any other type, and the && turns the pointer into a bool.
    report.Add("splash", !menu.IsEmpty() && dynamic_cast<cMenu_Weakup*>(menu.GetTop()));
}

// Filled on both of DisabledRun's paths, after the program has ended, including when start-up
// failed.
void ReportEnd(cReport& report, int result) {
    report.Add("result", result);
    const auto& boxes = headless::MessageBoxes();
    report.Add("boxes", boxes.size());
    // Each message box becomes box0, box1 and so on, as text|caption|type, with the type as its
    // number.
    for (size_t i = 0; i < boxes.size(); ++i)
        report.Add("box" + std::to_string(i),
                   boxes[i].text + "|" + boxes[i].caption + "|" + std::to_string(boxes[i].type));
    report.Add("windowed", kit::Config().windowed);
    report.Add("running", kit::Config().initialized);
    // Checked again after the end; the parent expects the archive table no longer in use.
    report.Add("archiveAfterEnd", GetFileAccessTable() == GetArchiveFileAccessTable());
}

// Starts, runs the passes asked for and ends; without passes the whole run is RunProgram with
// the window already closed. Reports, then leaves through the runtime's normal end with the
// program's result, so the exit-time destruction happens as it does for the game.
TEST(StartupChild, DISABLED_Run) {
    if (!EnterChildFolder()) GTEST_SKIP() << "runs only as a child of the start-up tests";
    // An unset variable is read as "0".
    const int passes = std::atoi(std::getenv(kPassesVariable) ? std::getenv(kPassesVariable) : "0");
    cReport report;
    int result = 0;
    // The quit is requested before RunProgram, so its loop ends without a pass, and RunProgram
    // covers start, loop and end in one call. ReportStartUp runs only on success, since a failed
    // start leaves nothing to report; the parent checks that "tables" is then missing.
    if (passes == 0) {
        headless::RequestQuit();
        result = RunProgram();
        if (result == 0) ReportStartUp(report);
    } else {
        result = StartProgram();
        // On failure the ASSERT leaves the test before the report is written or std::exit is
        // called, so the process ends with gtest's failure status and the parent's Exited(0) check
        // fails.
        ASSERT_EQ(result, 0);
        ReportStartUp(report);
        // The given number of single passes, then a quit request, so RunMainLoop ends before
        // another pass: 130 passes give frames=130.
        for (int i = 0; i < passes; ++i) RunMainLoopPass();
        headless::RequestQuit();
        RunMainLoop();
        EndProgram();
        report.Add("frames", headless::FramesPresented());
        report.Add("playTime", cPlayData::GetInstance().playTime);
        // Taken after EndProgram but before std::exit, once every object this run used has
        // registered its exit work.
        report.Add("exitOrder", ExitOrder());
    }
    ReportEnd(report, result);
    report.Write();
    // std::exit runs the registered destructors as the game's own exit does, including the saves
    // they make. Leaving here also means the exit status is the program's result rather than
    // gtest's, so -1 shows up as 255.
    std::exit(result);
}

// A picture-less object, a presentation event and a menu screen that each draw one marker, so
// the draw record shows who drew when.
constexpr ColorValue kGameMarker = 0x000001;
// Three distinct colours, so a DrawRect record tells which of the three markers drew it.
constexpr ColorValue kEventMarker = 0x000002;
constexpr ColorValue kMenuMarker = 0x000003;

// A game object with no picture that draws a single 1x1 rectangle in the game marker colour.
class cMarkerObj : public cObjBase {
public:
    void Draw() override { DrawRect(0, 0, 1, 1, kGameMarker, 1); }
};

class cMarkerEvent : public cEventBase {
public:
    bool Update() override { return true; }
    void Draw() override { DrawRect(0, 0, 1, 1, kEventMarker, 1); }
};

// Counts its updates. When built with quit set, each update sets g_QuitRequest, which ends
// RunMainLoop after the current pass.
class cMarkerMenu : public cMenuTask {
public:
    explicit cMarkerMenu(bool quit) : quit(quit) {}
    bool Update() override {
        ++updates;
        if (quit) g_QuitRequest = 1;
        return true;
    }
    void Draw() override { DrawRect(0, 0, 1, 1, kMenuMarker, 1); }

    bool quit;
    int updates = 0;
};

// Index of the first record from `from` on that matches; -1 when none does.
template <typename Match>
int FindRecord(const std::vector<kit::DrawRecord>& records, int from, Match match) {
    // A negative start is clamped to 0, so a -1 from an earlier failed search makes the next
    // search scan from the beginning; the later EXPECT_GT checks then catch the missing record.
    for (int i = std::max(from, 0); i < static_cast<int>(records.size()); ++i)
        if (match(records[static_cast<size_t>(i)])) return i;
    return -1;
}

bool IsMarker(const kit::DrawRecord& r, ColorValue marker) {
    return std::strcmp(r.op, "DrawRect") == 0 && r.color == marker;
}

bool IsClear(const kit::DrawRecord& r, ImageHandle target) {
    return std::strcmp(r.op, "ClearDrawTarget") == 0 && r.target == target;
}

// Runs inside a child so that the passes, menus and quit requests start from a fresh process; its
// own expectations decide the exit status that the parent checks.
TEST(StartupChild, DISABLED_MainLoop) {
    if (!EnterChildFolder()) GTEST_SKIP() << "runs only as a child of the start-up tests";
    ASSERT_EQ(StartProgram(), 0);
    // Two measured seconds: the frame rate is shown from then on.
    for (int i = 0; i < 121; ++i) RunMainLoopPass();

    cGameSystem& game = cGameSystem::GetInstance();
    cScreenSystem& screen = cScreenSystem::GetInstance();
    cMenuSystem& menu = cMenuSystem::GetInstance();
    cStageSystem& stage = cStageSystem::GetInstance();
    // Set for this test and put back to 0 at its end.
    game.playing = 1;
    auto object = std::make_shared<cMarkerObj>();
    // The object must be filed in a draw layer to be drawn; the test keeps the shared_ptr alive
    // for the whole run.
    object->layer = 10;
    ASSERT_TRUE(FileInDrawLayer(object.get()));
    cGameEvent::GetInstance().Add(std::make_unique<cMarkerEvent>());
    menu.PushTask(std::make_unique<cMarkerMenu>(false));
    // With 0, the menu holds the game, so the stage frame must not advance in the first section.
    menu.gameRunsUnderMenu = 0;

    {
        SCOPED_TRACE("one pass, in the loop's order");
        // Shake amplitudes of 5 and 3 set the ranges the pass draws its random offsets from.
        screen.shakeOn = 1;
        screen.shakeAmpX = 5;
        screen.shakeAmpY = 3;
        // Draws the values the pass should draw, in the same order: shake X as GetRandomInt(10) -
        // 5, shake Y as GetRandomInt(6) - 3, then the flicker. Reseeding with 777 makes the pass
        // repeat them, so these checks hold only if the pass draws exactly these numbers, in this
        // order, before any other random number.
        SeedRandom(777);
        const int shakeX = GetRandomInt(10) - 5;
        const int shakeY = GetRandomInt(6) - 3;
        const int flicker = GetRandomInt(200);
        SeedRandom(777);
        const int framesBefore = headless::FramesPresented();
        const int stageFrame = stage.frame.Get();
        headless::ClearDrawCalls();

        RunMainLoopPass();

        EXPECT_EQ(stage.frame.Get(), stageFrame) << "the game ran under a menu that holds it";
        EXPECT_EQ(headless::FramesPresented(), framesBefore + 1);
        // The shake draws before the game's draw does.
        EXPECT_EQ(screen.shakeX, shakeX);
        EXPECT_EQ(screen.shakeY, shakeY);
        // A flicker of 100, for example, gives (100 + 900) / 1000 = 1.0.
        EXPECT_EQ(g_LaserFlicker, (flicker + 900.0) / 1000.0);

        const auto& r = headless::DrawCalls();
        ASSERT_FALSE(r.empty());
        // Record 0 must be the clear of the game screen, which is why every later search starts at
        // 1.
        EXPECT_TRUE(IsClear(r[0], screen.gameScreen)) << "the frame starts by clearing its target";
        // Each search starts where the last one was found, which checks the order game, event,
        // menu, frame rate, present.
        const int gameDraw = FindRecord(r, 1, [](auto& x) { return IsMarker(x, kGameMarker); });
        const int eventDraw =
            FindRecord(r, gameDraw, [](auto& x) { return IsMarker(x, kEventMarker); });
        const int menuDraw =
            FindRecord(r, eventDraw, [](auto& x) { return IsMarker(x, kMenuMarker); });
        // The frame-rate text is recognised by its font, the one at index 7.
        const FontHandle fpsFont = cFontSystem::GetInstance().Get(7);
        const int fps = FindRecord(r, menuDraw, [&](auto& x) {
            return std::strcmp(x.op, "DrawFormattedTextWithFont") == 0 && x.handle == fpsFont;
        });
        // The present is the game screen drawn rotated onto the back buffer.
        const int present = FindRecord(r, fps, [&](auto& x) {
            return std::strcmp(x.op, "DrawImageRotated") == 0 && x.handle == screen.gameScreen;
        });
        EXPECT_GT(gameDraw, 0);
        EXPECT_GT(eventDraw, gameDraw);
        EXPECT_GT(menuDraw, eventDraw);
        EXPECT_GT(fps, menuDraw);
        ASSERT_GT(present, fps);
        // Everything up to the frame rate lands in the frame's target.
        for (int i = 1; i <= fps; ++i)
            EXPECT_EQ(r[static_cast<size_t>(i)].target, screen.gameScreen) << i;
        EXPECT_EQ(r[static_cast<size_t>(present)].target, kBackBuffer);
        // The screen is placed at its centre, 400,300, moved by the shake: a shakeX of -2 gives x
        // = 398.
        EXPECT_EQ(r[static_cast<size_t>(present)].x, 400 + shakeX);
        EXPECT_EQ(r[static_cast<size_t>(present)].y, 300 + shakeY);
        // After the flip the back buffer is cleared for the next frame.
        EXPECT_TRUE(IsClear(r.back(), kBackBuffer));
        // Turns the shake off so later passes draw no shake offsets.
        screen.shakeOn = 0;
        screen.shakeX = screen.shakeY = 0;
    }

    {
        SCOPED_TRACE("the frame rate only when the setting asks for it");
        // With the setting off, the pass draws no formatted text at all; the setting is turned
        // back on for the later sections.
        cSystemConf::GetInstance().values[kSettingShowFps] = 0;
        headless::ClearDrawCalls();
        RunMainLoopPass();
        EXPECT_EQ(
            FindRecord(headless::DrawCalls(), 0,
                       [](auto& x) { return std::strcmp(x.op, "DrawFormattedTextWithFont") == 0; }),
            -1);
        cSystemConf::GetInstance().values[kSettingShowFps] = 1;
    }

    {
        SCOPED_TRACE("the game runs when the menus let it");
        // The updates field is how far the stage frame should advance in one pass.
        struct Case {
            const char* what;
            bool emptyStack;
            uint8_t underMenu;
            int updates;
        };
        const Case cases[] = {
            {"a menu that holds the game", false, 0, 0},
            {"a menu the game runs under", false, 1, 1},
            {"no menu", true, 0, 1},
        };
        for (const Case& c : cases) {
            // Clearing also removes the marker menu, so the first two cases depend on it still
            // being on the stack from the set-up above.
            if (c.emptyStack) menu.ClearTasks();
            menu.gameRunsUnderMenu = c.underMenu;
            const int before = stage.frame.Get();
            RunMainLoopPass();
            EXPECT_EQ(stage.frame.Get() - before, c.updates) << c.what;
        }
        menu.gameRunsUnderMenu = 0;
    }

    {
        SCOPED_TRACE("a quit request ends the loop after its pass");
        // The quitting menu goes on top of the stack, so it updates in the next pass; quitter
        // stays valid while the stack owns the menu, up to ClearTasks below.
        auto quitting = std::make_unique<cMarkerMenu>(true);
        cMarkerMenu* quitter = quitting.get();
        menu.PushTask(std::move(quitting));
        const int framesBefore = headless::FramesPresented();
        headless::ClearDrawCalls();
        RunMainLoop();
        // One update and one presented frame: the loop stops after the pass in which the quit was
        // asked for.
        EXPECT_EQ(quitter->updates, 1);
        EXPECT_EQ(headless::FramesPresented(), framesBefore + 1);
        const auto& r = headless::DrawCalls();
        const int menuDraw = FindRecord(r, 0, [](auto& x) { return IsMarker(x, kMenuMarker); });
        EXPECT_GE(menuDraw, 0) << "the pass that asked to quit still drew its menus";
        ASSERT_FALSE(r.empty());
        EXPECT_TRUE(IsClear(r.back(), kBackBuffer));
        // Resets the quit flag and empties the stack, so the next section starts with neither.
        g_QuitRequest = 0;
        menu.ClearTasks();
    }

    {
        SCOPED_TRACE("a closed window ends the loop before another pass");
        const int framesBefore = headless::FramesPresented();
        // A quit requested before the loop starts means no pass runs and no frame is presented.
        headless::RequestQuit();
        RunMainLoop();
        EXPECT_EQ(headless::FramesPresented(), framesBefore);
    }
    EndProgram();
    game.playing = 0;
}

// ---------------------------------------------------------------------------------------------
// The parent side
// ---------------------------------------------------------------------------------------------

// A folder holding the generated data set, and settings when asked for.
class cRunFolder {
public:
    // Links the generated data set into a fresh temporary folder, so every run shares the data but
    // gets its own Save, Replay, log and report. Ready is false when the link fails or the folder
    // has no path.
    cRunFolder() {
        std::error_code error;
        fs::create_directory_symlink(fs::path(TOVRA_RUN_DIR) / "data",
                                     fs::path(m_Folder.Path()) / "data", error);
        m_Ready = !error && !m_Folder.Path().empty();
    }

    bool Ready() const { return m_Ready; }
    const std::string& Path() const { return m_Folder.Path(); }
    std::string File(const std::string& name) const { return m_Folder.File(name); }

    // "Save\System.vorn" with the defaults but for the given slots.
    SystemConfImage WriteSettings(const std::vector<std::pair<int, int>>& slots) const {
        // Starts from the defaults and overrides only the listed slots; the slot numbers are not
        // range-checked.
        SystemConfImage image = DefaultSystemConf();
        for (const auto& [slot, value] : slots) image.values[slot] = value;
        std::vector<uint8_t> bytes(kSystemConfFileSize);
        EncodeSystemConf(image, bytes.data());
        // The Save folder must exist before the file is written.
        m_Folder.MakeFolder("Save");
        testsupport::WriteFileBytes(File("Save/System.vorn"), bytes);
        // Returned so a test can compare it with what the program writes back at exit.
        return image;
    }

    // Splits each line at its first '=', so a value may itself contain '='. Lines without '=' are
    // skipped, and a repeated key keeps its last value. A missing report gives an empty map, where
    // operator[] then yields "".
    std::map<std::string, std::string> ReadReport() const {
        std::map<std::string, std::string> report;
        std::ifstream in(File(kReportFile));
        std::string line;
        while (std::getline(in, line)) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                report[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return report;
    }

    std::string ReadText(const std::string& name) const {
        // A missing file reads as an empty string.
        const std::vector<uint8_t> bytes = testsupport::ReadFileBytesOrEmpty(File(name));
        return std::string(bytes.begin(), bytes.end());
    }

private:
    testsupport::cTempFolder m_Folder;
    bool m_Ready = false;
};

struct ChildRun {
    child::ChildEnd end;
    std::string output;

    // Compares only the exit code that ChildEnd holds.
    bool Exited(int code) const { return end.exitCode == code; }
};

// A child that hangs is ended, and the test fails instead of waiting forever.
constexpr std::chrono::minutes kChildDeadline{2};

// This test program again, running one StartupChild test in the folder.
ChildRun RunChild(const std::string& test, const cRunFolder& folder, const std::string& answers,
                  int passes) {
    // Starts this same program again, filtered to one disabled test, with the flag that lets a
    // disabled test run.
    child::cChildProcess::Launch launch;
    launch.program = "/proc/self/exe";
    launch.arguments = {"--gtest_filter=StartupChild.DISABLED_" + test,
                        "--gtest_also_run_disabled_tests"};
    // The child's environment with the three settings added; empty answers give an empty variable,
    // which ParseAnswers reads as no answers.
    launch.environment =
        child::EnvironmentWith({std::string(kFolderVariable) + "=" + folder.Path(),
                                std::string(kAnswersVariable) + "=" + answers,
                                std::string(kPassesVariable) + "=" + std::to_string(passes)});
    // Keeps the child's stdout and stderr, which become the failure message when a check on the
    // run fails.
    launch.keepOutput = true;
    child::cChildProcess process;
    ChildRun run;
    int status = -1;
    // The three outcomes (not started, past the deadline, ended) each describe themselves first,
    // and both output streams are always appended after that.
    if (!process.Start(launch)) {
        run.output = "it did not start\n";
    } else if (!process.WaitForEnd(kChildDeadline, &status)) {
        run.output =
            "it did not end within " + std::to_string(kChildDeadline.count()) + " minutes\n";
    } else {
        run.end = child::ChildEnd::FromWaitStatus(status);
        run.output = run.end.Describe() + "\n";
    }
    run.output += "stdout:\n" + process.Out() + "stderr:\n" + process.Err();
    return run;
}

// A missing file reads as size 0 instead of throwing, so a size check simply fails.
size_t FileSize(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : static_cast<size_t>(size);
}

TEST(StartupTest, StartsInOrderRunsAndExitsInReverseOrder) {
    cRunFolder folder;
    ASSERT_TRUE(folder.Ready());
    // Screen mode 1 gives the window without any question; the volumes 7 and 3 come back in the
    // report as "7,3".
    const SystemConfImage settings = folder.WriteSettings(
        {{kSettingScreenMode, 1}, {kSettingBgmVolume, 7}, {kSettingSeVolume, 3}});

    // 130 passes: two whole seconds, so the frame rate has been drawn (the font set's first use).
    const ChildRun run = RunChild("Run", folder, "", 130);
    // The report only holds the fields below when the child reached its own exit with 0.
    ASSERT_TRUE(run.Exited(0)) << run.output;
    std::map<std::string, std::string> report = folder.ReadReport();

    // Shows the first box's text if any box appeared.
    EXPECT_EQ(report["boxes"], "0") << report["box0"];
    EXPECT_EQ(report["caption"], "TOVRAAAAAAAK! - ver1.00");
    EXPECT_EQ(report["icon"], "101");
    EXPECT_EQ(report["iconPicture"], "64x64") << "the program's own icon, built into it";
    EXPECT_EQ(report["mode"], "800x600x32@60");
    EXPECT_EQ(report["clear"], "0,0,0");
    EXPECT_EQ(report["log"], "1");
    EXPECT_EQ(report["policy"], "1");
    // The headless desktop is 1920 x 1080.
    EXPECT_EQ(report["start"], "560,240");
    // The play area runs from 175 to 625, 450 wide, so its centre is (175 + 625) / 2 = 400, the
    // same as the screen's.
    EXPECT_EQ(report["geometry"], "800 600 400 300 175 0 625 600 400 300 ");
    EXPECT_EQ(report["windowed"], "1");
    EXPECT_EQ(report["archive"], "1") << "loads after the kit's start go through the archives";
    EXPECT_EQ(report["tables"],
              "data/img/Player/Obj_Player.csv,data/img/Player/Obj_PShot.csv,"
              "data/img/Enemy/Obj_Zako.csv,data/img/Shot/Obj_Bullet.csv,"
              "data/img/Shot/Obj_Laser.csv,data/img/Effect/Obj_Effect.csv,"
              "data/img/Item/Obj_Item.csv,data/img/Back/Obj_BackGround.csv,"
              "data/img/System/System_GameEvent.csv,data/img/System/System_ScoreSystemImg.csv,"
              "data/img/System/System_Title.csv,data/img/System/System_Bonus.csv,"
              "data/img/System/System_ScreenSystem.csv");
    EXPECT_EQ(report["sounds"], "32+20");
    EXPECT_EQ(report["volumes"], "7,3");
    EXPECT_EQ(report["shaders"], "5");
    EXPECT_EQ(report["targets"], "1");
    EXPECT_EQ(report["menus"], "1");
    EXPECT_EQ(report["splash"], "1");
    // One presented frame per pass; the play time of 2 is consistent with whole seconds at 60
    // frames per second, since 130 / 60 rounds down to 2.
    EXPECT_EQ(report["frames"], "130");
    EXPECT_EQ(report["playTime"], "2");
    EXPECT_EQ(report["running"], "0");
    EXPECT_EQ(report["archiveAfterEnd"], "0");

    // Destroyed in the reverse order of first use: the play data, which saves itself, between
    // the sound manager and the settings.
    EXPECT_EQ(report["exitOrder"],
              "font,input,screen,bonus,menu,score,event,background,item,effect,laser,bullet,enemy,"
              "playershot,player,sound,playdata,settings");

    // What the exit wrote.
    const std::vector<uint8_t> written =
        testsupport::ReadFileBytesOrEmpty(folder.File("Save/System.vorn"));
    // The exit rewrites the settings byte for byte as they were written, since the run changed
    // none of them.
    ASSERT_EQ(written.size(), kSystemConfFileSize);
    std::vector<uint8_t> expectedSettings(kSystemConfFileSize);
    EncodeSystemConf(settings, expectedSettings.data());
    EXPECT_EQ(written, expectedSettings);
    // The key file is written at exit once loop passes have used the input.
    EXPECT_EQ(FileSize(folder.File("Save/Key.vorn")), kKeyConfFileSize);
    EXPECT_TRUE(fs::exists(folder.File("Save/PlayData.vorn")));
    EXPECT_TRUE(fs::is_directory(folder.File("Replay")));
    EXPECT_EQ(folder.ReadText("Log.txt"), "■ProgramStart\n■ProgramEnd\n");
}

TEST(StartupTest, ScreenModeComesFromTheSettingOrTheQuestion) {
    struct Case {
        int setting;
        const char* answers;
        // A result of -1 shows as 255 in the process's 8-bit exit status.
        int exitCode;  // 255: the program returned -1
        bool asked;
        bool windowed;
    };
    // Only setting 2 asks the question; the answers are passed to the headless message box as
    // given.
    const Case cases[] = {
        {0, "", 0, false, false},   {1, "", 0, false, true},
        {2, "6", 0, true, false},    // Yes: the kit's own full screen
        {2, "7", 0, true, true},     // No: a window
        {2, "2", 255, true, false},  // Cancel: the program ends before the kit starts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << ", answer " << c.answers);
        // A new folder for each case, so files written by one case cannot satisfy the next.
        cRunFolder folder;
        ASSERT_TRUE(folder.Ready());
        folder.WriteSettings({{kSettingScreenMode, c.setting}});
        // Zero passes: the RunProgram path, with the window closed before it starts.
        const ChildRun run = RunChild("Run", folder, c.answers, 0);
        ASSERT_TRUE(run.Exited(c.exitCode)) << run.output;
        std::map<std::string, std::string> report = folder.ReadReport();

        EXPECT_EQ(report["boxes"], c.asked ? "1" : "0");
        if (c.asked) {
            // The expected box is its text, its caption and the numeric value of the flags it was
            // shown with.
            EXPECT_EQ(report["box0"], "フルスクリーンモードで起動しますか？|スクリーン設定|" +
                                          std::to_string(MB_YESNOCANCEL | MB_ICONQUESTION));
        }
        EXPECT_EQ(report["windowed"], c.windowed ? "1" : "0");
        EXPECT_EQ(report["running"], "0");
        // The settings are written at exit whichever way the program ended; the key file only
        // once a loop pass has used the input.
        EXPECT_EQ(FileSize(folder.File("Save/System.vorn")), kSystemConfFileSize);
        // No pass ran, so the input was never used and no key file was written.
        EXPECT_FALSE(fs::exists(folder.File("Save/Key.vorn")));
        if (c.exitCode == 0) {
            EXPECT_EQ(report["splash"], "1");
            EXPECT_EQ(folder.ReadText("Log.txt"), "■ProgramStart\n■ProgramEnd\n");
        } else {
            EXPECT_EQ(report["result"], "-1");
            // The start-up part of the report was skipped because RunProgram returned non-zero.
            EXPECT_EQ(report.count("tables"), 0u);
            EXPECT_EQ(folder.ReadText("Log.txt"), "") << "nothing after the question";
        }
    }
}

// The child test makes its own checks; show-fps is turned on because its first section looks for
// the frame-rate text, and its exit code is 0 only if all of those checks passed.
TEST(StartupTest, MainLoopPassDrawsInOrderAndEndsOnRequest) {
    cRunFolder folder;
    ASSERT_TRUE(folder.Ready());
    folder.WriteSettings({{kSettingScreenMode, 1}, {kSettingShowFps, 1}});
    const ChildRun run = RunChild("MainLoop", folder, "", 0);
    EXPECT_TRUE(run.Exited(0)) << run.output;
}

}  // namespace

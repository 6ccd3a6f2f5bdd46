#include "app/program.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/frame_pacing.h"
#include "app/program_icon.h"
#include "archive/archive_reader.h"
#include "background/background.h"
#include "core/img_library.h"
#include "core/input_system.h"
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
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "objects/player_shot.h"
#include "platform/common/whole_file.h"
#include "platform/kit.h"

namespace {

// Setting 30: 0 full screen, 1 window, 2 ask. False when the player cancels.
bool ChooseScreenMode() {
    const int mode = cSystemConf::GetInstance().values[kSettingScreenMode];
    if (mode == 0 || mode == 1) {
        ChangeWindowMode(mode);
        return true;
    }
    if (mode != 2) return true;
    switch (MessageBoxA(nullptr, "フルスクリーンモードで起動しますか？", "スクリーン設定",
                        MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDCANCEL:
            return false;
        case IDNO:
            ChangeWindowMode(1);
            return true;
        default:  // Yes: the kit starts full screen anyway
            return true;
    }
}

constexpr const char* kPlayerTable = "data/img/Player/Obj_Player.csv";
constexpr const char* kPlayerShotTable = "data/img/Player/Obj_PShot.csv";
constexpr const char* kBulletTable = "data/img/Shot/Obj_Bullet.csv";
constexpr const char* kLaserTable = "data/img/Shot/Obj_Laser.csv";
constexpr const char* kEffectTable = "data/img/Effect/Obj_Effect.csv";
constexpr const char* kItemTable = "data/img/Item/Obj_Item.csv";
constexpr const char* kBackgroundTable = "data/img/Back/Obj_BackGround.csv";
constexpr const char* kEventTable = "data/img/System/System_GameEvent.csv";
constexpr const char* kScoreTable = "data/img/System/System_ScoreSystemImg.csv";
constexpr const char* kTitleTable = "data/img/System/System_Title.csv";
constexpr const char* kBonusTable = "data/img/System/System_Bonus.csv";

// Each family's table through its owner. These are the owners' first uses, so the order here
// is the reverse of the order in which they are destroyed at exit. Their pictures, and those of
// the screen system's table that follows the shaders, are all queued for decoding first, so the
// decoding runs on from each table into the next.
void LoadImageTables() {
    cImgLibrary::DecodeTablesAhead({kPlayerTable, kPlayerShotTable, cZako::kTablePath, kBulletTable,
                                    kLaserTable, kEffectTable, kItemTable, kBackgroundTable,
                                    kEventTable, kScoreTable, kTitleTable, kBonusTable,
                                    cScreenSystem::kTablePath});
    cPlayer::GetInstance().LoadCsv(kPlayerTable);
    cPShot::GetInstance().LoadCsv(kPlayerShotTable);
    cZako::GetInstance();  // loads its own table when it is built
    cBullet::GetInstance().LoadCsv(kBulletTable);
    cLaser::GetInstance().LoadCsv(kLaserTable);
    cEffect::GetInstance().LoadCsv(kEffectTable);
    cItem::GetInstance().LoadCsv(kItemTable);
    cBackGround::GetInstance().LoadCsv(kBackgroundTable);
    cGameEvent::GetInstance().LoadCsv(kEventTable);
    cScoreSystem::GetInstance().LoadCsv(kScoreTable);
    cMenuSystem::GetInstance().LoadCsv(kTitleTable);
    cGameBonus::GetInstance().LoadCsv(kBonusTable);
}

int FramesBeforeExit() {
    const char* text = std::getenv(kExitAfterFramesVariable);
    if (text == nullptr) return 0;
    const int frames = std::atoi(text);
    return frames > 0 ? frames : 0;
}

}  // namespace

void LoadGameData() {
    SetArchiveExtension("vorn");
    SetArchiveKey(TOVRA_ARCHIVE_KEY);
    StartArchiveReader();

    const cSystemConf& conf = cSystemConf::GetInstance();
    cSoundSystem& sound = cSoundSystem::GetInstance();
    sound.Load();
    sound.SetVolume(conf.values[kSettingBgmVolume], conf.values[kSettingSeVolume]);

    LoadImageTables();
}

int StartProgram() {
    AddIconResource(kProgramIconResource, kProgramIconSide, kProgramIconSide, ProgramIconPixels());
    SetWindowIconResource(kProgramIconResource);
    SetWindowCaption("TOVRAAAAAAAK! - ver1.00");
    cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    geometry.SetStandardScreen();
    geometry.SetStandardPlayArea();

    SetScreenMode(geometry.screenWidth, geometry.screenHeight, 32, 60);
    SetClearColor(0, 0, 0);
    SetLogFileEnabled(1);
    SelectGraphicsBackend(2);
    SetFullscreenDisplayPolicy(1);
    SetWindowStartPosition(GetSystemMetrics(SM_CXSCREEN) / 2 - geometry.screenWidth / 2,
                           GetSystemMetrics(SM_CYSCREEN) / 2 - geometry.screenHeight / 2);

    CreateDirectoryA("Save", nullptr);
    CreateDirectoryA("Replay", nullptr);

    // The settings first: built first, they are destroyed last, so they are written after
    // everything else has gone, also when the program ends below without starting.
    cSystemConf::GetInstance();
    cPlayData::GetInstance();

    if (!ChooseScreenMode()) return -1;
    if (InitializeKit() == -1) return -1;
    WriteLog("■ProgramStart\n");
    SetTextureFilterMode(1);

    LoadGameData();

    LoadShaders();
    cScreenSystem& screen = cScreenSystem::GetInstance();
    screen.LoadCsv(cScreenSystem::kTablePath);
    screen.CreateTargets();

    cMenuSystem::GetInstance().PushWeakup();
    return 0;
}

void RunMainLoopPass() {
    // The input's first use (the key file) falls here, after every start-up object.
    cInputSystem::GetInstance().Poll();

    cMenuSystem& menu = cMenuSystem::GetInstance();
    cGameSystem& game = cGameSystem::GetInstance();
    if (!menu.Update()) game.Update(false);

    cScreenSystem& screen = cScreenSystem::GetInstance();
    screen.UpdateShake();
    screen.SetGameTarget();
    ClearDrawTarget();

    game.Draw(false, true);
    cScoreSystem::GetInstance().Draw();
    // By index, so an event that adds another while drawing cannot leave the walk behind.
    const std::vector<std::unique_ptr<cEventBase>>& events = cGameEvent::GetInstance().events;
    for (size_t i = 0; i < events.size(); ++i) events[i]->Draw();
    menu.Draw();
    if (cSystemConf::GetInstance().values[kSettingShowFps] != 0) DrawFps();

    screen.Present();
    cSoundSystem::GetInstance().Step();
    PaceFrame(&cPlayData::GetInstance().playTime);
    PresentFrame();
    ClearDrawTarget();
}

void RunMainLoop() {
    const int exitAfter = FramesBeforeExit();
    for (int presented = 0; PumpWindowMessages() == 0 && !g_QuitRequest;) {
        RunMainLoopPass();
        // Measuring the start-up: gone at once, as if closed by the system, nothing written.
        if (++presented == exitAfter) std::_Exit(0);
    }
}

void EndProgram() {
    cGameSystem::GetInstance().Reset();
    WriteLog("■ProgramEnd\n");
    EndArchiveReader();
    TerminateKit();
}

int RunProgram() {
    // A save past the file-size limit fails as on a full disk, and the log says so.
    IgnoreFileSizeSignal();
    if (StartProgram() != 0) return -1;
    RunMainLoop();
    EndProgram();
    return 0;
}

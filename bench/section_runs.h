// The sections as the section benches play them: Lunatic, the full route, the tables they load,
// how each run starts, its densest frame and a frame drawn whole. Shared by the headless and the
// real-backend section benches and the test of the draws the densest frames take.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "background/background.h"
#include "bosses/boss_frame.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "game/stage_work.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "objects/player_shot.h"
#include "platform/kit.h"
#include "section_pilot.h"

namespace benchsections {

// The image tables of play, from the data set; the screen mode first.
inline void LoadSectionTables() {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(TOVRA_DATA_DIR);
    SetScreenMode(800, 600, 32, 60);
    cScreenGeometry::GetInstance().SetStandardScreen();
    cPlayer::GetInstance().LoadCsv("data/img/Player/Obj_Player.csv");
    cPShot::GetInstance().LoadCsv("data/img/Player/Obj_PShot.csv");
    cZako::GetInstance().LoadCsv("data/img/Enemy/Obj_Zako.csv");
    cBullet::GetInstance().LoadCsv("data/img/Shot/Obj_Bullet.csv");
    cLaser::GetInstance().LoadCsv("data/img/Shot/Obj_Laser.csv");
    cEffect::GetInstance().LoadCsv("data/img/Effect/Obj_Effect.csv");
    cItem::GetInstance().LoadCsv("data/img/Item/Obj_Item.csv");
    cBackGround::GetInstance().LoadCsv("data/img/Back/Obj_BackGround.csv");
    cGameEvent::GetInstance().LoadCsv("data/img/System/System_GameEvent.csv");
    cScoreSystem::GetInstance().LoadCsv("data/img/System/System_ScoreSystemImg.csv");
    cGameBonus::GetInstance().LoadCsv("data/img/System/System_Bonus.csv");
    std::filesystem::current_path(before);
}

struct SectionRun {
    int section;
    int choiceFrame;  // the route's: a stage section's choice (a boss's gates are its own)
    int bonuses;      // granted at a stage section's choice for the full route
    int endFrame;
    bool piloted;  // false: the ship is out of play
    // The frames over which the densest frame is looked for; 0, 0: the whole section.
    int densestFrom = 0;
    int densestTo = 0;
};

inline constexpr SectionRun kSession1{SectionSession1, 7620, 2, 17400, true};
inline constexpr SectionRun kSession2{SectionSession2, 12300, 3, 20400, true};
inline constexpr SectionRun kSession3{SectionSession3, 9855, 4, 16900, false};
// Through the gate (its spells taken as captured) to the last spell and the death.
inline constexpr SectionRun kBoss1{SectionBoss1, 7949, 0, 11920, true};
inline constexpr SectionRun kBoss2{SectionBoss2, 6359, 0, 13800, true};
// The three sisters through their gate to spell 4 and their deaths.
inline constexpr SectionRun kBoss3{SectionBoss3, 0, 0, 14960, true};
// Through both gates to the end of the final boss, the ship out of play; its densest frame is
// looked for in the last spell.
inline constexpr SectionRun kFinal{SectionFinal, 0, 0, 23600, false, 18911, 21715};
// The Extra to the stage clear its boss asks for, the ship out of play (the pilot does not last
// it).
inline constexpr SectionRun kExtra{SectionExtra, -1, 0, 16250, false};

// The full route before the update of frame + 1: a stage section's bonuses at its choice, or the
// spells of a boss's gate captured just before the gate.
inline void TakeFullRoute(const SectionRun& run, int frame) {
    if (FindRouteGate(run.section) == nullptr) {
        if (frame == run.choiceFrame) cGameBonus::GetInstance().stageBonusCount = run.bonuses;
        return;
    }
    for (int i = 0; const RouteGate* gate = FindRouteGate(run.section, i); ++i) {
        if (frame != gate->gateFrame - 1) continue;
        for (int spell = gate->firstSpell; spell <= gate->lastSpell; ++spell)
            cScoreSystem::GetInstance().spellOutcome.at(static_cast<size_t>(spell)) = 1;
    }
}

// A fresh game of the run's section on Lunatic, seeded as every section bench seeds it.
inline void StartSection(const SectionRun& run) {
    cMenuSystem::GetInstance().ResetStack();
    SeedRandom(1414);
    cGameSystem& game = cGameSystem::GetInstance();
    game.SetLevel(2);
    game.params.speedCode = 2;
    game.params.lives = 9;
    game.Start(PlayMode::Practice, run.section, nullptr, nullptr);
    if (!run.piloted) cPlayer::GetPlayerObj()->disabled = 1;
}

// The run being played and its pilot, who flies on from call to call.
struct Playing {
    const SectionRun* run = nullptr;
    std::optional<pilot::cSectionPilot> pilot;
};
inline Playing& NowPlaying() {
    static Playing playing;
    return playing;
}

// The run's section afresh, with a fresh pilot.
inline void RestartSection(const SectionRun& run) {
    StartSection(run);
    NowPlaying().run = &run;
    NowPlaying().pilot.emplace();
}

// Plays the run's section from its start (or on from where the last call left it, the same pilot
// flying on, so that a run played in steps is the run played at once) up to the frame, without
// drawing, the pilot's keys given to the input system as a pad would; the draw pass keeps nothing
// of the game. false when the game ends first.
inline bool PlayTo(const SectionRun& run, int frame) {
    cStageSystem& stage = cStageSystem::GetInstance();
    cGameSystem& game = cGameSystem::GetInstance();
    if (NowPlaying().run != &run || stage.frame.Get() > frame || !game.playing) RestartSection(run);
    std::optional<pilot::cSectionPilot>& pilot = NowPlaying().pilot;
    cInputSystem& input = cInputSystem::GetInstance();
    for (int updates = 0; stage.frame.Get() < frame; ++updates) {
        if (updates > 30000 || !game.playing) return false;
        TakeFullRoute(run, stage.frame.Get());
        input.Poll();
        if (!run.piloted) {
            if (const auto ship = cPlayer::GetPlayerObj()) ship->disabled = 1;
        } else {
            const uint32_t actions = pilot->ChooseActions();
            input.deviceMask = actions;
            for (int a = 0; a < kActionCount; ++a) {
                const bool held = ((actions >> a) & 1u) != 0;
                input.deviceHold[a] = held ? std::min(input.deviceHold[a] + 1, 999) : 0;
            }
        }
        if (!cMenuSystem::GetInstance().Update()) game.Update(false);
    }
    return true;
}

// The objects alive in the managers whose objects a frame draws.
inline size_t LiveObjects() {
    return cPlayer::GetInstance().live.size() + cPShot::GetInstance().live.size() +
           cBullet::GetInstance().live.size() + cLaser::GetInstance().live.size() +
           cZako::GetInstance().live.size() + cEffect::GetInstance().live.size() +
           cBackGround::GetInstance().live.size() + cItem::GetInstance().live.size();
}

// Whether the run's densest frame is looked for at this frame.
inline bool WatchedForDensest(const SectionRun& run, int frame) {
    return run.densestTo == 0 || (frame >= run.densestFrom && frame <= run.densestTo);
}

// The frame of the run with the most live objects (the first of them), the run played from its
// start to its end; -1 when the game ends before the frames watched.
inline int DensestFrame(const SectionRun& run) {
    RestartSection(run);
    int densest = -1;
    size_t most = 0;
    for (int frame = 1; frame <= run.endFrame && PlayTo(run, frame); ++frame) {
        const size_t live = LiveObjects();
        if (WatchedForDensest(run, frame) && (densest < 0 || live > most)) {
            densest = frame;
            most = live;
        }
    }
    return densest;
}

// One frame as the main loop draws it, the game held where it is: the game, the score display,
// the events and the menus into the game screen, which the screen system puts on the back buffer.
inline void DrawWholeFrame() {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    screen.SetGameTarget();
    ClearDrawTarget();
    cGameSystem::GetInstance().Draw(false, true);
    cScoreSystem::GetInstance().Draw();
    // By index, as the main loop walks them.
    const std::vector<std::unique_ptr<cEventBase>>& events = cGameEvent::GetInstance().events;
    for (size_t i = 0; i < events.size(); ++i) events[i]->Draw();
    cMenuSystem::GetInstance().Draw();
    screen.Present();
    PresentFrame();
    ClearDrawTarget();
    PumpWindowMessages();
}

}  // namespace benchsections

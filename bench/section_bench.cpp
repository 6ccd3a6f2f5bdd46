// Whole sections on Lunatic, full route: every game update and its draw pass into the headless
// backend. Session1 and Session2 are played by the scripted pilot; Session3 runs with the ship out
// of play, so that no enemy is shot down and every one lives its whole time (the pilot does not
// last the Lunatic full route there). Reports the game's own seconds (the pilot's thinking apart),
// the multiple of real time (60 updates a second), the peak of live objects and the slowest single
// update; beside each, the same updates without the draw pass as the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "../tests/support/section_pilot.h"
#include "background/background.h"
#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/stage_system.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/player_shot.h"
#include "platform/kit.h"

namespace {

void LoadTables() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    headless::Reset();
    // The draw calls go through the whole draw pass into the backend, which keeps no list.
    headless::SetDrawRecording(false);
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

size_t LiveObjects() {
    return cPlayer::GetInstance().live.size() + cPShot::GetInstance().live.size() +
           cBullet::GetInstance().live.size() + cLaser::GetInstance().live.size() +
           cZako::GetInstance().live.size() + cEffect::GetInstance().live.size() +
           cBackGround::GetInstance().live.size() + cItem::GetInstance().live.size();
}

struct SectionRun {
    int section;
    int choiceFrame;  // the route's; the bonuses for the full route are granted there
    int bonuses;
    int endFrame;
    bool piloted;  // false: the ship is out of play
};

constexpr SectionRun kSession1{SectionSession1, 7620, 2, 17400, true};
constexpr SectionRun kSession2{SectionSession2, 12300, 3, 20400, true};
constexpr SectionRun kSession3{SectionSession3, 9855, 4, 16900, false};

void PlaySection(benchmark::State& state, const SectionRun& run, bool draw) {
    LoadTables();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        cMenuSystem::GetInstance().ResetStack();
        SeedRandom(1414);
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(2);
        game.params.speedCode = 2;
        game.params.lives = 9;
        game.Start(1, run.section, nullptr, nullptr);
        if (!run.piloted) cPlayer::GetPlayerObj()->disabled = 1;
        testsupport::cSectionPilot pilot;
        size_t peak = 0;
        double slowest = 0.0;
        int updates = 0;
        double gameSeconds = 0.0;  // the game's own updates and draws, without the pilot
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        cStageSystem& stage = cStageSystem::GetInstance();
        while (stage.frame.Get() <= run.endFrame && updates < 25000) {
            if (stage.frame.Get() == run.choiceFrame)
                cGameBonus::GetInstance().stageBonusCount = run.bonuses;
            if (run.piloted) pilot.HoldKeys();
            cInputSystem::GetInstance().Poll();
            const Clock::time_point before = Clock::now();
            if (!cMenuSystem::GetInstance().Update()) game.Update(false);
            if (draw) game.Draw(false, true);
            const double spent = std::chrono::duration<double>(Clock::now() - before).count();
            gameSeconds += spent;
            slowest = std::max(slowest, spent);
            peak = std::max(peak, LiveObjects());
            ++updates;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["seconds"] = gameSeconds;
        state.counters["with_pilot_seconds"] = seconds;
        state.counters["x_real_time"] = updates / 60.0 / gameSeconds;
        state.counters["peak_objects"] = static_cast<double>(peak);
        state.counters["slowest_update_ms"] = slowest * 1000.0;
        state.counters["updates"] = updates;
    }
}

void BM_Session1LunaticWithDraw(benchmark::State& state) {
    PlaySection(state, kSession1, true);
}
void BM_Session1LunaticUpdatesOnly(benchmark::State& state) {
    PlaySection(state, kSession1, false);
}
void BM_Session2LunaticWithDraw(benchmark::State& state) {
    PlaySection(state, kSession2, true);
}
void BM_Session2LunaticUpdatesOnly(benchmark::State& state) {
    PlaySection(state, kSession2, false);
}
void BM_Session3LunaticWithDraw(benchmark::State& state) {
    PlaySection(state, kSession3, true);
}
void BM_Session3LunaticUpdatesOnly(benchmark::State& state) {
    PlaySection(state, kSession3, false);
}

BENCHMARK(BM_Session1LunaticUpdatesOnly)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Session1LunaticWithDraw)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Session2LunaticUpdatesOnly)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Session2LunaticWithDraw)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Session3LunaticUpdatesOnly)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Session3LunaticWithDraw)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

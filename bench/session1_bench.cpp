// The whole of Session1 on Lunatic, full route, played by the scripted pilot: every game update
// and its draw pass into the headless backend. Reports the game's own seconds (the pilot's
// thinking apart), the multiple of real time (60 updates a second), the peak of live objects and
// the slowest single update; beside it, the same updates without the draw pass as the baseline.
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

void PlaySession1(benchmark::State& state, bool draw) {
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
        game.Start(1, SectionSession1, nullptr, nullptr);
        testsupport::cSectionPilot pilot;
        size_t peak = 0;
        double slowest = 0.0;
        int updates = 0;
        double gameSeconds = 0.0;  // the game's own updates and draws, without the pilot
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        cStageSystem& stage = cStageSystem::GetInstance();
        while (stage.frame.Get() <= 17400 && updates < 20000) {
            if (stage.frame.Get() == 7620) cGameBonus::GetInstance().stageBonusCount = 2;
            pilot.HoldKeys();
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
    PlaySession1(state, true);
}
void BM_Session1LunaticUpdatesOnly(benchmark::State& state) {
    PlaySession1(state, false);
}

BENCHMARK(BM_Session1LunaticUpdatesOnly)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Session1LunaticWithDraw)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

// Whole sections on Lunatic, full route: every game update and its draw pass into the headless
// backend. Session1, Session2, Boss1 and Boss2 (through their gates) are played by the scripted
// pilot; Session3 and the final boss (through both gates) run with the ship out of play, so that
// no enemy is shot down and every one lives its whole time (the pilot does not last the Lunatic
// full route there). Reports the game's own seconds (the pilot's thinking apart), the multiple of
// real time (60 updates a second), the peak of live objects with the CPU time of that densest
// frame beside its goal, and the slowest single update; beside each, the same updates without the
// draw pass as the baseline. Last, a whole game on Normal by the pilot to the final section's full
// route, as a multiple of real time.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "background/background.h"
#include "bench_timing.h"
#include "bosses/boss_frame.h"
#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/play_data.h"
#include "game/stage_system.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/player_shot.h"
#include "platform/kit.h"
#include "section_pilot.h"
#include "section_runs.h"

namespace {

using benchtiming::Seconds;
using benchtiming::ThreadCpuSeconds;

void LoadTables() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    headless::Reset();
    // The draw calls go through the whole draw pass into the backend, which keeps no list.
    headless::SetDrawRecording(false);
    benchsections::LoadSectionTables();
    // The play data loads on first use, and saving a fresh one reseeds the generator: load it
    // here, so the first game's seed is drawn from the bench's own seed as every later one's is.
    cPlayData::GetInstance();
}

// What the densest frame's update and draw may take: well within a frame of 16.7 ms.
constexpr double kDensestFrameGoalMs = 2.5;

using benchsections::kBoss1;
using benchsections::kBoss2;
using benchsections::kBoss3;
using benchsections::kExtra;
using benchsections::kFinal;
using benchsections::kSession1;
using benchsections::kSession2;
using benchsections::kSession3;
using benchsections::SectionRun;
using benchsections::TakeFullRoute;

void PlaySection(benchmark::State& state, const SectionRun& run, bool draw) {
    LoadTables();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        benchsections::StartSection(run);
        cGameSystem& game = cGameSystem::GetInstance();
        pilot::cSectionPilot pilot;
        size_t peak = 0;
        double slowest = 0.0;
        int updates = 0;
        double gameSeconds = 0.0;  // the game's own updates and draws, without the pilot
        double densestCpu = 0.0;   // CPU of the update (and draw) with the most live objects
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        cStageSystem& stage = cStageSystem::GetInstance();
        while (stage.frame.Get() <= run.endFrame && updates < 25000) {
            const int frame = stage.frame.Get();
            TakeFullRoute(run, frame);
            if (run.piloted) {
                pilot.HoldKeys();
            } else if (const auto ship = cPlayer::GetPlayerObj()) {
                ship->disabled = 1;  // kept out of play, also where a script frees it
            }
            cInputSystem::GetInstance().Poll();
            const Clock::time_point before = Clock::now();
            const double cpuBefore = ThreadCpuSeconds();
            if (!cMenuSystem::GetInstance().Update()) game.Update(false);
            if (draw) game.Draw(false, true);
            const double spent = std::chrono::duration<double>(Clock::now() - before).count();
            const double cpu = ThreadCpuSeconds() - cpuBefore;
            gameSeconds += spent;
            slowest = std::max(slowest, spent);
            const size_t live = benchsections::LiveObjects();
            if (benchsections::WatchedForDensest(run, frame) && live > peak) {
                peak = live;
                densestCpu = cpu;
            }
            ++updates;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["seconds"] = gameSeconds;
        state.counters["with_pilot_seconds"] = seconds;
        state.counters["x_real_time"] = updates / 60.0 / gameSeconds;
        state.counters["peak_objects"] = static_cast<double>(peak);
        state.counters["slowest_update_ms"] = slowest * 1000.0;
        state.counters["densest_frame_cpu_ms"] = densestCpu * 1000.0;
        state.counters["densest_goal_ms"] = kDensestFrameGoalMs;
        state.counters["updates"] = updates;
    }
}

void BM_Boss1LunaticWithDraw(benchmark::State& state) {
    PlaySection(state, kBoss1, true);
}
void BM_Boss1LunaticUpdatesOnly(benchmark::State& state) {
    PlaySection(state, kBoss1, false);
}
void BM_Boss2LunaticWithDraw(benchmark::State& state) {
    PlaySection(state, kBoss2, true);
}
void BM_Boss2LunaticUpdatesOnly(benchmark::State& state) {
    PlaySection(state, kBoss2, false);
}
void BM_ExtraLunaticWithDraw(benchmark::State& state) {
    PlaySection(state, kExtra, true);
}
void BM_ExtraLunaticUpdatesOnly(benchmark::State& state) {
    PlaySection(state, kExtra, false);
}
void BM_FinalLunaticWithDraw(benchmark::State& state) {
    PlaySection(state, kFinal, true);
}
void BM_FinalLunaticUpdatesOnly(benchmark::State& state) {
    PlaySection(state, kFinal, false);
}

// A whole game on Normal, Session1 to the final section's stage clear, by the pilot that plays
// bosses for their spell cards, on nine lives, casting THUNDER, each section to its stage clear
// and on to the next as the result screen does; the multiple of real time of the game's own
// updates (and draws), beside its goal. Whether the final boss's gates let it through to the
// full route is reported beside (the game differs from the round trip's, which starts from a
// fresh fixture; every run here plays the same game).
void PlayWholeGame(benchmark::State& state, bool draw) {
    LoadTables();
    using Clock = std::chrono::steady_clock;
    constexpr double kRealTimeGoal = 150.0;
    for (auto _ : state) {
        state.PauseTiming();
        cMenuSystem& menu = cMenuSystem::GetInstance();
        menu.ResetStack();
        SeedRandom(3141);
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(1);
        game.params.speedCode = 2;
        game.params.lives = 9;
        game.params.spellType = 1;
        game.Start(PlayMode::FullGame, SectionSession1, nullptr, nullptr);
        pilot::cSectionPilot pilot;
        pilot.captureSpells = true;
        int updates = 0;
        double gameSeconds = 0.0;
        state.ResumeTiming();
        for (int section = SectionSession1; section <= SectionFinal; ++section) {
            if (section != SectionSession1) {
                menu.ClearTasks();
                game.NextSection();
            }
            for (int n = 0; n < 25000 && menu.IsEmpty() && game.playing; ++n) {
                pilot.HoldKeys();
                cInputSystem::GetInstance().Poll();
                const Clock::time_point before = Clock::now();
                // The stage clear's result screen ends the section.
                if (!menu.Update()) game.Update(false);
                if (draw) game.Draw(false, true);
                gameSeconds += std::chrono::duration<double>(Clock::now() - before).count();
                ++updates;
            }
        }
        state.counters["seconds"] = gameSeconds;
        state.counters["x_real_time"] = updates / 60.0 / gameSeconds;
        state.counters["x_real_time_goal"] = kRealTimeGoal;
        state.counters["updates"] = updates;
        state.counters["final_full_route"] =
            cScoreSystem::GetInstance().records[SectionFinal].routeFlag;
    }
}

void BM_WholeGameNormalWithDraw(benchmark::State& state) {
    PlayWholeGame(state, true);
}
void BM_WholeGameNormalUpdatesOnly(benchmark::State& state) {
    PlayWholeGame(state, false);
}
void BM_Boss3LunaticWithDraw(benchmark::State& state) {
    PlaySection(state, kBoss3, true);
}
void BM_Boss3LunaticUpdatesOnly(benchmark::State& state) {
    PlaySection(state, kBoss3, false);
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
BENCHMARK(BM_Boss1LunaticUpdatesOnly)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Boss1LunaticWithDraw)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Boss2LunaticUpdatesOnly)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Boss2LunaticWithDraw)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_FinalLunaticUpdatesOnly)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_FinalLunaticWithDraw)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ExtraLunaticUpdatesOnly)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ExtraLunaticWithDraw)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WholeGameNormalUpdatesOnly)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WholeGameNormalWithDraw)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Boss3LunaticUpdatesOnly)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Boss3LunaticWithDraw)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

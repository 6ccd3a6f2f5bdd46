// The game's central promise: a game recorded with scripted input, saved as a replay, read back
// and played again is the same game - the same score, the same section records and the same
// state after every single game update.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <ostream>
#include <vector>

#include "core/input_system.h"
#include "core/screen_system.h"
#include "game/replay_file.h"
#include "game/score_system.h"
#include "game/state_hash.h"
#include "game_fixture.h"
#include "menus/menu_ending.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/player_shot.h"
#include "platform/kit.h"
#include "section_pilot.h"
#include "support/test_support.h"

namespace {

// A small section in place of a real one, so that a game of each mode, and a full game across
// three sections, goes round in a few hundred updates: a pilot steered by the game's effective
// input, which fires while shot is held, and drifting objects whose every step draws from the
// generator. Score and counters depend on all of it.
class cDrifterObj : public cObjBase {
public:
    bool Update() override {
        x += vx + GetRandomInt(4) - 2;
        y += vy;
        life -= GetRandomInt(1);
        age.Set(age.Get() + 1);
        if (age.Get() > 90 || life <= 0) alive = 0;
        return alive != 0;
    }
    void Draw() override {}
};

template <typename Manager>
void AddDrifter(Manager& manager, double x, double y, double angle, double speed, int life) {
    auto drifter = std::make_shared<cDrifterObj>();
    drifter->Init(13, drifter, x, y, angle, speed, 255, BlendAlpha, nullptr, 0, 1.0);
    drifter->life = life;
    manager.AddObj(drifter);
}

class cPilotObj : public cObjBase {
public:
    bool Update() override {
        const cInputSystem& input = cInputSystem::GetInstance();
        const uint32_t mask = input.mask;
        x += 4.0 * (((mask >> kActionRight) & 1) - ((mask >> kActionLeft) & 1));
        y += 4.0 * (((mask >> kActionDown) & 1) - ((mask >> kActionUp) & 1));
        if (input.hold[kActionShot] % 5 == 1) {
            AddDrifter(cPShot::GetInstance(), x, y, 270.0 + GetRandomInt(20) - 10, 8.0, 3);
            ++cScoreSystem::GetInstance().current->kills;
        }
        if (input.hold[kActionSpell] == 1) cScoreSystem::GetInstance().current->erased += 10;
        age.Set(age.Get() + 1);
        return true;
    }
    void Draw() override {}
};

void StandInSection(cStageSystem& stage) {
    if (stage.frame.Get() == 0) {
        auto pilot = std::make_shared<cPilotObj>();
        pilot->Init(10, pilot, 400.0, 500.0, 0.0, 0.0, 255, BlendAlpha, nullptr, 0, 1.0);
        cEffect::GetInstance().AddObj(pilot);
    }
    if (stage.frame.IsEvery(0, 9999, 7)) {
        AddDrifter(cBullet::GetInstance(), 175 + GetRandomInt(450), GetRandomInt(100), 90.0,
                   1.0 + GetRandomInt(30) / 10.0, 10 + GetRandomInt(20));
    }
    StageRecord& record = *cScoreSystem::GetInstance().current;
    record.score += cInputSystem::GetInstance().mask * 3 + GetRandomInt(9);
    record.damage += static_cast<int>(cPShot::GetInstance().live.size());
}

// Every game update first records the state the previous one left, then runs the section.
std::vector<uint64_t> g_Hashes;
cStageSystem::Script g_SectionScript = nullptr;
void HashingScript(cStageSystem& stage) {
    g_Hashes.push_back(HashGameState());
    if (g_SectionScript) g_SectionScript(stage);
}
void WrapSection(cStageSystem::Script standIn) {
    cStageSystem& stage = cStageSystem::GetInstance();
    g_SectionScript = standIn ? standIn : stage.script;
    stage.script = &HashingScript;
}

// The next section at once, with no screen left. The result screen would first run its updates
// (cMenu_StageClear::kUpdates) with the game under it and then hand over, counts kept; this round
// trip steps over it, in the recording and the playback alike, to test the format. The replay
// flow tests and the replay checker run the real result.
void GoOnToNextSection() {
    cMenuSystem::GetInstance().ClearTasks();
    cGameSystem::GetInstance().NextSection();
}

// Scripted play: the directions change every 13 frames, shot is held in bursts, spell tapped.
void HoldKeysForFrame(int frame) {
    const cKeyConf& keys = cInputSystem::GetInstance().keyConf;
    headless::ReleaseAllKeys();
    const int direction = (frame / 13) % 6;  // 4 and 5: no direction
    if (direction < 4) headless::SetKeyHeld(keys.keyCode[direction], true);
    if ((frame / 40) % 3 != 2) headless::SetKeyHeld(keys.keyCode[kActionShot], true);
    if (frame % 97 == 50) headless::SetKeyHeld(keys.keyCode[kActionSpell], true);
}

// THUNDER and KAIHOU casts seen while recording: updates after which a beam or a fish of age 0
// is live.
int g_SpellCasts = 0;
void CountSpellCast() {
    for (const auto& obj : cPShot::GetInstance().live) {
        const auto* shot = dynamic_cast<const cPShotObj*>(obj.get());
        if (shot && shot->age.Get() == 0 &&
            (shot->beamMode == 1 || shot->updateFn == &cPShotObj::UpdateKaihou)) {
            ++g_SpellCasts;
            return;
        }
    }
}

struct Outcome {
    std::vector<uint64_t> hashes;
    std::array<StageRecord, 11> records{};
    bool stageClear = false;  // ended on the stage-clear screen, not the continue screen
    bool endingRoll = false;  // ran on to the game's end, the ending roll on top
};

// A game over (the continue screen), a stage clear or the end of play stops the game updates for
// good: no count of them is ever reached after that.
bool GameStopped() {
    return !cMenuSystem::GetInstance().IsEmpty() || cGameSystem::GetInstance().playing == 0;
}

bool AtStageClear() {
    const cMenuSystem& menu = cMenuSystem::GetInstance();
    return !menu.IsEmpty() && menu.gameRunsUnderMenu == 1 &&
           cScoreSystem::GetInstance().current->creditsUsed == 0;
}

Outcome Finish(bool stageClear, bool endingRoll = false) {
    Outcome outcome;
    g_Hashes.push_back(HashGameState());
    outcome.hashes = g_Hashes;
    outcome.records = cScoreSystem::GetInstance().records;
    outcome.stageClear = stageClear;
    outcome.endingRoll = endingRoll;
    return outcome;
}

// After the final section of a whole game, its result screen runs (the game under it) until the
// game ends: then the ending roll follows, or in a playback the replay list.
template <typename Step>
bool RunToTheGamesEnd(Step step) {
    for (int guard = 0; cGameSystem::GetInstance().playing != 0; ++guard) {
        if (guard > 2000) return false;
        step();
        // The result screen hands over once its cover is drawn.
        cScreenSystem::GetInstance().Present();
    }
    return dynamic_cast<const cMenu_Ending*>(cMenuSystem::GetInstance().GetTop()) != nullptr;
}

struct Case {
    const char* what;
    PlayMode mode;
    std::vector<int> sections;  // played in order
    int updatesPerSection;
    cStageSystem::Script standIn;  // null: the section's own script
    bool inputMatters;             // the scripted input changes this game
    bool piloted = false;          // the pilot plays instead of the fixed key pattern
    int lives = -1;                // as the practice screen offers, 0 to 9; -1: the default
    bool toStageClear = false;     // the whole section is played, to its stage-clear screen
    int spellType = 0;             // BOMB; THUNDER and KAIHOU games must cast theirs
    int level = 1;                 // 3: the Extra level
    bool carefulPilot = false;     // the pilot saves its fever and dodges where the ship is hit
    int speedCode = 0;             // the ship's speed, 0 to 4, as the player select offers
    bool captureSpells = false;    // the pilot plays bosses for their spell cards
    bool toEndingRoll = false;     // the final section cleared, on to the ending roll
    int seed = 2718;
};

// A whole game, Session1 to the ending roll, by the pilot that plays bosses for their cards.
Case WholeGame(const char* what, int level, int speedCode, int seed) {
    return Case{.what = what,
                .mode = PlayMode::FullGame,
                .sections = {SectionSession1, SectionBoss1, SectionSession2, SectionBoss2,
                             SectionSession3, SectionBoss3, SectionFinal},
                .updatesPerSection = 25000,
                .standIn = nullptr,
                .inputMatters = true,
                .piloted = true,
                .lives = 9,
                .toStageClear = true,
                .spellType = 1,
                .level = level,
                .speedCode = speedCode,
                .captureSpells = true,
                .toEndingRoll = true,
                .seed = seed};
}

// A practice of one section by the pilot on Normal, on nine lives, to its stage clear, casting
// the spell of the type.
Case PilotedWithSpell(const char* what, int section, int updatesPerSection, int spellType) {
    return Case{.what = what,
                .mode = PlayMode::Practice,
                .sections = {section},
                .updatesPerSection = updatesPerSection,
                .standIn = nullptr,
                .inputMatters = true,
                .piloted = true,
                .lives = 9,
                .toStageClear = true,
                .spellType = spellType};
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class ReplayRoundTripTest : public GameFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        folder_.MakeFolder("Replay");
        g_Hashes.clear();
        g_SpellCasts = 0;
        LoadSectionTables();
    }
    void TearDown() override {
        headless::ResetInput();
        GameFixture::TearDown();
    }

    // Records a new game with the scripted keys, polled like the main loop does.
    static Outcome Record(const Case& c) {
        SeedRandom(c.seed);
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(c.level);
        if (c.lives >= 0) game.params.lives = c.lives;
        game.params.spellType = c.spellType;
        game.params.speedCode = c.speedCode;
        game.Start(c.mode, c.sections.front(), nullptr, nullptr);
        int frame = 0;
        pilot::cSectionPilot pilot;
        if (c.carefulPilot) pilot.PlayCarefully();
        pilot.captureSpells = c.captureSpells;
        for (size_t i = 0; i < c.sections.size(); ++i) {
            if (i > 0) GoOnToNextSection();
            WrapSection(c.standIn);
            const size_t until = g_Hashes.size() + static_cast<size_t>(c.updatesPerSection);
            while (g_Hashes.size() < until && !GameStopped()) {
                if (c.piloted) {
                    pilot.HoldKeys();
                } else {
                    HoldKeysForFrame(frame++);
                }
                cInputSystem::GetInstance().Poll();
                RunFrame();
                CountSpellCast();
            }
        }
        const bool stageClear = AtStageClear();
        bool endingRoll = false;
        if (c.toEndingRoll) {
            endingRoll = RunToTheGamesEnd([&] {
                pilot.HoldKeys();
                cInputSystem::GetInstance().Poll();
                RunFrame();
            });
        }
        headless::ResetInput();
        cInputSystem::GetInstance().Poll();
        return Finish(stageClear, endingRoll);
    }

    // Plays the replay back with no key held, through the same number of game updates.
    static Outcome Play(const Case& c, const PlayParams& params, const StageRecord* records) {
        g_Hashes.clear();
        // As a screen that starts a playback does: no screen of the recorded game stays.
        cMenuSystem::GetInstance().ResetStack();
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(params.level);
        EXPECT_TRUE(game.Start(params.mode, params.firstSection, &params, records));
        for (size_t i = 0; i < c.sections.size(); ++i) {
            if (i > 0) GoOnToNextSection();
            WrapSection(c.standIn);
            const size_t until = g_Hashes.size() + static_cast<size_t>(c.updatesPerSection);
            for (int guard = 0; g_Hashes.size() < until && !GameStopped() && guard < 100000;
                 ++guard) {
                cInputSystem::GetInstance().Poll();
                RunFrame();
            }
        }
        const bool stageClear = AtStageClear();
        if (c.toEndingRoll) {
            RunToTheGamesEnd([] {
                cInputSystem::GetInstance().Poll();
                RunFrame();
            });
        }
        return Finish(stageClear);
    }

    testsupport::cTempFolder folder_;
    testsupport::cScopedCurrentFolder current_{folder_.Path()};
};

TEST_P(ReplayRoundTripTest, PlayingTheReplayGivesTheSameGameUpdateForUpdate) {
    const Case& c = GetParam();
    const Outcome recorded = Record(c);
    if (c.toStageClear)
        ASSERT_TRUE(recorded.stageClear)
            << "no stage clear after " << recorded.hashes.size() << " updates";
    if (c.spellType != 0) EXPECT_GT(g_SpellCasts, 0) << "the spell was never cast";
    if (c.toEndingRoll) {
        // The final section on its full route, no credit used: the ending roll, not the advice.
        EXPECT_EQ(recorded.records[SectionFinal].routeFlag, 1);
        EXPECT_EQ(cScoreSystem::GetInstance().GetTotalCreditsUsed(), 0);
        ASSERT_TRUE(recorded.endingRoll) << "no ending roll after " << recorded.hashes.size();
    }
    ASSERT_EQ(WriteReplay(42, "RoundTrip"), kReplayOk);
    cGameSystem::GetInstance().End();

    // As the replay screens do: the detail reads the records, then the logs into emptied ones.
    cInputSystem::GetInstance().ClearReplayLog();
    PlayParams params;
    StageRecord records[11];
    ASSERT_EQ(ReadReplay(42, kReplayReadRecords, nullptr, nullptr, &params, records), kReplayOk);
    ASSERT_EQ(ReadReplay(42, kReplayReadAll, nullptr, nullptr, nullptr, nullptr), kReplayOk);
    const Outcome played = Play(c, params, records);

    ASSERT_EQ(played.hashes.size(), recorded.hashes.size());
    for (size_t i = 0; i < recorded.hashes.size(); ++i)
        ASSERT_EQ(played.hashes[i], recorded.hashes[i]) << "state after game update " << i;
    EXPECT_EQ(std::memcmp(played.records.data(), recorded.records.data(), sizeof(recorded.records)),
              0);
    int64_t recordedScore = 0, playedScore = 0;
    for (int s = 0; s < 11; ++s) {
        recordedScore += recorded.records[static_cast<size_t>(s)].score;
        playedScore += played.records[static_cast<size_t>(s)].score;
        // The records the replay file kept are those the game ended with.
        for (int section : c.sections) {
            if (section != s) continue;
            EXPECT_EQ(std::memcmp(&records[s], &recorded.records[static_cast<size_t>(s)],
                                  sizeof(StageRecord)),
                      0)
                << "section " << s;
        }
    }
    EXPECT_EQ(playedScore, recordedScore);
    if (c.toEndingRoll)
        std::cout << c.what << ": " << recorded.hashes.size() << " updates, score " << recordedScore
                  << "\n";
    // Every section of a played game was reached and played.
    for (int section : c.sections) {
        if (c.inputMatters)
            EXPECT_NE(recorded.records[static_cast<size_t>(section)].score, 0)
                << "section " << section;
    }
    EXPECT_EQ(played.stageClear, recorded.stageClear);

    if (c.inputMatters) {
        // Without its logs the same seed plays another game: the input really travelled.
        cGameSystem::GetInstance().End();
        cInputSystem::GetInstance().ClearReplayLog();
        const Outcome blind = Play(c, params, records);
        EXPECT_NE(blind.hashes.back(), recorded.hashes.back());
        EXPECT_GT(recordedScore, 0);
    }
}

using enum PlayMode;

INSTANTIATE_TEST_SUITE_P(
    Games, ReplayRoundTripTest,
    ::testing::Values(
        Case{"PracticeOfAStandInSection", Practice, {SectionBoss2}, 600, &StandInSection, true},
        Case{"FullGameOverThreeStandInSections",
             FullGame,
             {SectionSession1, SectionBoss1, SectionSession2},
             250,
             &StandInSection,
             true},
        Case{"ExtraWithAStandInSection", Extra, {SectionExtra}, 300, &StandInSection, true},
        // Session1's own script, its first 600 updates under the fixed key pattern.
        Case{"Session1OpeningUnderFixedKeys", Practice, {SectionSession1}, 600, nullptr, false},
        // The whole of Session1 with its enemies, played by the pilot to its stage clear.
        Case{"Session1Piloted", Practice, {SectionSession1}, 8000, nullptr, true, true},
        // The whole of Session3 on Normal by the pilot, on the most lives practice offers, from
        // its silent opening to its stage clear.
        Case{"Session3Piloted", Practice, {SectionSession3}, 12000, nullptr, true, true, 9, true},
        // The whole of Session2 on Normal by the pilot, on nine lives, to its stage clear.
        Case{"Session2Piloted", Practice, {SectionSession2}, 13000, nullptr, true, true, 9, true},
        // The whole of Boss1 on Normal by the pilot, on nine lives, to its stage clear.
        Case{"Boss1Piloted", Practice, {SectionBoss1}, 12000, nullptr, true, true, 9, true},
        // The whole of Boss2 on Normal by the pilot, on nine lives, to its stage clear.
        Case{"Boss2Piloted", Practice, {SectionBoss2}, 14000, nullptr, true, true, 9, true},
        // The whole Extra by the pilot, on its one ship, to the stage clear its boss asks for.
        Case{"ExtraPiloted",
             Extra,
             {SectionExtra},
             16400,
             nullptr,
             true,
             true,
             -1,
             true,
             0,
             3,
             true},
        // The whole of Boss3 on Normal by the pilot, on nine lives, to its stage clear.
        Case{"Boss3Piloted", Practice, {SectionBoss3}, 15500, nullptr, true, true, 9, true},
        // A full game by the pilot from Session1 through Boss1 (each to its stage clear) and on
        // into Session2.
        Case{"FullGameThroughBoss1IntoSession2",
             FullGame,
             {SectionSession1, SectionBoss1, SectionSession2},
             8200,
             nullptr,
             true,
             true,
             9},
        // A whole game on each level by the pilot playing the bosses for their spell cards, on
        // nine lives, casting THUNDER, each section to its stage clear: the final boss's gates
        // find their spells captured, and the game runs on to the ending roll.
        WholeGame("WholeGameEasyToTheEndingRoll", 0, 2, 2718),
        WholeGame("WholeGameNormalToTheEndingRoll", 1, 2, 3141),
        WholeGame("WholeGameLunaticToTheEndingRoll", 2, 3, 2718),
        // THUNDER and KAIHOU aim from the enemy list of their last cast, which outlives the
        // enemies in it: Session1 and Session2 by the pilot, casting them, to their stage clears.
        PilotedWithSpell("Session1PilotedThunder", SectionSession1, 12000, 1),
        PilotedWithSpell("Session1PilotedKaihou", SectionSession1, 12000, 2),
        PilotedWithSpell("Session2PilotedThunder", SectionSession2, 13000, 1),
        PilotedWithSpell("Session2PilotedKaihou", SectionSession2, 13000, 2)),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace

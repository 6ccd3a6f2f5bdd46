// Each section from its first frame to the stage-clear screen on each difficulty and route, one
// row a play, played by the scripted pilot with the real enemies, by the game's rules: shots,
// fever and spells as a player has them, no invincibility.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <string>

#include "bosses/boss_frame.h"
#include "enemies/section_scripts.h"
#include "game/bonus_award.h"
#include "game/game_fixture.h"
#include "game/score_system.h"
#include "section_pilot.h"

namespace {

struct Play {
    const char* name;
    int section;
    int choiceFrame;  // of the route: a stage section's choice, or a boss's route gate
    int level;
    int speedCode;  // the ship's speed the player picked, 0 to 4
    int lives;      // as the practice screen offers, 0 to 9
    // Set at the choice frame to take a route; -1: as played. A stage section's bonuses; at a
    // boss's gate 1 has every spell it tests captured, 0 has them failed.
    int forcedAtChoice;
    bool fullRoute;
    int requestFrame;
    bool carefulPilot = false;  // the pilot saves its fever and dodges where the ship is hit
};

constexpr int kLevelExtra = 3;

// What a row sets before the update of frame + 1: at its choice frame the stage bonuses, or, the
// frame before each gate of a boss section (the final boss has two), the outcomes of the spells
// that the gate tests.
void ForceRoute(const Play& play, int frame) {
    if (play.forcedAtChoice < 0) return;
    if (FindRouteGate(play.section) == nullptr) {
        if (frame == play.choiceFrame)
            cGameBonus::GetInstance().stageBonusCount = play.forcedAtChoice;
        return;
    }
    cScoreSystem& score = cScoreSystem::GetInstance();
    for (int i = 0; const RouteGate* gate = FindRouteGate(play.section, i); ++i) {
        if (frame != gate->gateFrame - 1) continue;
        for (int spell = gate->firstSpell; spell <= gate->lastSpell; ++spell)
            score.spellOutcome.at(static_cast<size_t>(spell)) = play.forcedAtChoice != 0 ? 1 : 2;
    }
}

void PrintTo(const Play& p, std::ostream* os) {
    *os << p.name;
}

class SectionPlaythroughTest : public GameFixture, public ::testing::WithParamInterface<Play> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadSectionTables();
    }
    void TearDown() override {
        headless::ResetInput();
        GameFixture::TearDown();
    }
};

TEST_P(SectionPlaythroughTest, ThePilotReachesTheStageClear) {
    const Play& play = GetParam();
    SeedRandom(1414);
    cGameSystem& game = cGameSystem::GetInstance();
    game.SetLevel(play.level);
    game.params.speedCode = play.speedCode;
    game.params.lives = play.lives;
    // The Extra level plays only as the Extra game, as the player select starts it.
    ASSERT_TRUE(game.Start(play.level == kLevelExtra ? PlayMode::Extra : PlayMode::Practice,
                           play.section, nullptr, nullptr));
    cMenuSystem& menu = cMenuSystem::GetInstance();
    pilot::cSectionPilot pilot;
    if (play.carefulPilot) pilot.PlayCarefully();
    int requestFrame = -1;
    int requests = 0;
    for (int guard = 0; guard < 25000 && menu.IsEmpty(); ++guard) {
        pilot.HoldKeys();
        cInputSystem::GetInstance().Poll();
        const uint8_t pendingBefore = menu.stageClearPending;
        const int frame = StageFrame();
        ForceRoute(play, frame);
        RunFrame();
        if (pendingBefore == 0 && menu.stageClearPending != 0) {
            ++requests;
            requestFrame = frame;
        }
    }
    const StageRecord& record = *cScoreSystem::GetInstance().current;
    std::cout << play.name << ": frame " << StageFrame() << ", score " << record.score
              << ", misses " << record.misses << ", lives " << cScoreSystem::GetInstance().lives
              << ", bonuses " << cGameBonus::GetInstance().GetStageBonusCount() << ", spells";
    for (int outcome : cScoreSystem::GetInstance().spellOutcome) std::cout << " " << outcome;
    std::cout << "\n";
    ASSERT_FALSE(menu.IsEmpty()) << "the section did not end";
    // The stage-clear screen, not the continue screen: the pilot survived on its lives.
    EXPECT_EQ(menu.gameRunsUnderMenu, 1);
    EXPECT_EQ(record.creditsUsed, 0);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(requestFrame, play.requestFrame);
    EXPECT_EQ(menu.clearFlag, play.fullRoute ? 1 : 0);
    // A stage section keeps its route in the stage work; a boss's gate decides its own.
    if (cScoreSystem::GetInstance().bossSection == 0)
        EXPECT_EQ(cStageSystem::GetInstance().fullRoute, play.fullRoute ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, SectionPlaythroughTest,
    ::testing::Values(
        Play{"Session1EasyAsPlayed", SectionSession1, 7620, 0, 2, 2, -1, false, 7900},
        Play{"Session1NormalAsPlayed", SectionSession1, 7620, 1, 2, 2, -1, false, 7900},
        Play{"Session1LunaticAsPlayed", SectionSession1, 7620, 2, 2, 5, -1, false, 7900},
        Play{"Session1EasyFullRoute", SectionSession1, 7620, 0, 2, 9, 2, true, 17400},
        Play{"Session1NormalFullRoute", SectionSession1, 7620, 1, 2, 9, 2, true, 17400},
        Play{"Session1LunaticFullRoute", SectionSession1, 7620, 2, 2, 9, 2, true, 17400},
        Play{"Session2EasyAsPlayed", SectionSession2, 12300, 0, 2, 9, -1, false, 12300},
        // An award still showing at the choice holds the short route's request until it is gone.
        Play{"Session2NormalAsPlayed", SectionSession2, 12300, 1, 2, 9, -1, false, 12401},
        Play{"Session2LunaticAsPlayed", SectionSession2, 12300, 2, 2, 9, -1, false, 12300},
        Play{"Session2EasyFullRoute", SectionSession2, 12300, 0, 2, 9, 3, true, 20400},
        Play{"Session2NormalFullRoute", SectionSession2, 12300, 1, 2, 9, 3, true, 20400},
        Play{"Session2LunaticFullRoute", SectionSession2, 12300, 2, 2, 9, 3, true, 20400},
        Play{"Session3EasyAsPlayed", SectionSession3, 9855, 0, 2, 9, -1, false, 10020},
        Play{"Session3NormalAsPlayed", SectionSession3, 9855, 1, 2, 9, -1, false, 10020},
        Play{"Session3LunaticAsPlayed", SectionSession3, 9855, 2, 1, 9, -1, false, 10020},
        Play{"Session3EasyFullRoute", SectionSession3, 9855, 0, 2, 9, 4, true, 16900},
        Play{"Session3NormalFullRoute", SectionSession3, 9855, 1, 2, 9, 4, true, 16900},
        Play{"Boss1EasyThroughTheGate", SectionBoss1, 7949, 0, 2, 9, 1, true, 11920},
        Play{"Boss1NormalThroughTheGate", SectionBoss1, 7949, 1, 2, 9, 1, true, 11920},
        Play{"Boss1LunaticThroughTheGate", SectionBoss1, 7949, 2, 2, 9, 1, true, 11920},
        Play{"Boss1EasyGateFailed", SectionBoss1, 7949, 0, 2, 9, 0, false, 8099},
        Play{"Boss1NormalGateFailed", SectionBoss1, 7949, 1, 2, 9, 0, false, 8099},
        Play{"Boss1LunaticGateFailed", SectionBoss1, 7949, 2, 2, 9, 0, false, 8099},
        Play{"Boss2EasyThroughTheGate", SectionBoss2, 6359, 0, 2, 9, 1, true, 13800},
        Play{"Boss2NormalThroughTheGate", SectionBoss2, 6359, 1, 2, 9, 1, true, 13800},
        Play{"Boss2LunaticThroughTheGate", SectionBoss2, 6359, 2, 2, 9, 1, true, 13800},
        Play{"Boss2EasyGateFailed", SectionBoss2, 6359, 0, 2, 9, 0, false, 6479},
        Play{"Boss2NormalGateFailed", SectionBoss2, 6359, 1, 2, 9, 0, false, 6479},
        Play{"Boss2LunaticGateFailed", SectionBoss2, 6359, 2, 2, 9, 0, false, 6479},
        Play{"FinalEasyThroughBothGates", SectionFinal, 9079, 0, 2, 9, 1, true, 23600},
        Play{"FinalNormalThroughBothGates", SectionFinal, 9079, 1, 2, 9, 1, true, 23600},
        Play{"FinalLunaticThroughBothGates", SectionFinal, 9079, 2, 2, 9, 1, true, 23600},
        Play{"FinalNormalFirstGateFailed", SectionFinal, 9079, 1, 2, 9, 0, false, 9379},
        Play{"Boss3EasyThroughTheGate", SectionBoss3, 8970, 0, 2, 9, 1, true, 14960},
        Play{"Boss3NormalThroughTheGate", SectionBoss3, 8970, 1, 2, 9, 1, true, 14960},
        Play{"Boss3LunaticThroughTheGate", SectionBoss3, 8970, 2, 2, 9, 1, true, 14960},
        Play{"Boss3EasyGateFailed", SectionBoss3, 8970, 0, 2, 9, 0, false, 9149},
        Play{"Boss3NormalGateFailed", SectionBoss3, 8970, 1, 2, 9, 0, false, 9149},
        Play{"Boss3LunaticGateFailed", SectionBoss3, 8970, 2, 2, 9, 0, false, 9149},
        // The Extra keeps no spare ship, whatever the stock chosen: the first hit ends it. Its
        // boss asks for the clear itself, with the full route's flag.
        Play{"ExtraToItsEnd", SectionExtra, -1, kLevelExtra, 2, 2, -1, true, 16249, true}),
    [](const ::testing::TestParamInfo<Play>& info) { return std::string(info.param.name); });

}  // namespace

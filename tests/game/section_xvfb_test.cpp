// Each section on the real backend on Normal, one row a section: the game started through the
// game system, the scripted pilot's keys pressed by the X server so that they come through SDL's
// keyboard. Frames are drawn in the main loop's order only where a picture is kept (the game never
// depends on its drawing), and each kept frame is compared with a checked reference picture; a
// row played to its end is also checked for its stage-clear request and its game. Needs an X
// display with the XTest extension; without one the test skips.
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bosses/boss_frame.h"
#include "core/font_system.h"
#include "core/game_math.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/shader_quad.h"
#include "enemies/section_scripts.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/play_data.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "objects/player.h"
#include "platform/kit.h"
#include "section_pilot.h"
#include "support/section_tables.h"
#include "support/test_support.h"
#include "support/xvfb_kit_keyboard.h"
#include "support/xvfb_support.h"

namespace {

using testsupport::Picture;

// A kept frame: the stage frame whose update it follows and the name of its reference picture.
struct Shot {
    int frame;
    const char* name;
};

// The bonuses granted at the route's choice, as the headless playthrough does; frame -1: none.
struct Choice {
    int frame;
    int bonuses;
};

// The end of a row played to its stage-clear request: the frame of the request and the score.
struct Clear {
    int requestFrame;
    long long score;
};

struct SectionPlay {
    const char* name;
    int section;
    int lives;
    Choice choice;
    std::vector<Shot> shots;     // named <name in lower case>_<shot name>
    std::optional<Clear> clear;  // none: the row ends at its last kept picture
};

// A boss section's choice that takes every gate: before the update that reaches a gate, the
// spells it tests are captured.
constexpr int kThroughTheGates = -2;

void CaptureBeforeGates(int section, int frame) {
    for (int i = 0; const RouteGate* gate = FindRouteGate(section, i); ++i) {
        if (frame != gate->gateFrame - 1) continue;
        for (int spell = gate->firstSpell; spell <= gate->lastSpell; ++spell)
            cScoreSystem::GetInstance().spellOutcome.at(static_cast<size_t>(spell)) = 1;
    }
}

void PrintTo(const SectionPlay& play, std::ostream* os) {
    *os << play.name;
}

class SectionXvfbTest : public ::testing::TestWithParam<SectionPlay> {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        m_Keyboard = std::make_unique<testsupport::cKitKeyboard>();
        if (std::string skip; !m_Keyboard->Open(skip)) GTEST_SKIP() << skip;
        testsupport::LoadSectionTables();
        {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            LoadShaders();
            cFontSystem::GetInstance();
        }
        m_SavedGeometry = cScreenGeometry::GetInstance();
        cScreenGeometry::GetInstance().SetStandardScreen();
        Clean();
        cInputSystem::GetInstance().keyConf.SetDefaults();
        cScreenSystem& screen = cScreenSystem::GetInstance();
        if (screen.gameScreen == 0) {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            screen.LoadCsv(cScreenSystem::kTablePath);
            screen.CreateTargets();
        }
        ASSERT_GT(screen.gameScreen, 0);
        SetTextureFilterMode(0);
        SetTextureWrapMode(3, -1);
        ASSERT_TRUE(m_Keyboard->FocusGameWindow());
    }

    void TearDown() override {
        m_Keyboard.reset();
        if (!testsupport::KitStarted()) return;
        Clean();
        SetDrawTarget(kBackBuffer);
        cScreenGeometry::GetInstance() = m_SavedGeometry;
    }

    static void Clean() {
        cMenuSystem::GetInstance().ResetStack();
        cGameSystem::GetInstance().ResetToIdle();
        cGameSystem::GetInstance().Reset();
        cInputSystem::GetInstance().ReleaseAll();
        // A fresh save: no medals in the achievements panel from an earlier game.
        cPlayData::GetInstance().Reset();
        cPlayer::GetInstance().currentPlayer.reset();
        // The fever pie's rainbow runs on from game to game; this game starts it afresh.
        cScoreSystem::GetInstance().rainbowStep = 0;
        // So does the revolution banner's blink, which colours its glow.
        cScoreSystem::GetInstance().revolutionBlink = 0;
        g_Difficulty = 1;
    }

    // The main loop's drawing of a game frame into the game screen: the game, the score display,
    // the events. The forest draws through pictures of its own and then returns to the game
    // screen, so the frame is the screen system's.
    static Picture DrawFrame() {
        cScreenSystem& screen = cScreenSystem::GetInstance();
        testsupport::BeginCleanDraw(screen.GetGameTarget());
        cGameSystem::GetInstance().Draw(false, true);
        cScoreSystem::GetInstance().Draw();
        // By index, as the main loop walks them.
        const auto& events = cGameEvent::GetInstance().events;
        for (size_t i = 0; i < events.size(); ++i) events[i]->Draw();
        Picture picture = testsupport::ReadImage(screen.GetGameTarget());
        for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
        return picture;
    }

    // Filtered, rotated and additively blended sprites under the text: the sprites' share.
    static void ExpectShotLikeReference(const Picture& picture, const std::string& name) {
        SCOPED_TRACE(name);
        testsupport::ExpectFramesLikeReference({picture}, name, testsupport::kSpriteChangedShare);
    }

    std::unique_ptr<testsupport::cKitKeyboard> m_Keyboard;
    cScreenGeometry m_SavedGeometry;
};

TEST_P(SectionXvfbTest, ThePilotPlaysAsChecked) {
    const SectionPlay& play = GetParam();
    SeedRandom(1414);
    cGameSystem& game = cGameSystem::GetInstance();
    // The Extra plays only as the Extra game at its own level, with no spare ship: the pilot flies
    // it carefully, as the headless playthrough does.
    const bool extra = play.section == SectionExtra;
    game.SetLevel(extra ? 3 : 1);
    game.params.speedCode = 2;
    game.params.lives = play.lives;
    ASSERT_TRUE(
        game.Start(extra ? PlayMode::Extra : PlayMode::Practice, play.section, nullptr, nullptr));
    cMenuSystem& menu = cMenuSystem::GetInstance();
    pilot::cSectionPilot pilot;
    if (extra) pilot.PlayCarefully();
    std::vector<std::pair<std::string, Picture>> kept;
    size_t nextShot = 0;
    int requestFrame = -1;
    int requests = 0;
    for (int guard = 0; guard < 25000 && menu.IsEmpty() &&
                        (play.clear.has_value() || nextShot < play.shots.size());
         ++guard) {
        ASSERT_TRUE(m_Keyboard->HoldActions(pilot.ChooseActions())) << "the keys did not arrive";
        cInputSystem::GetInstance().Poll();
        const uint8_t pendingBefore = menu.stageClearPending;
        const int frame = cStageSystem::GetInstance().frame.Get();
        if (frame == play.choice.frame)
            cGameBonus::GetInstance().stageBonusCount = play.choice.bonuses;
        if (play.choice.frame == kThroughTheGates) CaptureBeforeGates(play.section, frame);
        if (!menu.Update()) game.Update(false);
        if (pendingBefore == 0 && menu.stageClearPending != 0) {
            ++requests;
            requestFrame = frame;
        }
        if (nextShot < play.shots.size() && play.shots[nextShot].frame == frame) {
            kept.emplace_back(play.shots[nextShot].name, DrawFrame());
            ++nextShot;
        }
    }
    m_Keyboard->HoldActions(0);
    if (play.clear) {
        const StageRecord& record = *cScoreSystem::GetInstance().current;
        std::cout << play.name << ": frame " << cStageSystem::GetInstance().frame.Get()
                  << ", score " << record.score << ", misses " << record.misses << ", lives "
                  << cScoreSystem::GetInstance().lives << "\n";
        ASSERT_FALSE(menu.IsEmpty()) << "the section did not end";
        EXPECT_EQ(menu.gameRunsUnderMenu, 1);
        EXPECT_EQ(record.creditsUsed, 0);
        EXPECT_EQ(requests, 1);
        EXPECT_EQ(requestFrame, play.clear->requestFrame);
        EXPECT_EQ(menu.clearFlag, 0);
        // The same game as the headless playthrough: the backend is invisible to the play.
        EXPECT_EQ(record.score, play.clear->score);
        EXPECT_EQ(record.misses, 0);
    }
    ASSERT_EQ(kept.size(), play.shots.size());
    std::string prefix = play.name;
    for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, picture] : kept) ExpectShotLikeReference(picture, prefix + "_" + name);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, SectionXvfbTest,
    ::testing::Values(
        // The short route as played, on two lives, to its stage-clear request: the opening banner
        // over the forest, the forest under the first formations, and a dense wave: a large
        // enemy's ring and the shooters' beams around the ship.
        SectionPlay{"Session1",
                    SectionSession1,
                    2,
                    {-1, 0},
                    {{300, "banner"}, {900, "forest"}, {6700, "dense_wave"}},
                    Clear{7900, 187930423960}},
        // The full route (its four bonuses granted at the choice): the silent opening with the
        // ghosts' swept lines over the turned road, the section's banner once the silence ends,
        // the road turning back straight with its tree rows closing in, and a fountain phase.
        SectionPlay{"Session3",
                    SectionSession3,
                    9,
                    {9855, 4},
                    {{300, "opening"}, {4120, "banner"}, {7200, "stone_road"}, {15000, "fountain"}},
                    std::nullopt},
        // The opening band with its caption gliding over the clouds, and the densest wave of the
        // first half, the formations' bullets filling the sky.
        SectionPlay{"Session2",
                    SectionSession2,
                    9,
                    {12300, 3},
                    {{150, "opening"}, {8680, "dense_wave"}},
                    std::nullopt},
        // The first boss on its forest road: spell 0's banner over the fight as the stars come
        // out on the road, and spell 1's rain of lasers and stars from the top edge.
        SectionPlay{"Boss1",
                    SectionBoss1,
                    9,
                    {-1, 0},
                    {{3330, "spell_banner"}, {7000, "spell1"}},
                    std::nullopt},
        // The final boss under the escape sky, through both gates: its opening volleys, spell 2
        // with the player bound at the bottom, spell 6's strike stones round the shrunken boss,
        // and the last spell's beams under the night sky.
        SectionPlay{"Final",
                    SectionFinal,
                    9,
                    {kThroughTheGates, 0},
                    {{2700, "volleys"}, {7900, "bind"}, {17400, "spell6"}, {19500, "last_spell"}},
                    std::nullopt},
        // The second boss above the clouds: her name cut-in over the caution bands, spell 0's
        // nuclear blasts in space, and, through the gate, the three beams sweeping after the ship.
        SectionPlay{"Boss2",
                    SectionBoss2,
                    9,
                    {kThroughTheGates, 0},
                    {{1800, "name"}, {3470, "nuclear_spell"}, {6800, "tracking_lasers"}},
                    std::nullopt},
        // The three sisters through the gate: together again as the last escorts gather, rippling
        // in while the spokes of the earlier ones fly, and spell 4's orbit joined by its triangle
        // of beams.
        SectionPlay{"Boss3",
                    SectionBoss3,
                    9,
                    {kThroughTheGates, 0},
                    {{9880, "ensemble"}, {12800, "spell4"}},
                    std::nullopt},
        // The Extra on the whole screen: the first laser maze, its walls with the one gap and the
        // curtains falling round the boss's column, and the bonus phase's laser rain and spiral.
        SectionPlay{
            "Extra", SectionExtra, 2, {-1, 0}, {{10235, "maze"}, {13300, "bonus"}}, std::nullopt}),
    [](const ::testing::TestParamInfo<SectionPlay>& info) { return std::string(info.param.name); });

}  // namespace

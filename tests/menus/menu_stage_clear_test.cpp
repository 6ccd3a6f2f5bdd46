// The section result: where the game goes after it, the medals it hands out and the lines that
// announce them, and its timeline.
#include "menus/menu_stage_clear.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/text_format.h"
#include "game/bonus_award.h"
#include "game/menu_factories.h"
#include "game/stage_work.h"
#include "menu_fixture.h"
#include "menus/menu_ending.h"
#include "menus/menu_one_point.h"

namespace {

using enum PlayMode;

// A level's best section is kept at progress[kBestStage + level]. For example, Normal (level 1)
// reads progress[11].
constexpr int kBestStage = 10;  // progress index of Easy's best section; Extra at 13

class StageClearTest : public MenuFixture {
protected:
    // The bonus table is loaded once for the whole suite. The load runs under a scoped current
    // folder set to TOVRA_DATA_DIR, so the relative CSV path is looked up there.
    static void SetUpTestSuite() {
        MenuFixture::SetUpTestSuite();
        testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        cGameBonus::GetInstance().LoadCsv("data/img/System/System_Bonus.csv");
    }

    void TearDown() override {
        // The result screen can leave a screen effect running, such as the wave in the timeline
        // test, so it is cleared after every test.
        cScreenSystem::GetInstance().ClearEffect();
        MenuFixture::TearDown();
    }

    // A game of the mode at the level, in the section; a playback when replay is set.
    static void StartGame(PlayMode mode, int level, int section, bool replay, int lifeCapCode = 4) {
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(level);
        game.params.lifeCapCode = lifeCapCode;
        // A playback passes its own parameters. Mode, level and life cap are copied into them so
        // the playback matches the game that was asked for.
        if (replay) {
            PlayParams params = ReplayParams(section, section, 7);
            params.mode = mode;
            params.level = level;
            params.lifeCapCode = lifeCapCode;
            ASSERT_TRUE(game.Start(mode, section, &params, nullptr));
        } else {
            ASSERT_TRUE(game.Start(mode, section, nullptr, nullptr));
        }
    }

    // A section score that grades to the rank.
    static int64_t ScoreForRank(int level, int section, int rank) {
        // Scores rise by 5% at a time from 1 until GetClearRank grades one to the rank. The first
        // such score is returned, or 0 if none is found below 1e18.
        for (double s = 1.0; s < 1e18; s *= 1.05) {
            const auto score = static_cast<int64_t>(s);
            if (GetClearRank(level, section, score) == rank) return score;
        }
        return 0;
    }

    // The announcement texts are returned in the order the screen stored them.
    static std::vector<std::string> LineTexts(const cMenu_StageClear& screen) {
        std::vector<std::string> texts;
        for (const AwardLine& line : screen.awardLines) texts.push_back(line.text);
        return texts;
    }
};

// ---- where the game goes after the result ----

enum class Step { NextSection, Scene, Ending, OnePoint };

// flag is the section's route, 1 for the full route and 0 for the short one. bestStage of -1 means
// the best section must stay as it was set before.
struct NextStepCase {
    const char* name;
    PlayMode mode;
    int section;
    bool replay;
    int flag;
    Step step;
    int sceneOrKind;  // the scene id, or the advice kind
    bool leaveFlag;
    bool continueFlag;
    int clearCountAdded;
    int bestStage;  // expected best section of the level afterwards; -1: unchanged
    bool gameEnded;
};

TEST_F(StageClearTest, NextStepFollowsModeSectionReplayAndRoute) {
    // Normal for the full game and practice; the Extra is level 3.
    const NextStepCase cases[] = {
        {"final, playback", FullGame, SectionFinal, true, 1, Step::Scene, 0, false, false, 0, -1,
         false},
        {"final, full route", FullGame, SectionFinal, false, 1, Step::Ending, 0, false, false, 1, 7,
         true},
        {"final, short route", FullGame, SectionFinal, false, 0, Step::OnePoint, 2, true, false, 1,
         -1, false},
        {"Session2, playback", FullGame, SectionSession2, true, 0, Step::NextSection, 0, false,
         false, 0, -1, false},
        {"Session2, full route", FullGame, SectionSession2, false, 1, Step::NextSection, 0, false,
         false, 0, 3, false},
        {"Session2, short route", FullGame, SectionSession2, false, 0, Step::OnePoint, 1, false,
         true, 0, 3, false},
        {"Extra, playback", Extra, SectionExtra, true, 1, Step::Scene, 2, false, false, 0, -1,
         false},
        {"Extra, short route", Extra, SectionExtra, false, 0, Step::OnePoint, 4, true, false, 1, 1,
         true},
        {"Extra, full route", Extra, SectionExtra, false, 1, Step::OnePoint, 4, true, false, 1, 1,
         true},
        {"practice, playback", Practice, SectionBoss2, true, 1, Step::Scene, 1, false, false, 0, -1,
         false},
        {"practice", Practice, SectionBoss2, false, 1, Step::OnePoint, 0, true, false, 0, -1,
         false},
        {"practice, short route", Practice, SectionBoss2, false, 0, Step::OnePoint, 0, true, false,
         0, -1, false},
    };
    for (const NextStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        Quiet();
        // The Extra is played on level 3 and everything else on Normal (level 1).
        const int level = c.mode == Extra ? 3 : 1;
        StartGame(c.mode, level, c.section, c.replay);
        cPlayData& data = cPlayData::GetInstance();
        // A best section below the cleared one, except for the Extra, which has but one.
        const int bestBefore = c.mode == Extra ? 0 : 2;
        // The value of bestBefore is written before the screen exists, so any change comes from
        // the result itself.
        data.progress[kBestStage + level] = bestBefore;
        // This snapshot of the player's record lets a playback be checked afterwards for leaving
        // every byte untouched.
        const PlayDataImage before = data.Image();
        const int clearsBefore = data.stats[level].clearCount;

        g_pMenuMgr->PushTask(MakeMenuStageClear(c.section, c.flag != 0));
        auto* screen = Top<cMenu_StageClear>();
        ASSERT_NE(screen, nullptr);
        // The counter jumps straight to the leave frame, skipping the whole timeline, so the next
        // Update begins the exit.
        screen->counter = cMenu_StageClear::kLeaveFrame;
        cScreenSystem& display = cScreenSystem::GetInstance();
        // Zeroing screenAlpha lets the later check see that the exit itself brings it back to 255.
        display.screenAlpha = 0;
        screen->Update();
        ASSERT_TRUE(screen->leaving);
        // Under the cover nothing happens.
        screen->Update();
        EXPECT_EQ(Tasks().size(), 1u);
        EXPECT_EQ(g_pMenuMgr->GetRequests().sceneChange + g_pMenuMgr->GetRequests().clear, 0);

        Quiet();  // the cover is complete
        screen->Update();
        // Once the cover is complete, the effect is dropped, the screen is made fully visible and
        // a pattern starts withdrawing from border 0 towards 255.
        EXPECT_EQ(display.effect, cScreenSystem::kEffectNone);
        EXPECT_EQ(display.screenAlpha, 255);
        EXPECT_NE(display.patternImage, nullptr);
        EXPECT_EQ(display.border, 0);
        EXPECT_EQ(display.borderTarget, 255);  // the black cover withdraws

        cGameSystem& game = cGameSystem::GetInstance();
        switch (c.step) {
            case Step::NextSection:
                // Going on to the next section advances params.section by one and asks the manager
                // to clear, leaving the result alone on the stack.
                EXPECT_EQ(game.params.section, c.section + 1);
                EXPECT_EQ(g_pMenuMgr->GetRequests().clear, 1);
                EXPECT_EQ(Tasks().size(), 1u);
                break;
            case Step::Scene:
                EXPECT_EQ(g_pMenuMgr->GetRequests().sceneChange, 1);
                EXPECT_EQ(static_cast<int>(g_pMenuMgr->GetRequests().sceneId), c.sceneOrKind);
                EXPECT_EQ(g_pMenuMgr->GetRequests().sceneFlag, 0);
                EXPECT_EQ(Tasks().size(), 1u);
                break;
            case Step::Ending:
                ASSERT_EQ(Tasks().size(), 2u);
                // The ending or advice screen is pushed above the result, which stays below it.
                EXPECT_NE(dynamic_cast<cMenu_Ending*>(Tasks().back().get()), nullptr);
                break;
            case Step::OnePoint: {
                ASSERT_EQ(Tasks().size(), 2u);
                const auto* advice = dynamic_cast<cMenu_OnePoint*>(Tasks().back().get());
                ASSERT_NE(advice, nullptr);
                EXPECT_EQ(advice->kind, c.sceneOrKind);
                EXPECT_EQ(advice->leaveFlag, c.leaveFlag);
                EXPECT_EQ(advice->continueFlag, c.continueFlag);
                break;
            }
        }
        if (c.step != Step::NextSection) {
            EXPECT_EQ(game.params.section, c.section);
            EXPECT_EQ(g_pMenuMgr->GetRequests().clear, 0);
        }
        if (c.gameEnded) EXPECT_EQ(game.playing, 0);
        // Only the next-section and scene steps without a game end are checked for play still
        // running. After the ending or advice, play is not checked here.
        if (c.step != Step::Ending && !c.gameEnded && c.step != Step::OnePoint)
            EXPECT_EQ(game.playing, 1);

        // A playback adds no clear. Among the shown cases, a clear is counted for the full game's
        // final section and for the Extra.
        EXPECT_EQ(data.stats[level].clearCount, clearsBefore + c.clearCountAdded);
        EXPECT_EQ(data.progress[kBestStage + level], c.bestStage < 0 ? bestBefore : c.bestStage);
        if (c.replay) {
            // A playback grades its sections but leaves the player's record alone.
            EXPECT_EQ(std::memcmp(&before, &data.Image(), sizeof before), 0);
            EXPECT_TRUE(screen->awardLines.empty());
        }
    }
}

// The grade and the route stay with the section: the replay and the ranking keep them.
TEST_F(StageClearTest, GradeAndRouteGoIntoTheSectionRecord) {
    // Level 2's Boss1 section is given a score that grades to rank 3.
    StartGame(FullGame, 2, SectionBoss1, false);
    cScoreSystem& score = cScoreSystem::GetInstance();
    score.current->score = ScoreForRank(2, SectionBoss1, 3);
    // Building the screen grades the current section record on its own, with no Update. The second
    // screen shows the route flag following the constructor's flag, first 0 and then 1.
    cMenu_StageClear screen(SectionBoss1, 0);
    EXPECT_EQ(score.current->clearRank, 3);
    EXPECT_EQ(score.current->routeFlag, 0);
    cMenu_StageClear again(SectionBoss1, 1);
    EXPECT_EQ(score.current->routeFlag, 1);
}

// ---- medals ----

struct AwardCase {
    const char* name;
    PlayMode mode;
    int level;
    int section;
    int rank;
    int flag;
    int credits;
    int lifeCapCode;
    int feverTime;
    bool earlierFullRoute;  // sections 1 to 6 all on their full route
    std::vector<std::pair<int, int>> prior;
    // Pairs of achievement entry and medal level. The "prior" pairs are set before the result, and
    // the "medals" pairs are checked after it.
    std::vector<std::pair<int, int>> medals;  // entries and medals afterwards
    std::vector<std::string> lines;
};

TEST_F(StageClearTest, AwardsRaiseMedalsAndAnnounceThem) {
    const char* header = cMenu_StageClear::kAwardHeader;
    // The cases cover a raised medal, a medal that never falls, rank 1 going straight to gold,
    // whole-game medals on the final section, and the Extra's clear and fever medals. An empty
    // line list means nothing new was announced, not even the header.
    const AwardCase cases[] = {
        {"practice Normal Session2, short route",
         Practice,
         1,
         SectionSession2,
         4,
         0,
         0,
         4,
         0,
         false,
         {},
         {{9, 1}},
         {"   : Normal Session2 Clear.", header}},
        {"full Normal Boss2, full route",
         FullGame,
         1,
         SectionBoss2,
         5,
         1,
         0,
         4,
         0,
         false,
         {{10, 1}},
         {{10, 2}},
         {"   : Normal Boss2 Full Clear.", header}},
        {"a medal never falls: nothing new, no list",
         FullGame,
         1,
         SectionBoss2,
         5,
         0,
         0,
         4,
         0,
         false,
         {{10, 2}},
         {{10, 2}},
         {}},
        {"rank 1 goes straight to gold, without the rank medal",
         FullGame,
         0,
         SectionBoss1,
         1,
         0,
         0,
         4,
         0,
         false,
         {},
         {{1, 3}, {24, 0}},
         {"   : Easy Boss1 Perfect Play.", header}},
        {"rank 0 on Easy, the rank medal already higher",
         Practice,
         0,
         SectionSession1,
         0,
         1,
         0,
         4,
         0,
         false,
         {{24, 2}},
         {{0, 3}, {24, 2}},
         {"   : Easy Session1 Perfect Play.", header}},
        {"the most one result can add",
         FullGame,
         2,
         SectionFinal,
         0,
         1,
         0,
         0,
         0,
         true,
         {},
         {{20, 3}, {24, 3}, {23, 3}, {25, 3}},
         {"   : Lunatic Final Boss Perfect Play.", "   : Lunatic Excellent Rank. ",
          "   : Lunatic Perfect Clear.", "   : Border of Life. Gold.", header}},
        {"final on a short route with a credit used, cap 7",
         FullGame,
         0,
         SectionFinal,
         3,
         0,
         1,
         3,
         0,
         true,
         {},
         {{6, 1}, {21, 1}, {25, 1}},
         {"   : Easy Final Boss Clear.", "   : Easy All Clear.", "   : Border of Life. Bronze.",
          header}},
        {"final without a credit, one earlier short route, cap 9",
         FullGame,
         1,
         SectionFinal,
         2,
         1,
         0,
         4,
         0,
         false,
         {},
         {{13, 2}, {22, 2}, {25, 0}},
         {"   : Normal Final Boss Full Clear.", "   : Normal No Continue Clear.", header}},
        {"caps 3 and 5 give silver",
         FullGame,
         1,
         SectionFinal,
         2,
         1,
         0,
         2,
         0,
         true,
         {{13, 3}, {22, 3}},
         {{25, 2}},
         {"   : Border of Life. Silver.", header}},
        {"final of a practice is no whole game",
         Practice,
         1,
         SectionFinal,
         2,
         1,
         0,
         0,
         0,
         true,
         {},
         {{13, 2}, {22, 0}, {25, 0}},
         {"   : Normal Final Boss Full Clear.", header}},
        {"a level without medals ends the evaluation",
         FullGame,
         3,
         SectionFinal,
         0,
         1,
         0,
         0,
         0,
         true,
         {},
         {{27, 0}, {24, 0}, {25, 0}, {26, 0}},
         {}},
        {"Extra rank 2, under 5 seconds of fever",
         Extra,
         3,
         SectionExtra,
         2,
         1,
         0,
         5,
         2999,
         false,
         {},
         {{26, 1}, {27, 0}},
         {"   : Extra Clear. ", header}},
        {"Extra rank 1, 10 seconds of fever",
         Extra,
         3,
         SectionExtra,
         1,
         1,
         0,
         5,
         6000,
         false,
         {},
         {{26, 2}, {27, 2}},
         {"   : Extra Clear. Good Rank.", "   : Extra Fever. 10sec over.", header}},
        {"Extra rank 0, 20 seconds of fever",
         Extra,
         3,
         SectionExtra,
         0,
         1,
         0,
         5,
         12000,
         false,
         {},
         {{26, 3}, {27, 3}, {24, 0}},
         {"   : Extra Clear. Excellent Rank.", "   : Extra Fever. 20sec over.", header}},
        {"Extra, 5 seconds of fever, below 10",
         Extra,
         3,
         SectionExtra,
         4,
         1,
         0,
         5,
         5999,
         false,
         {{26, 1}, {27, 0}},
         {{26, 1}, {27, 1}},
         {"   : Extra Fever. 5sec over.", header}},
        {"Extra, exactly 5 seconds",
         Extra,
         3,
         SectionExtra,
         4,
         1,
         0,
         5,
         3000,
         false,
         {{26, 1}},
         {{27, 1}},
         {"   : Extra Fever. 5sec over.", header}},
    };
    for (const AwardCase& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        StartGame(c.mode, c.level, c.section, false, c.lifeCapCode);
        cPlayData& data = cPlayData::GetInstance();
        // Every medal starts at 0, so only the case's prior pairs stand before the result.
        data.achievements.fill(0);
        for (auto [entry, medal] : c.prior) data.achievements[static_cast<size_t>(entry)] = medal;
        cScoreSystem& score = cScoreSystem::GetInstance();
        // The sections from Session1 up to, but not including, Final are all given the full route
        // or all the short route, as earlierFullRoute says.
        for (int s = SectionSession1; s < SectionFinal; ++s)
            score.records[static_cast<size_t>(s)].routeFlag = c.earlierFullRoute ? 1 : 0;
        if (!c.earlierFullRoute) score.records[SectionSession1].routeFlag = 0;
        // The case's credits go into the Boss1 record's creditsUsed, which is where this result
        // reads the credits used.
        score.records[SectionBoss1].creditsUsed = c.credits;
        // The cases pair 3000 with 5 seconds of fever, 6000 with 10 and 12000 with 20. With 2999,
        // no fever medal is given.
        score.feverTime = c.feverTime;
        score.current->score = ScoreForRank(c.level, c.section, c.rank);

        // Constructing the screen grades the section, raises the medals and fills awardLines. The
        // header appears last in every non-empty list.
        const cMenu_StageClear screen(c.section, c.flag);
        EXPECT_EQ(score.current->clearRank, c.rank);
        for (auto [entry, medal] : c.medals)
            EXPECT_EQ(data.achievements[static_cast<size_t>(entry)], medal) << "entry " << entry;
        EXPECT_EQ(LineTexts(screen), c.lines);
    }
}

TEST_F(StageClearTest, EveryEntryAndMedalHasItsWords) {
    struct Expected {
        int entry;
        int medal;
        const char* text;
    };
    const Expected cases[] = {
        {0, 1, "   : Easy Session1 Clear."},
        {8, 2, "   : Normal Boss1 Full Clear."},
        {11, 3, "   : Normal Session3 Perfect Play."},
        {12, 1, "   : Normal Boss3 Clear."},
        {14, 1, "   : Lunatic Session1 Clear."},
        {21, 3, "   : Easy Perfect Clear."},
        {22, 1, "   : Normal All Clear."},
        {23, 2, "   : Lunatic No Continue Clear."},
        {24, 1, "   : Easy Excellent Rank. "},
        {24, 2, "   : Normal Excellent Rank. "},
    };
    // A playback is used so that building the screen awards nothing, and the lines below come only
    // from the direct Award calls.
    StartGame(FullGame, 1, SectionSession1, true);
    cMenu_StageClear screen(SectionSession1, 1);
    // All medals are zeroed so that each Award call is a raise and produces exactly one line.
    cPlayData::GetInstance().achievements.fill(0);
    for (const Expected& c : cases) {
        screen.awardLines.clear();
        screen.Award(c.entry, c.medal);
        ASSERT_EQ(screen.awardLines.size(), 1u) << c.entry;
        EXPECT_EQ(screen.awardLines[0].text, c.text);
        // A new line starts with a zero-width bar, which only grows when the list is drawn.
        EXPECT_EQ(screen.awardLines[0].barWidth, 0);
    }
    // Outside the 28 entries or the three medals nothing is stored or said.
    screen.awardLines.clear();
    // Entry 28 and entry -1 fall outside the table, and medal 4 is above the highest medal, so
    // none of these three may store a medal or add a line.
    screen.Award(28, 1);
    screen.Award(-1, 1);
    screen.Award(5, 4);
    EXPECT_TRUE(screen.awardLines.empty());
    EXPECT_EQ(cPlayData::GetInstance().achievements[28], 0);
    EXPECT_EQ(cPlayData::GetInstance().achievements[5], 0);
}

// ---- the timeline ----

TEST_F(StageClearTest, TimelineKeyFrames) {
    // A playback is used so that no award lines are added while the timeline is followed from
    // counter 0 to the exit.
    StartGame(FullGame, 1, SectionSession1, true);
    cMenu_StageClear screen(SectionSession1, 1);
    cScreenSystem& display = cScreenSystem::GetInstance();
    std::vector<int> labelSounds;
    std::vector<int> stampSounds;
    float levelAt339 = 0.0f, levelAt340 = 0.0f;
    bool waveSeen = false;
    int waveEnd = -1;
    while (!screen.leaving) {
        const int c = screen.counter;
        // The requested flags are cleared before each Update, so SeRequested reports only the
        // sounds of that one frame, recorded against the counter it started from.
        for (SoundSlot& s : cSoundSystem::GetInstance().effects) s.requested = 0;
        screen.Update();
        if (SeRequested(21)) labelSounds.push_back(c);
        if (SeRequested(22)) stampSounds.push_back(c);
        if (c == 51) EXPECT_EQ(screen.fadeAlpha, 260) << "the frames are in after 52 frames";
        if (c == 339) levelAt339 = screen.stampLevel;
        if (c == 340) levelAt340 = screen.stampLevel;
        // At counter 341 the wave effect starts, with the parameters 255, 0.6667 and 50 checked
        // here.
        if (c == 341) {
            EXPECT_EQ(display.effect, cScreenSystem::kEffectWaver);
            EXPECT_FLOAT_EQ(display.effectParams[0], 255.0f);
            EXPECT_FLOAT_EQ(display.effectParams[2], 0.6667f);
            EXPECT_FLOAT_EQ(display.effectParams[3], 50.0f);
            waveSeen = true;
        }
        // This records the first counter at which the effect has gone after the wave was seen.
        if (waveSeen && waveEnd < 0 && display.effect == cScreenSystem::kEffectNone) waveEnd = c;
        // This bounds the loop in case the screen never starts leaving.
        ASSERT_LT(c, 700);
    }
    // The three labels each sound 60 frames apart, at 90, 150 and 210, and the stamp sounds once
    // at 300.
    EXPECT_EQ(labelSounds, (std::vector<int>{90, 150, 210}));
    EXPECT_EQ(stampSounds, (std::vector<int>{300}));
    EXPECT_FLOAT_EQ(levelAt339, 5.0f);  // shrunk from 200 by 5 a frame over 301..339
    EXPECT_FLOAT_EQ(levelAt340, 5.0f);
    // By the exit the stamp has faded out completely.
    EXPECT_LE(screen.stampAlpha, 0.0f);
    // The wave falls by 0.0005 a frame from 0.05: about 100 frames.
    EXPECT_GE(waveEnd, 440);
    EXPECT_LE(waveEnd, 442);
    // The loop stops on the update that sets leaving, which has already moved the counter one past
    // kLeaveFrame.
    EXPECT_EQ(screen.counter, cMenu_StageClear::kLeaveFrame + 1);
    EXPECT_NE(display.patternImage, nullptr);
    EXPECT_EQ(display.borderTarget, 0);  // the black cover spreads
}

TEST_F(StageClearTest, PlayerStopsAndGlidesToTheBottomCentre) {
    StartGame(FullGame, 1, SectionSession1, true);
    std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
    ASSERT_NE(player, nullptr);
    player->x = 250.0;
    player->y = 300.0;
    cMenu_StageClear screen(SectionSession1, 1);
    // After 31 updates of the result, the player has been disabled.
    for (int i = 0; i <= 30; ++i) screen.Update();
    EXPECT_EQ(player->disabled, 1);
    // 200 of the player's own updates are enough for it to glide from (250, 300) to (400, 500) and
    // come to rest with no horizontal speed.
    for (int i = 0; i < 200; ++i) player->Update();
    EXPECT_NEAR(player->x, 400.0, 1e-9);
    EXPECT_NEAR(player->y, 500.0, 1e-9);
    EXPECT_EQ(player->vx, 0.0);
}

TEST_F(StageClearTest, DrawShowsLabelsByFrameAndTheListRisingFromTheBottom) {
    StartGame(Practice, 1, SectionSession2, false);
    cPlayData::GetInstance().achievements.fill(0);
    // A rank 5 practice clear of Normal Session2 on the short route earns one medal line plus the
    // header, as in the first award case.
    const int64_t score = ScoreForRank(1, SectionSession2, 5);
    cScoreSystem::GetInstance().current->score = score;
    cMenu_StageClear screen(SectionSession2, 0);
    ASSERT_EQ(screen.awardLines.size(), 2u);

    // Each call sets the counter, draws once and returns every text with its y position.
    auto textsAt = [&](int counter) {
        screen.counter = counter;
        headless::ClearDrawCalls();
        screen.Draw();
        std::vector<std::pair<std::string, int>> found;
        for (const kit::DrawRecord& r : TextDraws())
            found.emplace_back(r.text, static_cast<int>(r.y));
        return found;
    };
    // Up to counter 150 only the two list lines are drawn. At 151 the score appears as well, drawn
    // first.
    EXPECT_EQ(textsAt(150).size(), 2u);  // only the list
    const auto shown = textsAt(151);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, FormatNumber(score));
    EXPECT_EQ(shown[0].second, 280);
    EXPECT_EQ(shown[1].first, "   : Normal Session2 Clear.");
    // The award line is drawn at y 578, below the header at y 553, though the header is drawn
    // after it.
    EXPECT_EQ(shown[1].second, 578);
    EXPECT_EQ(shown[2].first, cMenu_StageClear::kAwardHeader);
    EXPECT_EQ(shown[2].second, 553);

    // The bars grow with the list's fade and keep their width afterwards.
    textsAt(0);
    // At counter 0 the list is fully transparent and each bar sits at its starting width of 10.
    EXPECT_EQ(screen.awardLines[0].barWidth, 10);
    EXPECT_EQ(screen.listAlpha, 0);
    textsAt(59);
    // By counter 59 the list is opaque and the bar has grown. Drawing again at 200 leaves it at
    // that same width.
    const int full = screen.awardLines[0].barWidth;
    EXPECT_GT(full, 10);
    EXPECT_EQ(screen.listAlpha, 255);
    textsAt(200);
    EXPECT_EQ(screen.awardLines[0].barWidth, full);
}

// The data set holds every picture the result names, with a row for each route and each rank.
TEST_F(StageClearTest, EveryPictureOfTheResultIsInTheBonusTable) {
    cGameBonus& bonus = cGameBonus::GetInstance();
    // A handle of 0 means the picture is missing from the table.
    for (const char* key : {"Clear_Frame_Bg", "Clear_Frame", "Clear_Str_Score", "Clear_Str_Rank"})
        EXPECT_NE(bonus.FindHandleAt(key, 0, 0, 0), 0) << key;
    for (int route = 0; route < 2; ++route)
        EXPECT_NE(bonus.FindHandleAt("Clear_Str_Session", 0, route, 0), 0) << route;
    // The rank pictures need one row for each rank from 0 to 10, which makes 11 rows.
    for (int rank = 0; rank <= 10; ++rank)
        EXPECT_NE(bonus.FindHandleAt("Clear_Rank", 0, rank, 0), 0) << rank;

    StartGame(FullGame, 1, SectionSession1, true);
    cMenu_StageClear screen(SectionSession1, 1);
    // Counter 341 is past the stamp at 300, so every picture of the result is on screen.
    screen.counter = 341;
    headless::ClearDrawCalls();
    screen.Draw();
    int pictures = 0;
    for (const kit::DrawRecord& r : headless::DrawCalls()) {
        // Only rotated image draws are counted as the result's pictures. Rectangles and texts are
        // skipped.
        if (std::string(r.op) != "DrawImageRotated") continue;
        ++pictures;
        EXPECT_NE(r.handle, 0) << r.y;
    }
    EXPECT_EQ(pictures, 7);  // plate, frame, three labels, the rank and its stamp
}

}  // namespace

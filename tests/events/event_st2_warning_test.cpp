// The cloud warning on its own counter: the warning sign, the cloud diagram with its typed lines,
// the system view's tiles and critical counter (drawn from the generator), the question, the
// fever finish with its shake and the end after 961 updates; then the layout of a few drawn
// frames, the panel painted into its own picture and laid back on the game screen.
#include "events/event_st2_warning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/font_system.h"
#include "core/game_math.h"
#include "event_fixture.h"
#include "game/event_factories.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

// Adds to the event fixture: sound is unmuted and one-shots are emptied so started sounds can be
// counted, and a warning is built with no stage frame.
class EventSt2WarningTest : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        // The sound test below counts entries in the one-shot list, so each test starts unmuted
        // with that list empty.
        cSoundSystem::GetInstance().muted = 0;
        cSoundSystem::GetInstance().ClearOneShots();
        // A null stage frame is used here; the warning runs on its own counter.
        warning = std::make_unique<cEventSt2_Warning>(nullptr);
    }
    void TearDown() override {
        // The warning is destroyed before the base TearDown clears the list and restores the game
        // screen and geometry.
        warning.reset();
        cSoundSystem::GetInstance().ClearOneShots();
        EventFixture::TearDown();
    }

    // Runs the updates whose counter is at most last, reseeding before each as a game update
    // does; false once the warning has ended.
    bool RunTo(int last) {
        // After RunTo(last), the update for counter last has run and the counter is last + 1. A
        // later call picks up from there, so checks must be in rising order.
        while (warning->counter <= last) {
            const int c = warning->counter;
            // Seeding with 1000 + counter makes each update's random draws repeatable. The
            // critical-rate test reproduces the same values by seeding the same way.
            SeedRandom(1000 + c);
            if (!warning->Update()) return false;
            // A counter that does not step by exactly one, such as the reset to 0 after the last
            // update, is also treated as ended.
            if (warning->counter != c + 1) return false;
        }
        return true;
    }

    // Made once the fixture has set the screen up: the panel takes its size.
    std::unique_ptr<cEventSt2_Warning> warning;
};

TEST_F(EventSt2WarningTest, WarningSignComesInPulsesAndLeaves) {
    struct Check {
        int c;
        int barAlpha;
        double barAngle;
        int titleAlpha;
        double titleScale;
        int glowAlpha;  // title and rings alike from 50 on
        double glowExtra;
        int ringAlpha;
        double ringScale;
    };
    // Each row is the state after the update at counter c. For example, at 15 the bar is half
    // faded in (127) with its angle down to 11.25, while the title has not started yet.
    const Check checks[] = {
        {0, 0, 180.0, 0, 0.0, 0, 0.0, 0, 0.0},
        {15, 127, 11.25, 0, 0.0, 0, 0.0, 0, 0.0},
        {20, 170, 2.222222222222223, 0, 50.0, 255, 5.0, 0, 0.0},
        {30, 255, 0.0, 85, 10.679012345679018, 170, 3.333333333333333, 0, 0.0},
        {45, 255, 0.0, 212, 1.0378086419753085, 42, 0.833333333333333, 255, 0.0},
        // From 50 the glows pulse together; the rings overshoot to 1.5 and settle at 1.
        {50, 255, 0.0, 255, 1.0, 0, -0.09999998926914057, 255, 0.80859375},
        {65, 255, 0.0, 255, 1.0, 233, 0.08657550376699655, 255, 1.5},
        {85, 255, 0.0, 255, 1.0, 1, -0.09846958191163441, 255, 1.0},
        {240, 123, -6.441923365677859, 123, 1.0, 146, 0.01722286159890863, 255, 1.0},
        {254, 0, -90.0, 0, 1.0, 187, 0.05013100195365821, 255, 1.0},
    };
    for (const Check& k : checks) {
        SCOPED_TRACE(k.c);
        ASSERT_TRUE(RunTo(k.c));
        EXPECT_EQ(warning->barAlpha, k.barAlpha);
        EXPECT_NEAR(warning->barAngle, k.barAngle, 1e-9);
        EXPECT_EQ(warning->titleAlpha, k.titleAlpha);
        EXPECT_NEAR(warning->titleScale, k.titleScale, 1e-9);
        EXPECT_EQ(warning->titleGlowAlpha, k.glowAlpha);
        EXPECT_NEAR(warning->titleGlowExtra, k.glowExtra, 1e-9);
        EXPECT_EQ(warning->ringAlpha, k.ringAlpha);
        EXPECT_NEAR(warning->ringScale, k.ringScale, 1e-9);
        // Ring glow is compared only from 50, because the row's glow values belong to the title
        // until then.
        if (k.c >= 50) {
            EXPECT_EQ(warning->ringGlowAlpha, k.glowAlpha);
            EXPECT_NEAR(warning->ringGlowExtra, k.glowExtra, 1e-9);
        }
        // The rings turn 2 per update, so after the update at 99 the angle is 2 × 100 = 200.
        EXPECT_EQ(warning->ringAngle, 2.0 * (k.c + 1));
    }
}

TEST_F(EventSt2WarningTest, CloudDiagramOpensPulsesItsCursorAndCloses) {
    struct Check {
        int c;
        int barAlpha;
        double barScaleX;
        int titleAlpha;
        double titleScaleX, titleScaleY;
        int iconAlpha;
        int cursorAlpha;
        double cursorScale;
        int line2Alpha, line1Alpha, line3Alpha;
        double panelScaleX;
    };
    // At 379 the cursor has faded to 0 at scale 1. One update later, at 380, it restarts at alpha
    // 255 and scale 0. Panel scale drops below 1 from about 465, and by 479 it is 0.
    const Check checks[] = {
        {245, 0, 0.0, 0, 0.0, 0.0, 0, 0, 0.0, 0, 0, 0, 1.0},
        {265, 137, 0.9907236303534239, 0, 0.0, 10.0, 0, 0, 0.0, 0, 0, 0, 1.0},
        {285, 200, 1.0, 175, 0.22621843369184247, 1.083487326819185, 0, 0, 0.0, 0, 0, 0, 1.0},
        {300, 200, 1.0, 255, 1.0, 1.0, 131, 0, 0.0, 0, 0, 0, 1.0},
        {320, 200, 1.0, 255, 1.0, 1.0, 255, 255, 0.0, 0, 0, 0, 1.0},
        {345, 200, 1.0, 255, 1.0, 1.0, 255, 209, 0.9469788466055008, 131, 43, 0, 1.0},
        {350, 200, 1.0, 255, 1.0, 1.0, 255, 189, 0.9705327908847601, 175, 87, 255, 1.0},
        {379, 200, 1.0, 255, 1.0, 1.0, 255, 0, 1.0, 255, 255, 255, 1.0},
        {380, 200, 1.0, 255, 1.0, 1.0, 255, 255, 0.0, 255, 255, 255, 1.0},
        {450, 200, 1.0, 255, 1.0, 1.0, 255, 247, 0.6911271976653757, 255, 255, 255, 1.0},
        {465, 200, 1.0, 255, 1.0, 1.0, 255, 209, 0.9469788466055008, 255, 255, 255,
         0.9647830496489896},
        // The panel shut, the diagram is wiped; only its bar stays up, behind the system view.
        {479, 200, 1.0, 0, 1.0, 1.0, 0, 0, 0.9897637541834966, 0, 0, 0, 0.0},
    };
    for (const Check& k : checks) {
        SCOPED_TRACE(k.c);
        ASSERT_TRUE(RunTo(k.c));
        EXPECT_EQ(warning->cloudBarAlpha, k.barAlpha);
        EXPECT_NEAR(warning->cloudBarScaleX, k.barScaleX, 1e-9);
        EXPECT_EQ(warning->cloudTitleAlpha, k.titleAlpha);
        EXPECT_NEAR(warning->cloudTitleScaleX, k.titleScaleX, 1e-9);
        EXPECT_NEAR(warning->cloudTitleScaleY, k.titleScaleY, 1e-9);
        EXPECT_EQ(warning->iconAlpha, k.iconAlpha);
        EXPECT_EQ(warning->cursorAlpha, k.cursorAlpha);
        EXPECT_NEAR(warning->cursorScale, k.cursorScale, 1e-9);
        EXPECT_EQ(warning->line2Alpha, k.line2Alpha);
        EXPECT_EQ(warning->line1Alpha, k.line1Alpha);
        EXPECT_EQ(warning->line3Alpha, k.line3Alpha);
        EXPECT_NEAR(warning->panelScaleX, k.panelScaleX, 1e-9);
    }
}

TEST_F(EventSt2WarningTest, TypewriterCountsRunOnButTextsAreCutWithinTheirBounds) {
    struct Count {
        int c;
        int line2, line1, line3;
    };
    const Count counts[] = {
        {359, 0, 0, 0},    {360, 1, 0, 1},    {361, 1, 0, 2},
        {380, 11, 6, 21},  {404, 23, 18, 45}, {418, 30, 25, 59},
        {428, 30, 30, 69}, {439, 30, 30, 80}, {959, 30, 30, 80},
    };
    for (const Count& k : counts) {
        SCOPED_TRACE(k.c);
        ASSERT_TRUE(RunTo(k.c));
        EXPECT_EQ(warning->line2Count, k.line2);
        EXPECT_EQ(warning->line1Count, k.line1);
        EXPECT_EQ(warning->line3Count, k.line3);
    }

    // The second text of a pair starts where the first ends, so early on its count is negative;
    // late, every count has passed its text's length.
    struct Cut {
        std::string_view text;
        int count;
        std::string shown;
    };
    const Cut cuts[] = {
        {cEventSt2_Warning::kLine2b, -15, ""},
        {cEventSt2_Warning::kLine2b, -1, ""},
        {cEventSt2_Warning::kLine2a, 0, ""},
        {cEventSt2_Warning::kLine2a, 11, "There are e"},
        {cEventSt2_Warning::kLine2a, 15, "There are enemy"},
        {cEventSt2_Warning::kLine2a, 23, "There are enemy"},
        {cEventSt2_Warning::kLine2b, 23 - 15, "in the c"},
        {cEventSt2_Warning::kLine2b, 30 - 15, "in the clouds."},
        {cEventSt2_Warning::kLine1, 30, "To feel in danger."},
        {cEventSt2_Warning::kLine3b, 80 - 39, "That is a danger zone, don't go there."},
        {cEventSt2_Warning::kLine3a, 1 << 30, "You must be alert to the coming danger!"},
        {cEventSt2_Warning::kLine3b, -(1 << 30), ""},
    };
    for (const Cut& k : cuts) {
        SCOPED_TRACE(testing::Message() << k.text << " " << k.count);
        EXPECT_EQ(cEventSt2_Warning::Typed(k.text, k.count), k.shown);
    }
}

TEST_F(EventSt2WarningTest, TypedLinesAsDrawnFrameByFrame) {
    // Every typed line must use this font, font 6.
    const FontHandle font = cFontSystem::GetInstance().Get(6);
    struct Frame {
        int c;  // the last update's counter
        std::vector<std::string> texts;
    };
    const Frame frames[] = {
        // Lines 2 and 1 are shown before they type: empty, not cut outside their texts.
        {345, {"", "", ""}},
        {350, {"", "", "", "", ""}},
        {380, {"There are e", "", "To fee", "You must be alert to ", ""}},
        {404,
         {"There are enemy", "in the c", "To feel in danger.",
          "You must be alert to the coming danger!", "That i"}},
        {478,
         {"There are enemy", "in the clouds.", "To feel in danger.",
          "You must be alert to the coming danger!", "That is a danger zone, don't go there."}},
        {479, {}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.c);
        ASSERT_TRUE(RunTo(f.c));
        headless::ClearDrawCalls();
        warning->Draw();
        std::vector<std::string> texts;
        // Each line is drawn in white into the panel's picture, not onto the game screen.
        for (const auto& d : DrawsByOp("DrawTextWithFont")) {
            texts.push_back(d.text);
            EXPECT_EQ(d.handle, font);
            EXPECT_EQ(d.color, MakeColor(255, 255, 255));
            EXPECT_EQ(d.target, warning->panel);
        }
        EXPECT_EQ(texts, f.texts);
    }
}

TEST_F(EventSt2WarningTest, SystemViewTilesSpreadAndGatherWhileTheCriticalRateClimbs) {
    struct TileCheck {
        int c;
        int k;
        double x, y, scale;
    };
    // Tile offsets are measured from the panel's centre. All sit at 0 until at least 510. By 539
    // they form a grid running from (-150, -210) to (150, 210). At 850 a tile still at its grid
    // place has scale 0, and later they are pulled toward 0 while their scale grows.
    const TileCheck tiles[] = {
        {479, 0, 0, 0, 0.12},
        {510, 29, 0, 0, 0.12},
        {520, 0, -131, -184, 0.12},
        {520, 18, 65, 70, 0.12},
        {539, 0, -150, -210, 0.12},
        {539, 29, 150, 210, 0.12},
        {539, 2, 0, -210, 0.12},
        {539, 16, -75, 80, 0.12},
        {850, 29, 150, 210, 0.0},
        {870, 0, -18, -26, 0.20661157024793386},
        {870, 18, 9, 10, 0.20661157024793386},
        {909, 29, 0, 0, 1.7980371900826444},
    };
    for (const TileCheck& t : tiles) {
        SCOPED_TRACE(testing::Message() << t.c << " tile " << t.k);
        ASSERT_TRUE(RunTo(t.c));
        const St2WarnTile& tile = warning->tiles[static_cast<size_t>(t.k)];
        EXPECT_EQ(tile.x, t.x);
        EXPECT_EQ(tile.y, t.y);
        EXPECT_NEAR(tile.scale, t.scale, 1e-12);
        // The system view stays fully opaque at every checked counter from 479 on.
        EXPECT_EQ(warning->systemAlpha, 255);
    }
}

TEST_F(EventSt2WarningTest, CriticalRateIsNoiseUntil750ThenClimbsTo100AndStays) {
    const int criticalAlpha[][2] = {{530, 0},   {545, 131}, {559, 255},
                                    {850, 255}, {870, 32},  {909, 0}};
    size_t nextAlpha = 0;
    // The warning is seeded exactly as RunTo seeds it. Drawing once and reseeding gives the value
    // the update will draw without changing what it draws.
    for (int c = 0; c <= 960; ++c) {
        SeedRandom(1000 + c);
        const int noise = GetRandomInt(99);
        SeedRandom(1000 + c);
        testsupport::cRandomDrawRecorder recorder;
        // The update at 960 is the last one, and it returns false.
        ASSERT_EQ(warning->Update(), c < 960);
        // One draw an update from 530 to 749, and none anywhere else.
        ASSERT_EQ(recorder.Bounds(),
                  c >= 530 && c < 750 ? std::vector<int>{99} : std::vector<int>{})
            << c;
        if (c < 530) ASSERT_EQ(warning->criticalValue, 0);
        if (c >= 530 && c < 750) ASSERT_EQ(warning->criticalValue, noise) << c;
        // From 750 the rate rises by one per update, at least up to 800: 10 at 750, 11 at 751, 60
        // at 800.
        if (c == 750) EXPECT_EQ(warning->criticalValue, 10);
        if (c == 751) EXPECT_EQ(warning->criticalValue, 11);
        if (c == 800) EXPECT_EQ(warning->criticalValue, 60);
        if (c >= 839) ASSERT_EQ(warning->criticalValue, 100) << c;
        if (nextAlpha < std::size(criticalAlpha) && criticalAlpha[nextAlpha][0] == c) {
            EXPECT_EQ(warning->criticalAlpha, criticalAlpha[nextAlpha][1]) << c;
            ++nextAlpha;
        }
    }
    EXPECT_EQ(nextAlpha, std::size(criticalAlpha));
}

TEST_F(EventSt2WarningTest, TilesBlinkRedAtTheirOwnOffsetsAndTurnRedForGoodInTurn) {
    constexpr int kRed = 0xFF0000, kWhite = 0xFFFFFF;
    // Red frames of each tile, and the frame from which it stays red.
    std::vector<std::vector<int>> colours(cEventSt2_Warning::kTiles);
    // colours[k][c] is tile k's colour after the update at counter c. The update at 960 ends the
    // warning, but its colours are still recorded.
    for (int c = 0; c <= 960; ++c) {
        ASSERT_EQ(RunTo(c), c < 960);
        for (int k = 0; k < cEventSt2_Warning::kTiles; ++k)
            colours[static_cast<size_t>(k)].push_back(
                warning->tiles[static_cast<size_t>(k)].colour);
    }
    struct Check {
        int k, c, colour;
    };
    // Tiles blink in a 30-frame cycle offset by 3 per index. Tile 0 is first red at 531, stays red
    // through 547 and is white from 548 to 560. Tile 29 starts 87 = 3 × 29 later, at 618, and tile
    // 14 is red again by 605.
    const Check checks[] = {
        {0, 529, kWhite},  {0, 530, kWhite},  {0, 531, kRed},  {0, 547, kRed},  {0, 548, kWhite},
        {0, 560, kWhite},  {0, 561, kRed},    {0, 751, kRed},  {0, 960, kRed},  {14, 600, kWhite},
        {14, 605, kRed},   {29, 617, kWhite}, {29, 618, kRed}, {29, 634, kRed}, {29, 635, kWhite},
        {29, 826, kWhite}, {29, 828, kRed},   {29, 838, kRed}, {29, 960, kRed},
    };
    for (const Check& k : checks)
        EXPECT_EQ(colours[static_cast<size_t>(k.k)][static_cast<size_t>(k.c)], k.colour)
            << "tile " << k.k << " at " << k.c;
    for (int k = 0; k < cEventSt2_Warning::kTiles; ++k) {
        SCOPED_TRACE(k);
        const auto& seen = colours[static_cast<size_t>(k)];
        // Tile k stays red for good after 750 + 3k, so the last tile, 29, does so from 838.
        const int t = 750 + 3 * k;
        // 17 red frames in every 30 of its blinking.
        int red = 0;
        // This window holds 30 frames of the blinking; for tile 0 it is 530 to 559, with red from
        // 531 to 547.
        for (int c = t - 220; c < t - 190; ++c) red += seen[static_cast<size_t>(c)] == kRed;
        EXPECT_EQ(red, 17);
        // Red for good after t.
        for (int c = t + 1; c <= 960; ++c) ASSERT_EQ(seen[static_cast<size_t>(c)], kRed) << c;
    }
    // Nothing turns red before the rate shows.
    for (const auto& seen : colours)
        for (int c = 479; c < 530; ++c) ASSERT_EQ(seen[static_cast<size_t>(c)], kWhite);
}

TEST_F(EventSt2WarningTest, QuestionFeverShakeSoundsAndTheEnd) {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    std::vector<size_t> soundsAt;  // counters of the updates that started a sound
    // Each row is a counter, the question's alpha and its x offset. The question slides from 1800
    // through 0 to -1800 while fading in to 200, and stays there until the end.
    const int question[][3] = {{730, 0, 1800},  {745, 103, 1346},  {759, 200, 922},
                               {790, 200, -15}, {849, 200, -1800}, {960, 200, -1800}};
    size_t next = 0;
    for (int c = 0; c <= 960; ++c) {
        const size_t before = cSoundSystem::GetInstance().oneShots.size();
        const bool kept = warning->Update();
        // A longer one-shot list marks an update that started a sound, and it must have started
        // exactly one.
        if (cSoundSystem::GetInstance().oneShots.size() != before) {
            EXPECT_EQ(cSoundSystem::GetInstance().oneShots.size(), before + 1);
            soundsAt.push_back(static_cast<size_t>(c));
        }
        if (next < std::size(question) && question[next][0] == c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(warning->questionAlpha, question[next][1]);
            EXPECT_EQ(warning->questionOffsetX, question[next][2]);
            ++next;
        }
        if (c == 889) {
            EXPECT_EQ(warning->feverAlpha, 0);
            EXPECT_EQ(screen.shakeOn, 0);
        }
        if (c == 890 || c == 959) {
            EXPECT_EQ(warning->feverAlpha, 255);
            EXPECT_EQ(screen.shakeOn, 1);
            EXPECT_EQ(screen.shakeFrozen, 0);
            EXPECT_EQ(screen.shakeAmpX, 20);
            EXPECT_EQ(screen.shakeAmpY, 20);
        }
        // The shake offset is forced away from 0 before the last update, so its reset at the end
        // can be seen.
        if (c == 959) screen.shakeX = 7;
        ASSERT_EQ(kept, c < 960) << c;
    }
    EXPECT_EQ(soundsAt, (std::vector<size_t>{0, 265, 480, 730}));
    // The last update puts the counter back to 0, and it also stops the shake and clears its
    // offset.
    EXPECT_EQ(warning->counter, 0);
    EXPECT_EQ(screen.shakeOn, 0);
    EXPECT_EQ(screen.shakeX, 0);
}

TEST_F(EventSt2WarningTest, MadeByTheListsOperationLives961UpdatesAndFreesItsPanel) {
    cGameEvent& list = cGameEvent::GetInstance();
    int stageFrame = 12480;
    // Unlike the fixture's warning, this one keeps a pointer to the stage frame it was given.
    list.AddSt2Warning(&stageFrame);
    ASSERT_EQ(list.events.size(), 1u);
    auto* made = dynamic_cast<cEventSt2_Warning*>(list.events[0].get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->stageFrame, &stageFrame);
    EXPECT_EQ(made->panelScaleX, 1.0);
    // The panel picture is made on construction at the game screen's 800 × 600 size.
    const ImageHandle panel = made->panel;
    int width = 0, height = 0;
    ASSERT_EQ(GetImageSize(panel, &width, &height), 0);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    for (auto& tile : made->tiles) EXPECT_EQ(tile.colour, 0xFFFFFF);
    // 960 updates keep the warning and the 961st removes it. Its panel is then freed, so
    // GetImageSize reports -1.
    for (int i = 0; i < 960; ++i) list.Update();
    ASSERT_EQ(list.events.size(), 1u);
    list.Update();
    EXPECT_TRUE(list.events.empty());
    EXPECT_EQ(GetImageSize(panel, &width, &height), -1);

    // The list's reset frees it as well.
    list.Add(MakeEventSt2_Warning(nullptr));
    const ImageHandle second = static_cast<cEventSt2_Warning*>(list.events[0].get())->panel;
    list.Clear();
    EXPECT_EQ(GetImageSize(second, &width, &height), -1);
}

TEST_F(EventSt2WarningTest, SignRingsAndBarDrawOnTheGameScreenTurningAgainstEachOther) {
    // After the update at 99, the sign is fully shown and the rings are at rest.
    ASSERT_TRUE(RunTo(99));
    headless::ClearDrawCalls();
    warning->Draw();
    const ImageHandle game = cScreenSystem::GetInstance().GetGameTarget();
    const auto grad = DrawsOf("St2_WarningGrad");
    ASSERT_EQ(grad.size(), 1u);
    EXPECT_EQ(grad[0].x, 400);
    EXPECT_EQ(grad[0].y, 300);
    EXPECT_EQ(grad[0].blendParam, static_cast<int>(50 * KitCos(1000 * kDegToRad) + 200));
    EXPECT_EQ(grad[0].target, game);
    // ringAngle is kept in degrees (200 here) and drawn in radians. The two rings turn opposite
    // ways.
    const double angle = warning->ringAngle * kDegToRad;
    struct Ring {
        const char* picture;
        const char* glow;
        double angle;
    };
    for (const Ring& r :
         {Ring{"St2_Ring", "St2_RingB", -angle}, Ring{"St2_OraRing", "St2_OraRingB", angle}}) {
        SCOPED_TRACE(r.picture);
        const auto ring = DrawsOf(r.picture);
        const auto glow = DrawsOf(r.glow);
        ASSERT_EQ(ring.size(), 1u);
        // Each ring gets two additive glows, one at the ring's scale and one enlarged by
        // ringGlowExtra.
        ASSERT_EQ(glow.size(), 2u);
        EXPECT_DOUBLE_EQ(ring[0].angle, r.angle);
        EXPECT_EQ(ring[0].scale, warning->ringScale);
        EXPECT_EQ(ring[0].blendMode, BlendAlpha);
        EXPECT_EQ(glow[0].blendMode, BlendAdd);
        EXPECT_EQ(glow[0].blendParam, warning->ringGlowAlpha);
        EXPECT_EQ(glow[0].scale, warning->ringScale);
        EXPECT_EQ(glow[1].scale, warning->ringScale + warning->ringGlowExtra);
        EXPECT_DOUBLE_EQ(glow[1].angle, r.angle);
    }
    ASSERT_EQ(DrawsOf("St2_WarningBar").size(), 1u);
    ASSERT_EQ(DrawsOf("St2_WarningStr").size(), 1u);
    EXPECT_EQ(DrawsOf("St2_WarningStrB").size(), 2u);
    // Before the diagram the panel is laid empty, whole width, without blending.
    const auto laid = DrawsByOp("DrawImageRotatedPivotXY");
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_EQ(laid[0].handle, warning->panel);
    EXPECT_EQ(laid[0].target, game);
    EXPECT_EQ(laid[0].x, 400);
    EXPECT_EQ(laid[0].pivotX, 400);
    EXPECT_EQ(laid[0].pivotY, 300);
    EXPECT_EQ(laid[0].scale, 1.0);
    EXPECT_EQ(laid[0].blendMode, BlendNone);
    EXPECT_EQ(laid[0].transparent, 1);

    // Once the sign has gone only its gradient and rings remain.
    ASSERT_TRUE(RunTo(300));
    headless::ClearDrawCalls();
    warning->Draw();
    EXPECT_TRUE(DrawsOf("St2_WarningBar").empty());
    EXPECT_TRUE(DrawsOf("St2_WarningStr").empty());
    EXPECT_EQ(DrawsOf("St2_Ring").size(), 1u);
}

TEST_F(EventSt2WarningTest, PanelIsPaintedIntoItsPictureAndLaidSqueezedOnTheGameScreen) {
    ASSERT_TRUE(RunTo(465));
    headless::ClearDrawCalls();
    warning->Draw();
    const ImageHandle panel = warning->panel;
    // The panel is cleared once, before anything is painted into it.
    const auto clears = DrawsByOp("ClearDrawTarget");
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].target, panel);
    // The diagram inside the panel.
    const auto pivoted = DrawsByOp("DrawImageRotatedPivotXY");
    ASSERT_EQ(pivoted.size(), 3u);
    const ImageHandle bar = cGameEvent::GetInstance().GetHandle("St2_CloudBar");
    const ImageHandle title = cGameEvent::GetInstance().GetHandle("St2_CloudStr");
    EXPECT_EQ(pivoted[0].handle, bar);
    EXPECT_EQ(pivoted[0].target, panel);
    EXPECT_EQ(pivoted[0].pivotX, 192);
    EXPECT_EQ(pivoted[0].pivotY, 320);
    EXPECT_EQ(pivoted[0].blendParam, 200);
    EXPECT_EQ(pivoted[1].handle, title);
    EXPECT_EQ(pivoted[1].y, 70);
    EXPECT_EQ(pivoted[1].pivotX, 256);
    // The icon blinks on even counters: 466 now.
    EXPECT_EQ(DrawsOf("St2_CloudIcon2").size(), 1u);
    const auto cursor = DrawsOf("St2_CloudCursor");
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].y, 310);
    EXPECT_EQ(cursor[0].blendParam, warning->cursorAlpha);
    EXPECT_EQ(cursor[0].scale, warning->cursorScale);
    const auto line1 = DrawsOf("St2_CloudLine1");
    ASSERT_EQ(line1.size(), 1u);
    EXPECT_EQ(line1[0].x, 485);
    EXPECT_EQ(line1[0].target, panel);
    // Then the panel on the game screen, closing like a shutter.
    EXPECT_EQ(pivoted[2].handle, panel);
    EXPECT_EQ(pivoted[2].target, cScreenSystem::GetInstance().GetGameTarget());
    // It narrows only sideways: x uses panelScaleX, about 0.965 at this counter, while y stays 1.
    EXPECT_EQ(pivoted[2].scale, warning->panelScaleX);
    EXPECT_EQ(pivoted[2].scaleY, 1.0);
    // One more update makes the counter 467, which is odd, so the icon is not drawn.
    ASSERT_TRUE(RunTo(466));
    headless::ClearDrawCalls();
    warning->Draw();
    EXPECT_TRUE(DrawsOf("St2_CloudIcon2").empty());
}

TEST_F(EventSt2WarningTest, SystemViewAndClosingAsDrawn) {
    ASSERT_TRUE(RunTo(760));
    headless::ClearDrawCalls();
    warning->Draw();
    const ImageHandle panel = warning->panel;
    const auto heroines = DrawsOf("Stage1_Ora");
    // There are thirty tile draws into the panel, each at the panel's centre (400, 330) plus the
    // tile's offset. Red tiles have their green removed.
    ASSERT_EQ(heroines.size(), 30u);
    for (int k = 0; k < 30; ++k) {
        const kit::DrawRecord& d = heroines[static_cast<size_t>(k)];
        const St2WarnTile& tile = warning->tiles[static_cast<size_t>(k)];
        EXPECT_EQ(d.target, panel);
        EXPECT_EQ(d.x, 400 + static_cast<int>(tile.x));
        EXPECT_EQ(d.y, 330 + static_cast<int>(tile.y));
        EXPECT_EQ(d.scale, 0.12);
        EXPECT_EQ(d.colorG, tile.colour == 0xFF0000 ? 0 : 255) << k;
    }
    EXPECT_EQ(DrawsOf("St2_StrOraSys").size(), 1u);
    const auto caption = DrawsByOp("DrawTextWithFont");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0].text, "Critical Rate.");
    EXPECT_EQ(caption[0].handle, cFontSystem::GetInstance().Get(10));
    EXPECT_EQ(caption[0].y, 322);
    const auto rate = DrawsByOp("DrawFormattedTextWithFont");
    ASSERT_EQ(rate.size(), 1u);
    // After the update at 760 the rate is 20 (10 at 750, plus one per update). It is printed with
    // three digits, as 020%.
    EXPECT_EQ(rate[0].text, "020%");
    EXPECT_EQ(rate[0].handle, cFontSystem::GetInstance().Get(19));
    EXPECT_EQ(rate[0].x, 440);
    // The question over a darkened screen, off the panel.
    const auto dark = DrawsByOp("DrawRect");
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_EQ(dark[0].x2, 800);
    EXPECT_EQ(dark[0].y2, 600);
    EXPECT_EQ(dark[0].blendParam, 200);
    const auto question = DrawsOf("St2_AreYou");
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(question[0].x, 400 + warning->questionOffsetX);
    EXPECT_EQ(question[0].blendParam, 255);
    // The fever picture is not drawn yet; its alpha only reaches 255 at 890.
    EXPECT_TRUE(DrawsOf("Stage1_Fever").empty());

    // The fever finish: a light of random size (taken at draw time), the heroine in red.
    ASSERT_TRUE(RunTo(900));
    // The light's size is drawn at draw time. Seeding 77 before predicting it and again before
    // Draw makes both take the same number, giving a scale of 2.0 or more.
    SeedRandom(77);
    const double lightScale = (GetRandomInt(2000) + 2000) / 1000.0;
    SeedRandom(77);
    headless::ClearDrawCalls();
    warning->Draw();
    const auto light = DrawsOf("Stage1_Light");
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(light[0].scale, lightScale);
    // The light turns with the counter: 901 degrees after the update at 900.
    EXPECT_DOUBLE_EQ(light[0].angle, 901 * kDegToRad);
    EXPECT_EQ(light[0].blendMode, BlendAdd);
    EXPECT_EQ(light[0].colorG, 0);
    const auto red = DrawsOf("Stage1_Ora");
    ASSERT_EQ(red.size(), 31u);  // the tiles, then the big one
    EXPECT_EQ(red[30].target, cScreenSystem::GetInstance().GetGameTarget());
    EXPECT_EQ(red[30].scale, 1.0);
    EXPECT_EQ(red[30].colorR, 255);
    EXPECT_EQ(red[30].colorB, 0);
    const auto fever = DrawsOf("Stage1_Fever");
    ASSERT_EQ(fever.size(), 1u);
    EXPECT_EQ(fever[0].colorB, 255);
    EXPECT_EQ(fever[0].blendParam, 255);
}

}  // namespace

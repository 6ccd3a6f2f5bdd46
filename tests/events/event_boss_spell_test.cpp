// The spell banners: the first boss's on the stage frame, the three on the shared banner timing
// with their targets, resting scales, cut-ins, trails and name plates, and the final boss's
// last-spell title; each pushed through its creator or adder and removed by the list.
#include "events/event_boss_spell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "event_fixture.h"
#include "events/event_boss_final_last_spell.h"
#include "game/event_factories.h"

namespace {

using BossSpellBannerTest = EventFixture;

// Updates the list until it is empty, raising frame after each update; the updates it took.
int RunToRemoval(int& frame, const std::function<void()>& afterUpdate = {}) {
    // Takes the shared event list, so the banner under test must be the only event in it when this
    // is called.
    cGameEvent& list = cGameEvent::GetInstance();
    int updates = 0;
    // The cap of 100000 updates stops a banner that never leaves from hanging the test; the
    // returned count then shows the failure.
    while (!list.events.empty() && updates < 100000) {
        list.Update();
        ++updates;
        // The callback runs only while the list still holds the banner, so it may use a banner
        // pointer taken before the loop. Frame is raised after the callback, so the callback sees
        // the frame value the update just read.
        if (afterUpdate && !list.events.empty()) afterUpdate();
        ++frame;
    }
    return updates;
}

// A banner pushed at start lives through end inclusive, so it takes end - start + 1 updates; for
// spell 0 that is 3390 - 3305 + 1 = 86.
TEST_F(BossSpellBannerTest, FirstBossBannerFollowsTheStageFrameAndShakesUntilItsEndFrame) {
    struct Case {
        int spell;
        int start, intro, outro, end;
    };
    const Case cases[] = {
        {0, 3305, 3305, 3380, 3390}, {1, 6600, 6605, 6740, 6750}, {2, 8080, 8085, 8155, 8165}};
    cScreenSystem& screen = cScreenSystem::GetInstance();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.spell);
        int frame = k.start;  // the boss pushes it at the frame it sees, and the banner reads it
        // Spell 1 goes through the factory and Add, the others through the list's adder, so both
        // routes must meet the same expectations.
        if (k.spell == 1) {
            cGameEvent::GetInstance().Add(MakeEventBoss1Spell(&frame, k.spell));
        } else {
            cGameEvent::GetInstance().AddBoss1Spell(&frame, k.spell);
        }
        // The pointer stays usable inside the callback because RunToRemoval calls it only while
        // the list still holds the banner.
        auto* banner = dynamic_cast<cEventBoss1Spell*>(cGameEvent::GetInstance().events[0].get());
        ASSERT_NE(banner, nullptr);
        const int updates = RunToRemoval(frame, [&] {
            const int f = frame;
            // The shake has to be on for every frame the banner is alive, not only while it shows.
            EXPECT_EQ(screen.shakeOn, 1) << f;
            if (f < k.intro) EXPECT_EQ(banner->alpha, 0) << f;
            // The margin of 9 skips the frames where it is still easing in or out. In between it
            // rests at x 500, alpha 250 and scale 0.6.
            if (f >= k.intro + 9 && f < k.outro) {
                EXPECT_EQ(banner->x, 500) << f;
                EXPECT_EQ(banner->alpha, 250) << f;
                EXPECT_NEAR(banner->scaleX, 0.6, 1e-9) << f;
                EXPECT_NEAR(banner->scaleY, 0.6, 1e-9) << f;
            }
            // From nine frames after the outro begins it has fully left: moved to x 1100,
            // invisible, and stretched flat to 50.6 by 0.
            if (f >= k.outro + 9) {
                EXPECT_EQ(banner->x, 1100) << f;
                EXPECT_EQ(banner->alpha, 0) << f;
                EXPECT_NEAR(banner->scaleX, 50.6, 1e-9) << f;
                EXPECT_NEAR(banner->scaleY, 0.0, 1e-9) << f;
            }
            // Only spell 0 has its intro on its start frame (3305). There the first update must
            // both set the banner up and take one intro step, giving x -40, alpha 25 and scaleX
            // 45.6.
            if (f == k.start && k.intro == k.start) {
                // Set up and the first step of the intro in one update.
                EXPECT_EQ(banner->x, -40);
                EXPECT_EQ(banner->alpha, 25);
                EXPECT_NEAR(banner->scaleX, 45.6, 1e-9);
            }
        });
        EXPECT_EQ(updates, k.end - k.start + 1);
        // Removal has to stop the shake and also put its offset back to 0.
        EXPECT_EQ(screen.shakeOn, 0);
        EXPECT_EQ(screen.shakeX, 0);
    }
}

// Spell 1 is aged from 6600 to 6620, which is 21 direct updates, so one Draw shows it at rest.
TEST_F(BossSpellBannerTest, FirstBossBannerDrawsItsOverlayCutInAndTheSpellsRow) {
    int frame = 6600;
    cEventBoss1Spell banner(&frame, 1);
    // Updates are called on a stack-owned banner, not through the list. Each must report that the
    // banner is kept, since 6620 is before its end frame of 6750.
    for (; frame <= 6620; ++frame) ASSERT_TRUE(banner.Update());
    headless::ClearDrawCalls();
    banner.Draw();
    // The overlay picture is chosen by age % 4, so exactly one of its variants is drawn per frame,
    // blended with the resting alpha 250.
    const auto overlay = DrawsOf("IntLine", banner.age % 4);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0].blendParam, 250);
    const auto cutIn = DrawsOf("Belika");
    ASSERT_EQ(cutIn.size(), 1u);
    EXPECT_STREQ(cutIn[0].op, "DrawImageRotatedPivotXY");
    EXPECT_EQ(cutIn[0].x, 500);
    EXPECT_EQ(cutIn[0].y, 300);
    EXPECT_EQ(cutIn[0].pivotX, 375);
    EXPECT_EQ(cutIn[0].pivotY, 500);
    EXPECT_NEAR(cutIn[0].scaleY, 0.6, 1e-9);
    // The name plate is looked up with the spell number 1 in the third position. It must be drawn
    // once at (400, 450).
    const ImageHandle plate = cGameEvent::GetInstance().GetHandleAt("Belika_Spell", 0, 1, 0);
    int plates = 0;
    for (const kit::DrawRecord& r : headless::DrawCalls())
        if (r.handle == plate) {
            ++plates;
            EXPECT_EQ(r.x, 400);
            EXPECT_EQ(r.y, 450);
        }
    EXPECT_EQ(plates, 1);
}

// No such spell, or no frame to time it on: the banner leaves at once and draws nothing amiss.
TEST_F(BossSpellBannerTest, FirstBossBannerWithoutASpellOrFrameEndsAtOnce) {
    // Spells 3 and -1 are outside the three spells above, and a null frame pointer gives nothing
    // to time on. Each of these must return false at the first update, and Draw must still be
    // callable.
    int frame = 3305;
    for (auto* banner : {new cEventBoss1Spell(&frame, 3), new cEventBoss1Spell(&frame, -1),
                         new cEventBoss1Spell(nullptr, 0)}) {
        // Each raw pointer is wrapped at once, so its banner is deleted at the end of its own
        // iteration.
        std::unique_ptr<cEventBoss1Spell> owned(banner);
        EXPECT_FALSE(owned->Update());
        owned->Draw();
    }
    // None of the three may have started the shake.
    EXPECT_EQ(cScreenSystem::GetInstance().shakeOn, 0);
}

// One row per shared-timing banner. make builds it with showFrames as its second argument; target
// and restScale are its rest values at update 10; plate is the name-plate key, looked up with
// spell; overlayScale is the scale of its overlay draw.
struct SharedBanner {
    const char* name;
    std::function<std::unique_ptr<cEventBase>()> make;
    int spell, showFrames;
    int target;
    double restScale;
    const char* plate;
    double overlayScale;
};

// Tries each banner class that carries a SpellBannerTiming. The last cast is a reference cast, so
// any other event type throws std::bad_cast instead of yielding a timing.
const SpellBannerTiming& TimingOf(cEventBase& e) {
    if (auto* b = dynamic_cast<cEventBoss2Spell*>(&e)) return b->timing;
    if (auto* b = dynamic_cast<cEventBoss3Spell*>(&e)) return b->timing;
    return dynamic_cast<cEventBossFinalSpell&>(e).timing;
}

TEST_F(BossSpellBannerTest, SharedTimingBannersRestAtTheirTargetShowTheirRowAndLiveShowPlus16) {
    const SharedBanner cases[] = {
        {"second boss 3", [] { return MakeEventBoss2Spell(3, 75); }, 3, 75, 450, 0.6,
         "Boss2_FenSpell", 1.0},
        {"second boss 0", [] { return MakeEventBoss2Spell(0, 150); }, 0, 150, 450, 0.6,
         "Boss2_FenSpell", 1.0},
        {"sisters 0", [] { return MakeEventBoss3Spell(0, 80); }, 0, 80, 330, 0.55, "Boss3_Spell",
         0.8},
        {"sisters 1", [] { return MakeEventBoss3Spell(1, 120); }, 1, 120, 480, 0.55, "Boss3_Spell",
         0.8},
        {"sisters 2", [] { return MakeEventBoss3Spell(2, 120); }, 2, 120, 400, 0.55, "Boss3_Spell",
         0.8},
        {"sisters 3", [] { return MakeEventBoss3Spell(3, 120); }, 3, 120, 410, 0.4, "Boss3_Spell",
         0.8},
        {"sisters 4", [] { return MakeEventBoss3Spell(4, 120); }, 4, 120, 410, 0.4, "Boss3_Spell",
         0.8},
        {"final 5", [] { return MakeEventBossFinalSpell(5, 90); }, 5, 90, 600, 0.55, "BossF_Spell",
         0.8},
        {"final 7", [] { return MakeEventBossFinalSpell(7, 120); }, 7, 120, 600, 0.55,
         "BossF_Spell", 0.8},
    };
    for (const SharedBanner& k : cases) {
        SCOPED_TRACE(k.name);
        // Clears the banner and shake left by the previous row, so events[0] is this row's banner.
        Quiet();
        cGameEvent& list = cGameEvent::GetInstance();
        list.Add(k.make());
        // The reference is used only while the list is non-empty, because the loop breaks before
        // drawing once the banner is removed.
        cEventBase& banner = *list.events[0];
        const SpellBannerTiming& t = TimingOf(banner);
        int updates = 0;
        int draws = 0;
        while (!list.events.empty()) {
            list.Update();
            ++updates;
            // Breaking here keeps Draw away from a banner the list has just removed.
            if (list.events.empty()) break;
            banner.Draw();
            ++draws;
            // By update 10 every banner has come in and rests at its target, at full alpha.
            if (updates == 10) {
                EXPECT_EQ(t.x, k.target);
                EXPECT_EQ(t.alpha, 255);
                EXPECT_NEAR(t.scaleX, k.restScale, 1e-9);
                EXPECT_NEAR(t.scaleY, k.restScale, 1e-9);
                headless::ClearDrawCalls();
                banner.Draw();
                // Here the overlay variant is the update count % 4, e.g. 10 % 4 = 2.
                const auto overlay = DrawsOf("IntLine", updates % 4);
                ASSERT_EQ(overlay.size(), 1u);
                EXPECT_DOUBLE_EQ(overlay[0].scale, k.overlayScale);
                const ImageHandle plate =
                    cGameEvent::GetInstance().GetHandleAt(k.plate, 0, k.spell, 0);
                int plates = 0;
                for (const kit::DrawRecord& r : headless::DrawCalls())
                    if (r.handle == plate) ++plates;
                EXPECT_EQ(plates, 1);
            }
            // The last six drawn frames are invisible.
            if (updates > k.showFrames + 9) EXPECT_EQ(t.alpha, 0) << updates;
            ASSERT_LT(updates, 1000);
        }
        // The lifetime is the show frames plus 16, and the last update removes the banner. For
        // showFrames 75 that is 91 updates and 90 draws.
        EXPECT_EQ(updates, k.showFrames + 16);
        EXPECT_EQ(draws, k.showFrames + 15);
        EXPECT_EQ(cScreenSystem::GetInstance().shakeOn, 0);
    }
}

// Drives one second-boss banner by hand to check its sound, band scroll, pulse and draw layout.
TEST_F(BossSpellBannerTest, SecondBossBannerSoundsItsSirenAndBreathesOverScrollingCautionBands) {
    auto banner = std::make_unique<cEventBoss2Spell>(1, 150);
    // One-shots are counted before and after, so exactly one sound must start on the first update
    // and none during the next 35.
    const size_t before = OneShots();
    ASSERT_TRUE(banner->Update());
    EXPECT_EQ(OneShots(), before + 1);
    // After 36 updates (counters 0 to 35) the bands have scrolled to 72.
    for (int c = 1; c <= 35; ++c) ASSERT_TRUE(banner->Update());
    EXPECT_EQ(OneShots(), before + 1);
    EXPECT_EQ(banner->scroll, 72);
    EXPECT_EQ(banner->pulse, 254);  // c 35: full glow, twice half the alpha
    for (int c = 36; c <= 65; ++c) ASSERT_TRUE(banner->Update());
    EXPECT_EQ(banner->pulse, 0);  // half a period on

    for (int c = 66; c <= 80; ++c) ASSERT_TRUE(banner->Update());
    headless::ClearDrawCalls();
    banner->Draw();
    // The pulse is saved before the draw checks so the glow's blend value can be compared with it.
    const int pulse = banner->pulse;
    // Each pass: three bands twice, 800 apart, moving right; ten marks on each of two rows,
    // moving left.
    const auto bands = DrawsOf("Boss2_FenCaution");
    ASSERT_EQ(bands.size(), 6u);
    // A band's second copy sits 800 to the left, the game screen's width, so the pair covers the
    // screen whatever the scroll is.
    EXPECT_EQ(bands[0].x, 400 + banner->scroll);
    EXPECT_EQ(bands[1].x, 400 + banner->scroll - 800);
    EXPECT_EQ(bands[0].y, 60);
    EXPECT_EQ(bands[5].y, 540);
    EXPECT_EQ(bands[0].blendMode, BlendAlpha);
    const auto marks = DrawsOf("Boss2_FenCautionMark");
    ASSERT_EQ(marks.size(), 20u);
    // Marks move against the bands: x falls by the scroll. The first mark is on row 180, and the
    // second, 100 further right, is on row 420.
    EXPECT_EQ(marks[0].x, -banner->scroll);
    EXPECT_EQ(marks[0].y, 180);
    EXPECT_EQ(marks[1].x, 100 - banner->scroll);
    EXPECT_EQ(marks[1].y, 420);
    const auto glow = DrawsOf("Boss2_FenCautionB");
    ASSERT_EQ(glow.size(), 6u);
    // The B pictures are additive glows laid over the alpha-blended bands, and their strength is
    // the pulse.
    EXPECT_EQ(glow[0].blendMode, BlendAdd);
    EXPECT_EQ(glow[0].blendParam, pulse);
    EXPECT_EQ(DrawsOf("Boss2_FenCautionMarkB").size(), 20u);
    const auto cutIn = DrawsOf("Boss2_FenCutin");
    ASSERT_EQ(cutIn.size(), 1u);
    EXPECT_EQ(cutIn[0].pivotX, 375);
}

TEST_F(BossSpellBannerTest, SistersBannersTrailTheirSisterOrShowAllThreeAtTheirHeights) {
    struct Trail {
        const char* key;
        int dx;
        double scaleX, scaleY;  // times the banner's
        int r, g, b;
        // The trail's blend is the banner alpha divided by this, so the far trail is drawn at a
        // quarter strength and the near one at half.
        int alphaDivisor;
    };
    struct Case {
        int spell;
        const char* sister;
        std::vector<Trail> trails;
    };
    const Case cases[] = {
        {0,
         "Cutin_Tamsin",
         {{"Cutin_TamsinF", 100, 1, 1, 255, 0, 0, 4}, {"Cutin_TamsinF", 50, 1, 1, 255, 0, 0, 2}}},
        {1,
         "Cutin_Odessa",
         {{"Cutin_OdessaF", -100, 1, 1, 0, 255, 255, 4},
          {"Cutin_OdessaF", -50, 1, 1, 0, 255, 255, 2}}},
        {2,
         "Cutin_Kerris",
         {{"Cutin_KerrisF", 0, 1.6, 1.2, 255, 255, 0, 4},
          {"Cutin_KerrisF", 0, 1.3, 1.1, 255, 255, 0, 2}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.spell);
        cEventBoss3Spell banner(k.spell, 120);
        // Six updates leave the banner mid-entrance, so the trails are checked against alpha and
        // scale values that are still changing.
        for (int c = 0; c <= 5; ++c) ASSERT_TRUE(banner.Update());  // still coming in
        const SpellBannerTiming& t = banner.timing;
        headless::ClearDrawCalls();
        banner.Draw();
        const auto trails = DrawsOf(k.trails[0].key);
        ASSERT_EQ(trails.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const Trail& want = k.trails[i];
            EXPECT_EQ(trails[i].x, t.x + want.dx);
            EXPECT_EQ(trails[i].y, 300);
            // Trails scale with the banner. Spell 2's trails are enlarged to 1.6 by 1.2 and 1.3 by
            // 1.1 of it; the others match it exactly.
            EXPECT_DOUBLE_EQ(trails[i].scale, t.scaleX * want.scaleX);
            EXPECT_DOUBLE_EQ(trails[i].scaleY, t.scaleY * want.scaleY);
            EXPECT_EQ(trails[i].colorR, want.r);
            EXPECT_EQ(trails[i].colorG, want.g);
            EXPECT_EQ(trails[i].colorB, want.b);
            EXPECT_EQ(trails[i].blendParam, t.alpha / want.alphaDivisor);
        }
        const auto sister = DrawsOf(k.sister);
        ASSERT_EQ(sister.size(), 1u);
        EXPECT_EQ(sister[0].x, t.x);
        EXPECT_EQ(sister[0].colorR, 255);
        EXPECT_EQ(sister[0].colorB, 255);
        EXPECT_EQ(sister[0].blendParam, t.alpha);
        EXPECT_EQ(sister[0].pivotX, 512);
    }
    // Spells 3 and 4 show all three cut-ins at fixed heights and no trails at all.
    for (int spell : {3, 4}) {
        SCOPED_TRACE(spell);
        cEventBoss3Spell banner(spell, 120);
        // After 21 updates the banner has reached its rest x of 410.
        for (int c = 0; c <= 20; ++c) ASSERT_TRUE(banner.Update());
        headless::ClearDrawCalls();
        banner.Draw();
        const int x = banner.timing.x;
        EXPECT_EQ(x, 410);
        struct Place {
            const char* key;
            int x, y;
        };
        // Places are relative to the banner's x: the first cut-in at x and y 200, the second 120
        // left at y 390, and the third 110 right at y 340.
        for (const Place& p : {Place{"Cutin_Kerris", x, 200}, Place{"Cutin_Tamsin", x - 120, 390},
                               Place{"Cutin_Odessa", x + 110, 340}}) {
            const auto draws = DrawsOf(p.key);
            ASSERT_EQ(draws.size(), 1u) << p.key;
            EXPECT_EQ(draws[0].x, p.x) << p.key;
            EXPECT_EQ(draws[0].y, p.y) << p.key;
        }
        for (const char* trail : {"Cutin_TamsinF", "Cutin_OdessaF", "Cutin_KerrisF"})
            EXPECT_TRUE(DrawsOf(trail).empty()) << trail;
    }
}

TEST_F(BossSpellBannerTest, FinalBossBannerTrailsHerInRedAndASpellPastThePlatesDrawsNoPlate) {
    cEventBossFinalSpell banner(7, 120);
    for (int c = 0; c <= 30; ++c) ASSERT_TRUE(banner.Update());
    headless::ClearDrawCalls();
    banner.Draw();
    const auto sarai = DrawsOf("Cutin_Sarai");
    // One picture is drawn three times. First come two trails at 500 and 550, red with green 0,
    // blended at 63 and 127 (255 / 4 and 255 / 2 in integers). Then the banner itself comes at 600
    // in full colour.
    ASSERT_EQ(sarai.size(), 3u);
    EXPECT_EQ(sarai[0].x, 500);
    EXPECT_EQ(sarai[0].colorG, 0);
    EXPECT_EQ(sarai[0].blendParam, 63);
    EXPECT_EQ(sarai[1].x, 550);
    EXPECT_EQ(sarai[1].blendParam, 127);
    EXPECT_EQ(sarai[2].x, 600);
    EXPECT_EQ(sarai[2].colorG, 255);
    EXPECT_EQ(sarai[2].blendParam, 255);

    // Eight plates: a ninth spell has none to show, and the banner runs on without it.
    cEventBossFinalSpell beyond(8, 20);
    // The count starts at 1 so that the update returning false is counted too. Spell 8 with 20
    // show frames then gives 36 = 20 + 16, the same lifetime rule as the shared banners.
    int updates = 1;
    while (beyond.Update()) {
        // After the 15th update the overlay variant is 15 % 4 = 3. Every one of the four records
        // must be the overlay or the cut-in, which means no plate is drawn.
        if (updates == 15) {
            headless::ClearDrawCalls();
            beyond.Draw();
            const ImageHandle overlay =
                cGameEvent::GetInstance().GetHandleAt("IntLine", 15 % 4, 0, 0);
            const ImageHandle sarai = cGameEvent::GetInstance().GetHandle("Cutin_Sarai");
            EXPECT_EQ(headless::DrawCalls().size(), 4u);
            for (const kit::DrawRecord& r : headless::DrawCalls())
                EXPECT_TRUE(r.handle == overlay || r.handle == sarai) << r.op;
        }
        ++updates;
    }
    EXPECT_EQ(updates, 36);
}

TEST_F(BossSpellBannerTest, LastSpellTitleOpensFansOutFoldsAwayAndEndsAfter151Updates) {
    cScreenSystem::GetInstance().StartShake(4);  // the spell's own; the title only stops it
    cGameEvent& list = cGameEvent::GetInstance();
    list.Add(MakeEventBossFinal_LastSpell());
    // The reference is used only while the list holds the title, and the loop exits once it is
    // removed.
    auto& title = dynamic_cast<cEventBossFinal_LastSpell&>(*list.events[0]);
    struct Step {
        int c;
        int alpha, band;
        double spread;
        int inset;
        double scaleX, scaleY;
    };
    const Step steps[] = {
        {0, 255, 0, 0, 0, 5.0, 0.0},      {14, 255, 50, 68, 18, 1.0, 1.0},
        {99, 255, 50, 150, 40, 1.0, 1.0}, {107, 31, 12, 9, 5, 4.75, 0.0625},
        {114, 0, 0, 0, 0, 5.0, 0.0},      {149, 0, 0, 0, 0, 5.0, 0.0},
    };
    size_t next = 0;
    int updates = 0;
    while (!list.events.empty()) {
        // The counter is read before the update, so a step row describes the state left by the
        // update that began at counter c.
        const int c = title.counter;
        list.Update();
        ++updates;
        // Rows must be met in order. The count of rows met must reach all six by the end, or some
        // counter was never seen.
        if (next < std::size(steps) && steps[next].c == c) {
            const Step& s = steps[next++];
            SCOPED_TRACE(c);
            EXPECT_EQ(title.alpha, s.alpha);
            EXPECT_EQ(title.bandWidth, s.band);
            EXPECT_EQ(title.spread, s.spread);
            EXPECT_EQ(title.inset, s.inset);
            EXPECT_NEAR(title.titleScaleX, s.scaleX, 1e-9);
            EXPECT_NEAR(title.titleScaleY, s.scaleY, 1e-9);
        }
        if (updates == 1) {
            // Nothing fanned out yet: every thin line lies on the centre line.
            headless::ClearDrawCalls();
            title.Draw();
            const auto lines = DrawsByOp("DrawLineThick");
            // Each line is checked for lying on y 300, and the word picture must be pivoted at
            // (256, 32).
            ASSERT_EQ(lines.size(), 201u);
            for (const kit::DrawRecord& l : lines) EXPECT_EQ(l.y, 300);
            const auto word = DrawsOf("BossF_LS");
            ASSERT_EQ(word.size(), 1u);
            EXPECT_EQ(word[0].pivotX, 256);
            EXPECT_EQ(word[0].pivotY, 32);
        }
        ASSERT_LT(updates, 1000);
    }
    EXPECT_EQ(next, std::size(steps));
    // 151 updates cover counters 0 to 150, the last of which removes the title.
    EXPECT_EQ(updates, 151);
    EXPECT_EQ(cScreenSystem::GetInstance().shakeOn, 0);
}

}  // namespace

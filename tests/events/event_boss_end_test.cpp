// The boss endings: each boss type's flash, portrait and life, the final boss's white that stays,
// an unknown type's short flash, and the final boss's fade to black and back.
#include "events/event_boss_end.h"

#include <gtest/gtest.h>

#include "event_fixture.h"
#include "game/event_factories.h"

namespace {

using EventBossEndTest = EventFixture;

// For each type, all checks use the counter read before the update. The flash is full from flashIn
// - 1 until flashOut. The portrait is faded to 0 at scale 1.8 from pictureFrames - 1. The flash is
// gone from flashOut + 19, and the event lives flashOut + 31 updates.
TEST_F(EventBossEndTest, EachBossTypeFlashesShowsItsPortraitAndLivesItsTime) {
    struct Case {
        int type;
        const char* picture;
        int flashIn, pictureFrames, flashOut;
    };
    // Types 1 and 2 share a 30/60/75 timeline, and types 3 and 5 share 60/120/150. Types 0 and 6
    // still get the first boss's picture but show no portrait and live 31 updates. Type 4 has its
    // own test.
    const Case cases[] = {
        {1, "Belika_Smile", 30, 60, 75},      {2, "Boss2_FenSmile", 30, 60, 75},
        {3, "Boss3_VellSmile", 60, 120, 150}, {5, "Cutin_ZolSmile", 60, 120, 150},
        {0, "Belika_Smile", 0, 0, 0},         {6, "Belika_Smile", 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        cGameEvent& list = cGameEvent::GetInstance();
        list.Add(MakeEventBossEnd(k.type));
        auto& end = dynamic_cast<cEventBossEnd&>(*list.events[0]);
        // The picture is compared with the same name lookup the list offers, so a wrong name shows
        // up here as a different handle.
        EXPECT_EQ(end.picture, cGameEvent::GetInstance().FindImgData(k.picture));
        int updates = 0;
        while (!list.events.empty()) {
            const int c = end.counter;
            list.Update();
            ++updates;
            // The update that ends the event frees it with the list's entry: nothing of it is read
            // after that.
            if (list.events.empty()) break;
            if (k.flashIn > 0 && c == k.flashIn - 1) EXPECT_EQ(end.flashAlpha, 255);
            // With flashIn and flashOut both 0, this range is empty. Types 0 and 6 therefore meet
            // only the no-portrait check and the flash-gone check.
            if (c >= k.flashIn - 1 && c < k.flashOut) EXPECT_EQ(end.flashAlpha, 255) << c;
            if (k.pictureFrames > 0 && c >= k.pictureFrames - 1) {
                EXPECT_EQ(end.pictureAlpha, 0) << c;
                EXPECT_DOUBLE_EQ(end.pictureScale, 1.8) << c;
            }
            if (k.pictureFrames == 0) {
                // No portrait: it stays at its start, unseen.
                EXPECT_EQ(end.pictureAlpha, 250) << c;
                EXPECT_EQ(end.pictureScale, 0.0) << c;
            }
            // For type 1, the flash is 0 from c = 94, and the event ends after 106 updates. For
            // type 3, it is 0 from c = 169, with 181 updates.
            if (c >= k.flashOut + 19) EXPECT_EQ(end.flashAlpha, 0) << c;
            ASSERT_LT(updates, 1000);
        }
        EXPECT_EQ(updates, k.flashOut + 31);
    }
}

TEST_F(EventBossEndTest, TheFirstBossesEndingKeyFramesAndDrawing) {
    // This event is built off the list, so nothing removes it and its fields can be read after any
    // update.
    cEventBossEnd end(1);
    for (int c = 0; c <= 29; ++c) end.Update();
    EXPECT_EQ(end.flashAlpha, 255);
    // The portrait fades linearly over 59 steps. At c = 29: 255 - 29 * 255 / 59 = 129.66, which
    // truncates to 129, and the scale is 29 * 1.8 / 59 = 0.8847.
    EXPECT_EQ(end.pictureAlpha, static_cast<int>(255.0 - 29 * 255.0 / 59.0));
    EXPECT_NEAR(end.pictureScale, 29 * 1.8 / 59, 1e-12);
    headless::ClearDrawCalls();
    end.Draw();
    const auto flash = DrawsByOp("DrawRect");
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0].x2, 800);
    EXPECT_EQ(flash[0].y2, 600);
    EXPECT_EQ(flash[0].color, MakeColor(255, 255, 255));
    const auto smile = DrawsOf("Belika_Smile");
    ASSERT_EQ(smile.size(), 1u);
    EXPECT_EQ(smile[0].x, 400);
    EXPECT_EQ(smile[0].y, 300);
    EXPECT_EQ(smile[0].blendParam, end.pictureAlpha);
    for (int c = 30; c <= 84; ++c) end.Update();
    // The flash fades over 19 steps starting at c = 75. After c = 84 it is 9 steps in: 255 - 9 *
    // 255 / 19 = 134.2, which truncates to 134.
    EXPECT_EQ(end.flashAlpha, static_cast<int>(255.0 - 9 * 255.0 / 19.0));
}

// Type 4 never removes itself. After 20000 updates it is still the list's only entry, and its
// flash has been held at 255 from update 179 on.
TEST_F(EventBossEndTest, TheFinalBossesWhiteStaysForAsLongAsTheGameRuns) {
    cGameEvent& list = cGameEvent::GetInstance();
    list.Add(MakeEventBossEnd(4));
    auto& end = dynamic_cast<cEventBossEnd&>(*list.events[0]);
    for (int i = 0; i < 20000; ++i) {
        list.Update();
        ASSERT_EQ(list.events.size(), 1u);
        if (i >= 179) ASSERT_EQ(end.flashAlpha, 255) << i;
    }
    EXPECT_EQ(end.pictureAlpha, 0);
    list.Clear();  // the reset
}

// Alpha climbs over 149 steps to 255, holds through c = 179, and is back at 0 by c = 279. It then
// idles at 0 until the 401st update removes the fade.
TEST_F(EventBossEndTest, FinalFadeDarkensHoldsBrightensAndIdlesTo401Updates) {
    cGameEvent& list = cGameEvent::GetInstance();
    list.Add(MakeEventBossFinal_Ora());
    auto& fade = dynamic_cast<cEventBossFinal_Ora&>(*list.events[0]);
    // The alpha after each update but the last, which ends the fade and frees it.
    std::vector<int> alphas;
    int updates = 0;
    while (!list.events.empty()) {
        list.Update();
        ++updates;
        if (!list.events.empty()) alphas.push_back(fade.alpha);
        ASSERT_LT(updates, 1000);
    }
    ASSERT_EQ(updates, 401);
    ASSERT_EQ(alphas.size(), 400u);
    EXPECT_EQ(alphas[0], 0);
    // 75 * 255 / 149 = 128.36, which truncates to 128, about halfway up the climb.
    EXPECT_EQ(alphas[75], static_cast<int>(75 * 255.0 / 149.0));
    for (int c = 149; c < 180; ++c) EXPECT_EQ(alphas[static_cast<size_t>(c)], 255) << c;
    EXPECT_EQ(alphas[279], 0);
    EXPECT_EQ(alphas[399], 0);

    cEventBossFinal_Ora drawn;
    for (int c = 0; c < 100; ++c) drawn.Update();
    headless::ClearDrawCalls();
    drawn.Draw();
    // Both Draw calls record a rect with the same alpha, because Draw does not advance the fade.
    drawn.Draw();  // a paused game draws it as it stands
    const auto rects = DrawsByOp("DrawRect");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].blendParam, drawn.alpha);
    EXPECT_EQ(rects[1].color, MakeColor(0, 0, 0));
}

}  // namespace

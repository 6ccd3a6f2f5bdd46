// The boot splash: its fade timeline, the blinking marker, the picture for the screen's turn and
// the title it gives way to after 601 updates whatever is pressed.
#include "menus/menu_weakup.h"

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "menus/menu_title.h"

namespace {

using MenuWeakupTest = MenuFixture;

// Each loop pass runs one update with presses held, so pass c leaves the counter at c + 1; the
// 601st update, at c = 600, replaces the splash with the title.
TEST_F(MenuWeakupTest, FadesInStaysFadesOutAndGivesWayToTheTitleAtThe601stUpdate) {
    // The data folder lets both pictures load, so their handles are positive, unlike the test
    // without pictures below.
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    cMenuSystem::GetInstance().PushWeakup();
    auto* splash = Top<cMenu_Weakup>();
    ASSERT_NE(splash, nullptr);
    EXPECT_GT(splash->bootPicture, 0);
    EXPECT_GT(splash->markerPicture, 0);
    EXPECT_EQ(splash->portrait, 0);
    for (int c = 0; c <= 600; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(Top<cMenu_Weakup>(), splash);
        // Presses change nothing: the splash cannot be skipped.
        Frame({kActionOk, kActionCancel, kActionPause});
        // The splash is gone after this update, so nothing of it may be read.
        if (c == 600) break;
        int alpha = splash->alpha;
        // The alpha truncates: at c = 30 the fade-in gives 30 * 255 / 59 = 129.66, so 129; at c =
        // 510 the fade-out gives 255 - 129.66, so 125.
        if (c <= 59)
            EXPECT_EQ(alpha, static_cast<int>(c * 255.0 / 59));
        else if (c < 480)
            EXPECT_EQ(alpha, 255);
        else if (c <= 539)
            EXPECT_EQ(alpha, static_cast<int>(255.0 - (c - 480) * 255.0 / 59));
        else
            EXPECT_EQ(alpha, 0);
        EXPECT_EQ(splash->counter, c + 1);

        headless::ClearDrawCalls();
        cMenuSystem::GetInstance().Draw();
        int boot = 0, marker = 0;
        for (const kit::DrawRecord& r : headless::DrawCalls()) {
            if (r.handle == splash->bootPicture) {
                ++boot;
                EXPECT_EQ(std::make_pair(r.x, r.y), std::make_pair(0.0, 0.0));
                EXPECT_EQ(r.blendParam, alpha);
            }
            if (r.handle == splash->markerPicture) {
                ++marker;
                EXPECT_EQ(std::make_pair(r.x, r.y), std::make_pair(550.0, 560.0));
                EXPECT_EQ(r.blendParam, alpha);
            }
        }
        EXPECT_EQ(boot, 1);
        // The marker is drawn for 30 counters and hidden for 30: at c = 29 the counter is 30, so
        // no marker.
        EXPECT_EQ(marker, (c + 1) % 60 < 30 ? 1 : 0);
    }
    // The title takes the splash's place rather than going over it, and the backdrop is fully
    // opaque.
    EXPECT_EQ(Tasks().size(), 1u);
    EXPECT_NE(Top<cMenu_Title>(), nullptr);
    EXPECT_EQ(g_pMenuMgr->GetBackdropAlpha(), 255);
}

TEST_F(MenuWeakupTest, TurnedScreensShowThePortraitPictureWithTheMarkerAt380) {
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    struct Case {
        int rotation;
        bool portrait;
    };
    // Only quarter turns, 90 and 270, count as portrait.
    for (const Case& c : {Case{0, false}, Case{90, true}, Case{180, false}, Case{270, true}}) {
        SCOPED_TRACE(c.rotation);
        cSystemConf::GetInstance().values[kSettingScreenRotation] = c.rotation;
        cMenu_Weakup splash;
        EXPECT_EQ(splash.portrait, c.portrait ? 1 : 0);
        int width = 0, height = 0;
        // A result of 0 means the size was read; the portrait picture is also 800 x 600.
        ASSERT_EQ(GetImageSize(splash.bootPicture, &width, &height), 0);
        EXPECT_EQ(std::make_pair(width, height), std::make_pair(800, 600));
        headless::ClearDrawCalls();
        splash.Draw();
        // A new splash's counter is 0, so the marker shows and is the second draw, after the boot
        // picture.
        ASSERT_EQ(headless::DrawCalls().size(), 2u);
        EXPECT_EQ(headless::DrawCalls()[1].x, c.portrait ? 380 : 550);
    }
}

// Without its pictures the splash draws nothing and still ends on time.
TEST_F(MenuWeakupTest, MissingPicturesDrawNothingAndTheSplashStillEnds) {
    // Without the data folder neither picture loads, and both handles are -1.
    cMenuSystem::GetInstance().PushWeakup();
    auto* splash = Top<cMenu_Weakup>();
    EXPECT_EQ(splash->bootPicture, -1);
    EXPECT_EQ(splash->markerPicture, -1);
    for (int c = 0; c < 600; ++c) Frame();
    headless::ClearDrawCalls();
    cMenuSystem::GetInstance().Draw();
    EXPECT_TRUE(headless::DrawCalls().empty());
    // This is the 601st update, the one that brings in the title.
    Frame();
    EXPECT_NE(Top<cMenu_Title>(), nullptr);
}

}  // namespace

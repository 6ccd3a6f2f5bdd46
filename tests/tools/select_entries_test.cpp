// The generated player-select table and the pictures the tutorial draws: every key is there, cut
// into the cells the screens address and sized to the places the screens give them.
#include <gtest/gtest.h>

#include "core/img_library.h"
#include "platform/kit.h"
#include "support/image_keys.h"
#include "support/test_support.h"

namespace {

using testsupport::ExpectImageKeys;

TEST(SelectEntriesTest, EveryPlayerSelectKeyIsThereCutAsTheScreenAddressesIt) {
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    ExpectImageKeys("data/img/System/System_PlayerSelect.csv",
                    {
                        // Drawn whole-screen into the shader's render target and over it.
                        {"SelectScreen1", 1, 800, 600},
                        {"SelectScreen2", 1, 800, 600},
                        {"SelectScreen3", 1, 800, 600},
                        {"SelectScreen4", 1, 800, 600},
                        {"SelectScreenLogo", 1, 800, 600},
                        // Framing, and covering, the 400 x 300 demonstration window.
                        {"SelectMoverFrame", 1, 416, 316},
                        {"SelectLifeCapManual", 1, 400, 300},
                        {"SelectMenuTitle", 5, 0, 0},
                        {"SelectGameLevel", 3, 0, 0},
                        {"SelectLifeCap", 5, 0, 0},
                        {"Str_SpeedList", 5, 0, 0},
                        {"Str_ShotList", 3, 0, 0},
                        {"Str_SpellList", 3, 0, 0},
                        {"SelectFrame", 1, 0, 0},
                    });
}

// Each list's entries fit between their neighbours, and the highlight frame encloses any entry.
TEST(SelectEntriesTest, ListEntriesKeepApartAndTheHighlightFrameHoldsThem) {
    struct List {
        const char* key;
        int step;  // the screen's distance between entries
    };
    const List lists[] = {{"SelectGameLevel", 60},
                          {"SelectLifeCap", 40},
                          {"Str_SpeedList", 40},
                          {"Str_ShotList", 60},
                          {"Str_SpellList", 60}};
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    cImgLibrary table;
    table.LoadCsv("data/img/System/System_PlayerSelect.csv");
    int frameWidth = 0, frameHeight = 0;
    ASSERT_EQ(GetImageSize(table.GetHandleAt("SelectFrame", 0, 0, 0), &frameWidth, &frameHeight),
              0);
    for (const List& l : lists) {
        SCOPED_TRACE(l.key);
        int width = 0, height = 0;
        ASSERT_EQ(GetImageSize(table.GetHandleAt(l.key, 0, 0, 0), &width, &height), 0);
        EXPECT_LE(height, l.step);
        EXPECT_GE(frameWidth, width);
        EXPECT_GE(frameHeight, height);
    }
}

TEST(SelectEntriesTest, TheTutorialsPicturesAreThere) {
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    // Targets come in colour rows 0..6.
    cImgLibrary zako;
    zako.LoadCsv("data/img/Enemy/Obj_Zako.csv");
    for (int row = 0; row <= 6; ++row) EXPECT_GT(zako.GetHandleAt("Zako_Kedama", 0, row, 0), 0);
    ExpectImageKeys("data/img/Shot/Obj_Bullet.csv", {{"Bullet_L", 1, 0, 0}});
    // The two wire grids of the floor under the pages.
    ExpectImageKeys("data/img/Back/Obj_BackGround.csv",
                    {{"WireFrame32", 1, 0, 0}, {"WireFrame64", 1, 0, 0}});
}

}  // namespace

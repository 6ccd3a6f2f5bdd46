/*
 * Runs start-up and end once in a fresh headless kit, inside a temporary current folder, and
 * checks the kit settings and screen geometry start-up leaves, the cleared initialized flag after
 * the end, and the order of the log's lines.
 */
#include "app/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screen_geometry.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/test_support.h"

namespace {

TEST(ProgramTest, StartUpConfiguresTheKitAndLogsStartAndEnd) {
    // The kit's settings and the geometry singleton outlive this test, so they are copied here and
    // put back at its end.
    const kit::KitConfig savedConfig = kit::Config();
    const cScreenGeometry savedGeometry = cScreenGeometry::GetInstance();
    headless::Reset();
    const testsupport::cTempFolder folder;
    // Start-up writes Log.txt into the current folder, so the run works in the temporary one.
    const testsupport::cScopedCurrentFolder inFolder(folder.Path());

    ASSERT_EQ(StartProgram(), 0);
    const kit::KitConfig& config = kit::Config();
    EXPECT_EQ(config.caption, "TOVRAAAAAAAK! - ver1.00");
    EXPECT_EQ(config.iconResource, 101);
    EXPECT_EQ(config.width, 800);
    EXPECT_EQ(config.height, 600);
    EXPECT_EQ(config.colorBits, 32);
    EXPECT_EQ(config.refreshRate, 60);
    EXPECT_TRUE(config.windowed);
    EXPECT_TRUE(config.logEnabled);
    EXPECT_EQ(config.fullscreenPolicy, 1);
    ASSERT_TRUE(config.startPositionSet);
    // Centres the 800 x 600 window: half the screen less 400 across and 300 down.
    EXPECT_EQ(config.startX, GetSystemMetrics(SM_CXSCREEN) / 2 - 400);
    EXPECT_EQ(config.startY, GetSystemMetrics(SM_CYSCREEN) / 2 - 300);
    EXPECT_TRUE(config.initialized);

    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    // The play area is 450 wide about x 400: 400 - 225 = 175 to 400 + 225 = 625, over the full
    // height.
    EXPECT_EQ(std::vector<int>({g.screenWidth, g.screenHeight, g.screenCenterX, g.screenCenterY,
                                g.playLeft, g.playTop, g.playRight, g.playBottom, g.playCenterX,
                                g.playCenterY}),
              std::vector<int>({800, 600, 400, 300, 175, 0, 625, 600, 400, 300}));
    EXPECT_EQ(g.GetPlayLeft(), 175);
    EXPECT_EQ(g.GetPlayRight(), 625);

    EndProgram();
    EXPECT_FALSE(kit::Config().initialized);
    const std::vector<uint8_t> log = testsupport::ReadFileBytesOrEmpty(folder.File("Log.txt"));
    const std::string text(log.begin(), log.end());
    EXPECT_NE(text.find("■ProgramStart\n"), std::string::npos);
    // ProgramEnd must appear after ProgramStart in the log.
    EXPECT_GT(text.find("■ProgramEnd\n"), text.find("■ProgramStart\n"));

    kit::Config() = savedConfig;
    cScreenGeometry::GetInstance() = savedGeometry;
}

}  // namespace

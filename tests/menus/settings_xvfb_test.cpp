// The settings menus on the real backend: the three screens drawn and read back beside a checked
// reference picture, and a display mode change on leaving the screen settings, after which every
// picture, font, shader and screen target is there again. Needs an X display (Xvfb with Mesa is
// enough); without one the tests skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/font_system.h"
#include "core/img_library.h"
#include "core/input_system.h"
#include "core/screen_system.h"
#include "core/shader_quad.h"
#include "core/system_conf.h"
#include "menu_xvfb_fixture.h"
#include "menus/menu_title_audio_visual_conf.h"
#include "menus/menu_title_configration.h"
#include "menus/menu_title_system_conf.h"

namespace {

using testsupport::Picture;

class SettingsXvfbTest : public MenuXvfbFixture {
protected:
    void SetUp() override {
        m_Saved = cSystemConf::GetInstance();
        MenuXvfbFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            cScreenSystem::GetInstance().LoadCsv(cScreenSystem::kTablePath);
        }
        static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = DefaultSystemConf();
        menu.SetBackdropAlpha(100);
    }

    void TearDown() override {
        MenuXvfbFixture::TearDown();
        if (!testsupport::KitStarted()) return;
        static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = m_Saved;
    }

    // The stack drawn into another target than the frame: the game screen.
    Picture DrawStackInto(ImageHandle target) {
        testsupport::BeginCleanDraw(target);
        menu.Draw();
        return testsupport::ReadImage(target);
    }

    // The top screen's update with one action pressed.
    void Press(int action) {
        cInputSystem& input = cInputSystem::GetInstance();
        input.ReleaseAll();
        input.deviceHold[action] = 1;
        menu.Update();
        input.deviceHold[action] = 0;
    }

    SystemConfImage m_Saved;
};

TEST_F(SettingsXvfbTest, SettingsScreensLookAsChecked) {
    std::vector<Picture> states;
    // The settings menu on its second entry.
    menu.PushTask(MakeMenuTitleConfigration());
    menu.GetTop()->cursor = 1;
    states.push_back(DrawStack());
    // The game settings with the player defaults shown, the cursor on the life capacity.
    cSystemConf::GetInstance().values[kSettingPlayerDefault] = 1;
    cSystemConf::GetInstance().values[kSettingLifeCapacity] = 2;
    menu.PushTask(MakeMenuTitleSystemConf());
    menu.GetTop()->cursor = 12;
    states.push_back(DrawStack());
    // The screen settings on the rotation, turned a quarter: its second help line shows.
    menu.ClearTasks();
    menu.PushTask(MakeMenuTitleConfigration());
    cSystemConf::GetInstance().values[kSettingScreenRotation] = 90;
    menu.PushTask(MakeMenuTitleAudioVisualConf());
    menu.GetTop()->cursor = 1;
    states.push_back(DrawStack());

    ExpectStatesLikeReference(states, "settings");
}

bool ImageLive(ImageHandle image) {
    int w = 0, h = 0;
    return GetImageSize(image, &w, &h) == 0 && w > 0 && h > 0;
}

// The pictures of the two tables these screens draw from, every cell of every key.
std::vector<ImageHandle> TablePictures() {
    std::vector<ImageHandle> pictures;
    for (const char* key :
         {"System_TitleBack", "Blend_White", "Blend_Black", "Blend_00", "Blend_10"}) {
        for (const auto& entry : cImgLibrary::GetRegistry()) {
            const cImgData* data = entry.second->FindImgData(key);
            if (data != nullptr)
                pictures.insert(pictures.end(), data->handles.begin(), data->handles.end());
        }
    }
    return pictures;
}

TEST_F(SettingsXvfbTest, FullScreenFromTheWindowBringsEveryTextureBack) {
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    LoadShaders();
    cScreenSystem& screen = cScreenSystem::GetInstance();
    screen.CreateTargets();
    ASSERT_EQ(IsWindowMode(), 1);

    menu.PushTask(MakeMenuTitleConfigration());  // the main menu's place
    menu.PushTask(MakeMenuTitleConfigration());
    const Picture before = DrawStackInto(screen.gameScreen);
    ASSERT_FALSE(TablePictures().empty());

    // Full screen chosen, and the screen settings left.
    cSystemConf::GetInstance().values[kSettingScreenMode] = 0;
    menu.PushTask(MakeMenuTitleAudioVisualConf());
    Press(kActionCancel);
    ASSERT_EQ(menu.GetTasks().size(), 2u);
    EXPECT_EQ(IsWindowMode(), 0);

    for (ImageHandle picture : TablePictures()) EXPECT_TRUE(ImageLive(picture));
    for (ShaderHandle shader :
         {g_ShaderRaster, g_ShaderPsyBack, g_ShaderRadialBlur, g_ShaderMosaic, g_ShaderWaver})
        EXPECT_GT(shader, 0);
    ASSERT_TRUE(ImageLive(screen.gameScreen));
    ASSERT_TRUE(ImageLive(screen.quad.target));
    for (int i = 0; i < cFontSystem::kFontCount; ++i)
        EXPECT_GT(cFontSystem::GetInstance().Get(i), 0);
    // The same screen into the new game screen: the backdrop, the bar, the lines and every text
    // drawn as before.
    const Picture after = DrawStackInto(screen.gameScreen);
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    EXPECT_LE(testsupport::ChangedShare(after, before, testsupport::kChannelTolerance),
              testsupport::kTextChangedShare);
    PresentFrame();

    // And back into the window the other tests expect.
    cSystemConf::GetInstance().values[kSettingScreenMode] = 1;
    menu.PushTask(MakeMenuTitleAudioVisualConf());
    Press(kActionCancel);
    EXPECT_EQ(IsWindowMode(), 1);
    const Picture windowed = DrawStackInto(screen.gameScreen);
    EXPECT_LE(testsupport::ChangedShare(windowed, before, testsupport::kChannelTolerance),
              testsupport::kTextChangedShare);
}

}  // namespace

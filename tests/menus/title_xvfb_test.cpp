// The title screen and the main menu drawn by the real backend into a render target and read
// back, side by side, compared with a checked reference picture. Needs an X display (Xvfb with
// Mesa is enough); without one the test skips.
#include <vector>

#include "core/input_system.h"
#include "game/menu_factories.h"
#include "game/play_data.h"
#include "menu_xvfb_fixture.h"
#include "menus/menu_title_key_conf.h"

namespace {

using testsupport::Picture;

class TitleXvfbTest : public MenuXvfbFixture {
protected:
    void SetUp() override {
        MenuXvfbFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Extra locked, its entry dimmed: no level cleared, whatever ran before (Clear keeps it).
        cPlayData::GetInstance().Clear();
        for (int level = 0; level <= 3; ++level) cPlayData::GetInstance().progress[10 + level] = 0;
    }
};

TEST_F(TitleXvfbTest, TitleAndMainMenuLookAsChecked) {
    std::vector<Picture> states;
    // The title a third into its cycle: the glow widening, the prompt shown.
    menu.PushTask(MakeMenuTitle());
    menu.GetTop()->counter = 20;
    menu.SetBackdropAlpha(255);
    states.push_back(DrawStack());
    // The main menu as a confirm brings it up: the first entry under the bar.
    menu.PushTask(MakeMenuTitleMenu());
    menu.SetBackdropAlpha(100);
    states.push_back(DrawStack());

    ExpectStatesLikeReference(states, "title");
}

TEST_F(TitleXvfbTest, KeyScreenLooksAsChecked) {
    if (GetPadCount() != 0) GTEST_SKIP() << "a pad is connected: its name would show";
    cKeyConf& keys = cInputSystem::GetInstance().keyConf;
    const cKeyConf saved = keys;
    keys.SetDefaults();
    std::vector<Picture> states;
    // As the settings menu opens it: the pad row chosen, the default assignment.
    menu.PushTask(MakeMenuTitleKeyConf());
    menu.SetBackdropAlpha(100);
    states.push_back(DrawStack());
    // On the fever row after a few changes, one of them a button without a name.
    menu.GetTop()->cursor = cMenu_TitleKeyConf::kRowFirstAction + 2;
    keys.SetKey(kActionFever, 57);  // Space
    keys.SetPadBit(kActionFever, 26);
    keys.useHat = 0;
    states.push_back(DrawStack());
    keys = saved;

    ExpectStatesLikeReference(states, "key_conf");
}

}  // namespace

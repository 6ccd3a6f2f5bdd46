// The pause menu, the continue offer and the game over drawn by the real backend over a stand-in
// for the frozen play, side by side, compared with a checked reference picture. Needs an X
// display (Xvfb with Mesa is enough); without one the test skips.
#include <gtest/gtest.h>

#include <vector>

#include "core/screen_system.h"
#include "game/game_system.h"
#include "game/menu_factories.h"
#include "menu_xvfb_fixture.h"
#include "menus/menu_continue.h"
#include "menus/menu_pause.h"

namespace {

using testsupport::Picture;

class FlowXvfbTest : public MenuXvfbFixture {
protected:
    void TearDown() override {
        if (testsupport::KitStarted()) {
            cGameSystem::GetInstance().credits = 0;
            cScreenSystem::GetInstance().shakeFrozen = 0;
        }
        MenuXvfbFixture::TearDown();
    }

    // The stack over a stand-in for the frozen play: a grey field with a bright block in it, so
    // that the dim shows.
    Picture DrawStackOverPlay() {
        BeginDraw();
        DrawRect(175, 0, 625, 600, 0x506070, 1);
        DrawRect(300, 150, 500, 450, 0xE0C040, 1);
        SetBlendMode(BlendAlpha, 255);
        menu.Draw();
        return ReadFrame();
    }
};

TEST_F(FlowXvfbTest, PauseContinueAndGameOverLookAsChecked) {
    menu.SetBackdropAlpha(0);
    std::vector<Picture> states;
    // The pause fully open with "Retry." chosen.
    menu.PushTask(MakeMenuPause());
    auto* pause = static_cast<cMenu_Pause*>(menu.GetTop());
    pause->dimStep = cMenu_Pause::kDimFrames;
    pause->state = cMenu_Pause::kActive;
    pause->cursor = 1;
    states.push_back(DrawStackOverPlay());
    menu.ClearTasks();

    // The continue offer at 7 with two credits, then its game over with the text fully in.
    cGameSystem::GetInstance().credits = 2;
    menu.PushTask(MakeMenuContinue());
    auto* offer = static_cast<cMenu_Continue*>(menu.GetTop());
    offer->countDown = 7;
    states.push_back(DrawStackOverPlay());
    offer->state = cMenu_Continue::kGameOver;
    offer->gameOverAlpha = 255;
    states.push_back(DrawStackOverPlay());

    ExpectStatesLikeReference(states, "pause_continue");
}

}  // namespace

// The ground of the menu screenshots on the real backend: the kit started, the title table and
// the fonts loaded, the standard screen, an empty stack, and an 800 x 600 render target that the
// stack is drawn into and read back from. Without an X display the tests skip.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/font_system.h"
#include "core/screen_geometry.h"
#include "game/menu_system.h"
#include "platform/kit.h"
#include "support/test_support.h"
#include "support/xvfb_support.h"

class MenuXvfbFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            menu.LoadCsv("data/img/System/System_Title.csv");
            cFontSystem::GetInstance();
        }
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        menu.ResetStack();
        frame = CreateRenderTargetImage(testsupport::kFrameWidth, testsupport::kFrameHeight, 0);
        ASSERT_GT(frame, 0);
        SetTextureFilterMode(0);
    }

    void TearDown() override {
        if (!testsupport::KitStarted()) return;
        menu.ResetStack();
        if (frame > 0) DeleteHandle(frame);
        SetDrawTarget(kBackBuffer);
    }

    // Points the drawing at the cleared target with the blend at full strength (none by default)
    // and no colour scale.
    void BeginDraw(int blendMode = BlendNone) { testsupport::BeginCleanDraw(frame, blendMode); }

    testsupport::Picture ReadFrame() { return testsupport::ReadImage(frame); }

    testsupport::Picture DrawStack() {
        BeginDraw();
        menu.Draw();
        return ReadFrame();
    }

    // The states side by side against tests/data/<name>_reference.png.
    static void ExpectStatesLikeReference(const std::vector<testsupport::Picture>& states,
                                          const std::string& name) {
        testsupport::ExpectFramesLikeReference(states, name, testsupport::kTextChangedShare);
    }

    cMenuSystem& menu = cMenuSystem::GetInstance();
    ImageHandle frame = 0;
};

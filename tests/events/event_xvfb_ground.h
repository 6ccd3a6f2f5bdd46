// The ground of the event pictures on the real backend: the event and background tables and the
// fonts from the generated data set, the standard screen, and a frame to draw into that stands in
// for the game screen, so that events and skies painting pictures of their own come back to it.
// Begin after the kit has started; End restores what Begin changed.
#pragma once

#include <gtest/gtest.h>

#include "background/background.h"
#include "core/font_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "game/game_event.h"
#include "platform/kit.h"
#include "support/test_support.h"
#include "support/xvfb_support.h"

class cEventXvfbGround {
public:
    void Begin() {
        {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            if (!cGameEvent::GetInstance().FindImgData("IntLine"))
                cGameEvent::GetInstance().LoadCsv("data/img/System/System_GameEvent.csv");
            if (!cBackGround::GetInstance().FindImgData("Base"))
                cBackGround::GetInstance().LoadCsv(cBackGround::kTablePath);
            cFontSystem::GetInstance();
        }
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        m_SavedGeometry = g;
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        frame = CreateRenderTargetImage(testsupport::kFrameWidth, testsupport::kFrameHeight, 0);
        ASSERT_GT(frame, 0);
        cScreenSystem& screen = cScreenSystem::GetInstance();
        m_SavedGameScreen = screen.gameScreen;
        screen.gameScreen = frame;
        SetTextureFilterMode(0);
        SetTextureWrapMode(3, -1);
    }

    void End() {
        cScreenSystem& screen = cScreenSystem::GetInstance();
        screen.gameScreen = m_SavedGameScreen;
        screen.StopShake();
        if (frame > 0) DeleteHandle(frame);
        frame = 0;
        SetDrawTarget(kBackBuffer);
        cScreenGeometry::GetInstance() = m_SavedGeometry;
    }

    ImageHandle frame = 0;

private:
    ImageHandle m_SavedGameScreen = 0;
    cScreenGeometry m_SavedGeometry;
};

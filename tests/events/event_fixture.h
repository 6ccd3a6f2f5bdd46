// The event tests' ground: the event table and the fonts loaded from the generated data set, the
// standard screen drawn into a game screen of its size, an empty event list, no shake and no
// requested sound.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/font_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "game/game_event.h"
#include "platform/headless/headless.h"
#include "support/test_support.h"

class EventFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        cGameEvent::GetInstance().LoadCsv("data/img/System/System_GameEvent.csv");
        cFontSystem::GetInstance();
        if (s_GameScreen == 0) s_GameScreen = CreateRenderTargetImage(800, 600, 1);
    }

    void SetUp() override {
        headless::Reset();
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        m_SavedGeometry = g;
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        // Events draw into the 800 x 600 game screen, and return to it after drawing into
        // pictures of their own.
        SetDrawTarget(s_GameScreen);
        cScreenSystem& screen = cScreenSystem::GetInstance();
        m_SavedGameScreen = screen.gameScreen;
        screen.gameScreen = s_GameScreen;
        Quiet();
    }

    void TearDown() override {
        SetRandomDrawObserver(nullptr);
        Quiet();
        cScreenSystem::GetInstance().gameScreen = m_SavedGameScreen;
        cScreenGeometry::GetInstance() = m_SavedGeometry;
    }

    static void Quiet() {
        cGameEvent::GetInstance().Clear();
        cScreenSystem::GetInstance().StopShake();
        // A screen effect left by an earlier test would move the game screen into its quad.
        cScreenSystem::GetInstance().ClearEffect();
        for (SoundSlot& effect : cSoundSystem::GetInstance().effects) effect.requested = 0;
    }

    // The recorded draws of one picture of the event table, in order.
    static std::vector<kit::DrawRecord> DrawsOf(std::string_view key, int variant = 0) {
        const ImageHandle handle = cGameEvent::GetInstance().GetHandleAt(key, variant, 0, 0);
        std::vector<kit::DrawRecord> found;
        for (const kit::DrawRecord& r : headless::DrawCalls())
            if (r.handle == handle && std::string_view(r.op).rfind("DrawImage", 0) == 0)
                found.push_back(r);
        return found;
    }

    static std::vector<kit::DrawRecord> DrawsByOp(std::string_view op) {
        std::vector<kit::DrawRecord> found;
        for (const kit::DrawRecord& r : headless::DrawCalls())
            if (op == r.op) found.push_back(r);
        return found;
    }

    // The bounds of the generator's draws from now on, in order.
    static void RecordDraws() {
        s_Draws.clear();
        SetRandomDrawObserver([](int max, int) { s_Draws.push_back(max); });
    }
    static std::vector<int> TakeDraws() {
        std::vector<int> draws;
        draws.swap(s_Draws);
        return draws;
    }

    // Overlapping one-shots started so far (sirens and cautions).
    static size_t OneShots() { return cSoundSystem::GetInstance().oneShots.size(); }

private:
    static inline std::vector<int> s_Draws;
    static inline ImageHandle s_GameScreen = 0;
    cScreenGeometry m_SavedGeometry;
    ImageHandle m_SavedGameScreen = 0;
};

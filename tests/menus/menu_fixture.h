// The menu tests' ground: a clean game (no screen, no game, nothing held), the title and the
// screen system's tables loaded from the generated data set, no transition running, no sound
// requested, and frames run as the main loop runs them: input as the test holds it, the menu
// stack (and the game when no screen holds it), then the transition's step of the presentation.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "game/game_fixture.h"
#include "game/menu_system.h"
#include "game/quit_request.h"
#include "platform/headless/headless.h"
#include "support/test_support.h"

// The screens on the stack from the bottom up, each named by kindOf, with spaces between.
inline std::string MenuStackKinds(std::string (*kindOf)(cMenuTask*)) {
    std::string kinds;
    for (const auto& task : cMenuSystem::GetInstance().GetTasks())
        kinds += (kinds.empty() ? "" : " ") + kindOf(task.get());
    return kinds;
}

class MenuFixture : public GameFixture {
protected:
    static void SetUpTestSuite() {
        testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        cMenuSystem::GetInstance().LoadCsv("data/img/System/System_Title.csv");
        cScreenSystem::GetInstance().LoadCsv(cScreenSystem::kTablePath);
        cFontSystem::GetInstance();
    }

    void SetUp() override {
        GameFixture::SetUp();
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        m_SavedGeometry = g;
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        const int32_t* values = cSystemConf::GetInstance().values;
        std::copy(values, values + kSettingCount, m_SavedConf);
        cSystemConf::GetInstance().values[kSettingScreenRotation] = 0;
        Quiet();
    }

    void TearDown() override {
        Quiet();
        std::copy(std::begin(m_SavedConf), std::end(m_SavedConf),
                  cSystemConf::GetInstance().values);
        cScreenGeometry::GetInstance() = m_SavedGeometry;
        GameFixture::TearDown();
    }

    static void Quiet() {
        cScreenSystem& screen = cScreenSystem::GetInstance();
        screen.patternImage = nullptr;
        screen.transitionHold = 0;
        for (SoundSlot& effect : cSoundSystem::GetInstance().effects) effect.requested = 0;
        g_QuitRequest = 0;
        cInputSystem::GetInstance().ReleaseAll();
    }

    // One displayed frame with the given actions pressed (held for this frame only).
    static void Frame(std::initializer_list<int> pressed = {}) {
        cInputSystem& input = cInputSystem::GetInstance();
        for (int& hold : input.deviceHold) hold = 0;
        for (int action : pressed) input.deviceHold[action] = 1;
        for (SoundSlot& effect : cSoundSystem::GetInstance().effects) effect.requested = 0;
        RunFrame();
        cScreenSystem::GetInstance().Present();
    }

    static bool SeRequested(int index) {
        return cSoundSystem::GetInstance().effects[static_cast<size_t>(index)].requested != 0;
    }

    static const std::vector<std::unique_ptr<cMenuTask>>& Tasks() {
        return cMenuSystem::GetInstance().GetTasks();
    }

    template <class T>
    static T* Top() {
        return Tasks().empty() ? nullptr : dynamic_cast<T*>(Tasks().back().get());
    }

    // The recorded text draws, in order.
    static std::vector<kit::DrawRecord> TextDraws() {
        std::vector<kit::DrawRecord> found;
        for (const kit::DrawRecord& r : headless::DrawCalls())
            if (!r.text.empty()) found.push_back(r);
        return found;
    }

private:
    cScreenGeometry m_SavedGeometry;
    int32_t m_SavedConf[kSettingCount] = {};
};

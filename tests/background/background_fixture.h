// What the background tests share: the manager with the data set's background table, the standard
// play area, a game screen to draw back into, and one game update of the manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "background/background.h"
#include "core/draw_layers.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "objects/object_test_support.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/test_support.h"

class BackGroundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Objects with pictures of their own release them: gone before the kit forgets its handles.
        Clean();
        headless::Reset();
        {
            const testsupport::cScopedCurrentFolder inData(TOVRA_DATA_DIR);
            Mgr().LoadCsv(cBackGround::kTablePath);
        }
        cScreenGeometry& geo = cScreenGeometry::GetInstance();
        m_SavedGeometry = geo;
        geo.SetStandardScreen();
        geo.SetStandardPlayArea();
        cScreenSystem& screen = cScreenSystem::GetInstance();
        m_SavedGameScreen = screen.gameScreen;
        screen.gameScreen = CreateRenderTargetImage(800, 600, 1);
        m_PlayerX = 400.0;
        m_SavedPlayerX = g_pPlayerX;
        g_pPlayerX = &m_PlayerX;
        g_ColorOverrideOn = 0;
    }

    void TearDown() override {
        Clean();
        g_pPlayerX = m_SavedPlayerX;
        g_ColorOverrideOn = 0;
        cScreenSystem& screen = cScreenSystem::GetInstance();
        DeleteHandle(screen.gameScreen);
        screen.gameScreen = m_SavedGameScreen;
        cScreenGeometry::GetInstance() = m_SavedGeometry;
    }

    static void Clean() {
        Mgr().Clear();
        ClearDrawLayers();
    }

    static cBackGround& Mgr() { return cBackGround::GetInstance(); }

    // One game update of the manager: update, file, flush.
    static void Step() { objtest::StepManager(Mgr()); }

    // The single object on pending, as its kind.
    template <typename Kind>
    static std::shared_ptr<Kind> Pending() {
        EXPECT_EQ(Mgr().pending.size(), 1u);
        return Mgr().pending.empty() ? nullptr : std::dynamic_pointer_cast<Kind>(Mgr().pending[0]);
    }

    static ImageHandle Cell(const char* key) {
        const cImgData* entry = Mgr().FindImgData(key);
        return entry && !entry->handles.empty() ? entry->handles[0] : -1;
    }

    // The draws of one Draw whose op starts with prefix.
    static std::vector<kit::DrawRecord> DrawsOf(cObjBase& obj, const std::string& prefix) {
        headless::ClearDrawCalls();
        obj.Draw();
        return Filter(prefix);
    }
    static std::vector<kit::DrawRecord> Filter(const std::string& prefix) {
        std::vector<kit::DrawRecord> out;
        for (const auto& d : headless::DrawCalls())
            if (std::string(d.op).rfind(prefix, 0) == 0) out.push_back(d);
        return out;
    }

    double m_PlayerX = 400.0;

private:
    cScreenGeometry m_SavedGeometry;
    ImageHandle m_SavedGameScreen = 0;
    double* m_SavedPlayerX = nullptr;
};

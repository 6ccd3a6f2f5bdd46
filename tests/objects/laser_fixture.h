// A clean laser manager for each test, with the generated laser table loaded, the standard play
// area and the steps of one game update.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/draw_layers.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "game/play_draw.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/test_support.h"

// The laser manager, effect manager, player, sound system and play geometry are all singletons, so
// every test in the suites built on this fixture starts and ends with Clean, and the geometry it
// overrides is put back afterwards.
class LaserFixture : public ::testing::Test {
public:
    // Tables load once per suite, and only if not already present, so later suites reuse them; the
    // scoped current folder makes the relative CSV paths resolve under the data directory while
    // the loads run.
    static void SetUpTestSuite() {
        testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        if (!cLaser::GetInstance().FindImgData(cLaserObj::kPieceKey))
            cLaser::GetInstance().LoadCsv("data/img/Shot/Obj_Laser.csv");
        if (cEffect::GetInstance().GetEntryCount() == 0)
            cEffect::GetInstance().LoadCsv("data/img/Effect/Obj_Effect.csv");
    }

    // The play area is set to x 175..625, y 0..600 with centre (400, 300); the tests' bound
    // numbers depend on it, such as a trail head ending once it is left of x 175.
    void SetUp() override {
        headless::Reset();
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        m_SavedGeometry = g;
        g.playLeft = 175;
        g.playTop = 0;
        g.playRight = 625;
        g.playBottom = 600;
        g.playCenterX = 400;
        g.playCenterY = 300;
        Clean();
    }

    // Clean runs before the geometry is restored, so the next suite sees the geometry that was
    // there before SetUp.
    void TearDown() override {
        Clean();
        cScreenGeometry::GetInstance() = m_SavedGeometry;
    }

    // Each call resets every shared thing a laser object touches, including the erase flag and the
    // flicker factor (back to 1.0). It reseeds the generator with a fixed seed, so the random
    // draws in a test repeat from run to run.
    static void Clean() {
        cLaser::GetInstance().Clear();
        cEffect::GetInstance().Clear();
        cPlayer::GetInstance().Clear();
        cPlayer::GetInstance().currentPlayer.reset();
        ClearDrawLayers();
        cLaser::GetInstance().StopErase();
        g_LaserFlicker = 1.0;
        ClearSoundRequests();
        SeedRandom(1234);
    }

    static void ClearSoundRequests() {
        for (SoundSlot& slot : cSoundSystem::GetInstance().effects) slot.requested = 0;
    }
    static bool SoundRequested(int index) {
        return cSoundSystem::GetInstance().effects[index].requested != 0;
    }

    // The laser manager's share of one game update: its pass, then its flush.
    static void Step() {
        cLaser& lasers = cLaser::GetInstance();
        lasers.UpdateAll();
        lasers.Flush();
    }
    // The pass alone, so a test can look at what it made before the flush.
    static void Pass() { cLaser::GetInstance().UpdateAll(); }
    static void Flush() { cLaser::GetInstance().Flush(); }

    // Keeps the list's order and skips objects of any other dynamic type, so Of<cLaserObj_A> on a
    // mixed list gives only the beam pieces.
    template <class T>
    static std::vector<std::shared_ptr<T>> Of(const std::vector<cMasterBase::ObjPtr>& list) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& o : list) {
            if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(t);
        }
        return out;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> Live() {
        return Of<T>(cLaser::GetInstance().live);
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> Pending() {
        return Of<T>(cLaser::GetInstance().pending);
    }

    // Every draw call of one object.
    static std::vector<kit::DrawRecord> DrawOf(cObjBase& obj) {
        headless::ClearDrawCalls();
        obj.Draw();
        return headless::DrawCalls();
    }

    // The key must be in the table, because the looked-up entry is used as is; the handle is that
    // row's first cell.
    static ImageHandle RowHandle(std::string_view key, int row) {
        cImgData* entry = cLaser::GetInstance().GetImgData(key);
        return entry->handles[static_cast<size_t>(entry->CellIndex(row, 0, 0))];
    }

private:
    // Taken in SetUp and written back in TearDown.
    cScreenGeometry m_SavedGeometry;
};

#include "core/draw_layers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/master_base.h"
#include "core/screen_geometry.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"

namespace {

// Draws a 1-pixel box whose colour is its id, so the draw records tell who was drawn, in which
// order and under which clip.
class cMarker : public cObjBase {
public:
    explicit cMarker(int id, int layer) : id(id) { this->layer = layer; }
    bool Update() override {
        if (onUpdate) onUpdate();
        return alive != 0;
    }
    void Draw() override { DrawRect(0, 0, 1, 1, static_cast<ColorValue>(id), 1); }

    int id;
    std::function<void()> onUpdate;
};

class DrawLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenMode(800, 600, 32, 60);
        headless::Reset();
        ClearDrawLayers();
        g_ClipToPlayArea = 1;
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        g.SetStandardScreen();
        g.SetStandardPlayArea();
    }
    void TearDown() override {
        ClearDrawLayers();
        g_ClipToPlayArea = 1;
    }

    std::shared_ptr<cMarker> Add(int id, int layer) {
        auto m = std::make_shared<cMarker>(id, layer);
        m_Mgr.AddObj(m);
        return m;
    }
    // One game update as the game system runs it.
    void Step() {
        ResetDrawLayerCounts();
        m_Mgr.UpdateAll();
        m_Mgr.Flush();
    }
    static std::vector<int> Drawn() {
        std::vector<int> ids;
        for (const auto& r : headless::DrawCalls()) ids.push_back(static_cast<int>(r.color));
        return ids;
    }
    static std::vector<int> DrawnAfterDrawing(bool clip) {
        headless::ClearDrawCalls();
        DrawLayers(clip);
        return Drawn();
    }

    cMasterBase m_Mgr;
};

TEST_F(DrawLayersTest, DrawsInLayerOrderThenFilingOrder) {
    Add(1, 13);
    Add(2, 0);
    Add(3, 13);
    Add(4, 7);
    Add(5, 17);
    Add(6, 0);
    Step();  // admitted
    EXPECT_TRUE(DrawnAfterDrawing(true).empty());
    Step();  // updated and filed
    EXPECT_EQ(DrawnAfterDrawing(true), (std::vector<int>{2, 6, 4, 1, 3, 5}));
    // No update between two frames: the same objects are drawn again.
    EXPECT_EQ(DrawnAfterDrawing(true), (std::vector<int>{2, 6, 4, 1, 3, 5}));
}

TEST_F(DrawLayersTest, ClipsLayersFiveToSeventeenToThePlayArea) {
    for (int layer = 0; layer < kDrawLayerCount; ++layer) Add(100 + layer, layer);
    Step();
    Step();
    struct Case {
        uint8_t clipToPlayArea;
        int firstPlayLayer;  // layers from here are clipped to the play area
    };
    for (const Case c : {Case{1, 5}, Case{0, kDrawLayerCount}}) {
        g_ClipToPlayArea = c.clipToPlayArea;
        ASSERT_EQ(DrawnAfterDrawing(true).size(), 18u);
        for (const auto& r : headless::DrawCalls()) {
            const int layer = static_cast<int>(r.color) - 100;
            SCOPED_TRACE(layer);
            const bool play = layer >= c.firstPlayLayer;
            EXPECT_EQ(r.clipX1, play ? 175 : 0);
            EXPECT_EQ(r.clipY1, 0);
            EXPECT_EQ(r.clipX2, play ? 625 : 800);
            EXPECT_EQ(r.clipY2, 600);
        }
    }
    // Without clip the clip area is left alone.
    SetClipArea(10, 20, 30, 40);
    ASSERT_EQ(DrawnAfterDrawing(false).size(), 18u);
    for (const auto& r : headless::DrawCalls()) {
        EXPECT_EQ(r.clipX1, 10);
        EXPECT_EQ(r.clipY2, 40);
    }
}

TEST_F(DrawLayersTest, AFullLayerTakesNoMore) {
    for (int i = 0; i < kDrawLayerCapacity + 5; ++i) Add(i, 13);
    auto beside = Add(99999, 14);
    Add(-1, 18);  // outside the table: never filed
    Add(-2, -1);
    Step();
    Step();
    EXPECT_EQ(GetDrawLayerCount(13), kDrawLayerCapacity);
    EXPECT_EQ(GetDrawLayerObject(13, kDrawLayerCapacity), nullptr);
    // Nothing spilled into the next layer.
    EXPECT_EQ(GetDrawLayerCount(14), 1);
    EXPECT_EQ(GetDrawLayerObject(14, 0), beside.get());
    const std::vector<int> drawn = DrawnAfterDrawing(true);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(kDrawLayerCapacity) + 1);
    EXPECT_EQ(drawn[0], 0);
    EXPECT_EQ(drawn[kDrawLayerCapacity - 1], kDrawLayerCapacity - 1);  // the first 10000 filed
    EXPECT_EQ(drawn.back(), 99999);
}

TEST_F(DrawLayersTest, ReleasedObjectsAreNeverDrawn) {
    auto victim = Add(1, 5);
    auto keptOutside = Add(3, 5);
    auto killer = Add(2, 5);
    auto dies = Add(4, 5);  // reports its death, so the manager drops its dead at the flush
    Step();
    dies->onUpdate = [d = dies.get()] { d->alive = 0; };
    dies.reset();
    // The killer clears both others' alive after they were updated and filed this round.
    killer->onUpdate = [v = victim.get(), k = keptOutside.get()] {
        v->alive = 0;
        k->alive = 0;
    };
    std::weak_ptr<cObjBase> victimRef = victim;
    victim.reset();  // only the manager owns it now
    ResetDrawLayerCounts();
    m_Mgr.UpdateAll();
    EXPECT_EQ(GetDrawLayerCount(5), 3);
    m_Mgr.Flush();
    EXPECT_TRUE(victimRef.expired());  // released by the flush
    EXPECT_EQ(GetDrawLayerObject(5, 0), nullptr);
    // Still owned by someone else, but out of its manager: not drawn either.
    EXPECT_EQ(keptOutside.use_count(), 1);
    EXPECT_EQ(DrawnAfterDrawing(true), (std::vector<int>{2}));

    // Clear releases what the table still names; a frame drawn before the next update is empty.
    m_Mgr.Clear();
    EXPECT_TRUE(DrawnAfterDrawing(true).empty());
    keptOutside.reset();

    // So does any other way an object goes: a manager destroyed mid-frame.
    {
        cMasterBase other;
        auto m = std::make_shared<cMarker>(7, 9);
        other.AddObj(m);
        other.Flush();
        m.reset();
        ResetDrawLayerCounts();
        other.UpdateAll();
        EXPECT_EQ(GetDrawLayerCount(9), 1);
    }
    EXPECT_EQ(GetDrawLayerObject(9, 0), nullptr);  // the slot was emptied, not left dangling
    EXPECT_TRUE(DrawnAfterDrawing(true).empty());
}

TEST_F(DrawLayersTest, ResetAndClear) {
    auto a = Add(1, 2);
    Step();
    Step();
    EXPECT_EQ(GetDrawLayerCount(2), 1);
    ClearDrawLayers();
    EXPECT_EQ(GetDrawLayerCount(2), 0);
    EXPECT_TRUE(DrawnAfterDrawing(true).empty());
    Step();
    ResetDrawLayerCounts();
    EXPECT_EQ(GetDrawLayerCount(2), 0);
    // A slot from an earlier round does not reach into this one: a filed in slot 0, then in the
    // next round a dies in its own update and b takes slot 0; releasing a must not empty it.
    auto b = Add(2, 2);
    Step();
    Step();
    EXPECT_EQ(GetDrawLayerObject(2, 0), a.get());
    a->onUpdate = [p = a.get()] { p->alive = 0; };
    std::weak_ptr<cObjBase> aRef = a;
    a.reset();
    Step();
    EXPECT_TRUE(aRef.expired());
    EXPECT_EQ(GetDrawLayerObject(2, 0), b.get());
    EXPECT_EQ(DrawnAfterDrawing(true), (std::vector<int>{2}));
}

}  // namespace

#include "core/master_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/draw_layers.h"

namespace {

// An object that logs its updates and runs a step of the test inside them.
class cProbe : public cObjBase {
public:
    explicit cProbe(int id, std::vector<int>* log = nullptr) : id(id), log(log) {}
    bool Update() override {
        if (log) log->push_back(id);
        if (onUpdate) onUpdate(*this);
        return alive != 0;
    }

    int id;
    std::vector<int>* log;
    std::function<void(cProbe&)> onUpdate;
};

std::shared_ptr<cProbe> AddProbe(cMasterBase& mgr, int id, std::vector<int>* log = nullptr) {
    auto p = std::make_shared<cProbe>(id, log);
    mgr.AddObj(p);
    return p;
}

std::vector<int> Ids(const std::vector<cMasterBase::ObjPtr>& list) {
    std::vector<int> ids;
    for (const auto& o : list) ids.push_back(static_cast<cProbe&>(*o).id);
    return ids;
}

class MasterBaseTest : public ::testing::Test {
protected:
    void SetUp() override { ClearDrawLayers(); }
    void TearDown() override { ClearDrawLayers(); }
};

TEST_F(MasterBaseTest, AddObjWaitsForTheFlush) {
    cMasterBase mgr;
    auto a = AddProbe(mgr, 1);
    EXPECT_EQ(a->GetShared(), a);  // AddObj sets self
    EXPECT_TRUE(mgr.live.empty());
    ASSERT_EQ(mgr.pending.size(), 1u);
    mgr.UpdateAll();  // pending objects are not visited
    EXPECT_EQ(GetDrawLayerCount(0), 0);
    mgr.Flush();
    EXPECT_EQ(Ids(mgr.live), (std::vector<int>{1}));
    EXPECT_TRUE(mgr.pending.empty());
}

TEST_F(MasterBaseTest, ObjectsAddedDuringThePassAreNotVisited) {
    cMasterBase mgr;
    std::vector<int> log;
    auto a = AddProbe(mgr, 1, &log);
    AddProbe(mgr, 2, &log);
    mgr.Flush();
    a->onUpdate = [&](cProbe&) {
        auto child = AddProbe(mgr, 10, &log);
        child->layer = 3;
    };
    ResetDrawLayerCounts();
    mgr.UpdateAll();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(GetDrawLayerCount(0), 2);
    EXPECT_EQ(GetDrawLayerCount(3), 0);  // not filed either
    mgr.Flush();
    EXPECT_EQ(Ids(mgr.live), (std::vector<int>{1, 2, 10}));

    a->onUpdate = nullptr;
    log.clear();
    ResetDrawLayerCounts();
    mgr.UpdateAll();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(GetDrawLayerCount(3), 1);
}

TEST_F(MasterBaseTest, FlushDropsTheDeadInOrderAndAppendsPending) {
    cMasterBase mgr;
    std::vector<std::shared_ptr<cProbe>> p;
    for (int id = 0; id < 6; ++id) p.push_back(AddProbe(mgr, id));
    mgr.Flush();

    // 1 reports its death; 4 is killed by 0 before its own update (and so reports it too);
    // 2 is killed by 5 after its update: filed, yet gone after the flush.
    p[1]->onUpdate = [](cProbe& self) { self.alive = 0; };
    p[0]->onUpdate = [&](cProbe&) { p[4]->alive = 0; };
    p[5]->onUpdate = [&](cProbe&) {
        p[2]->alive = 0;
        AddProbe(mgr, 7);
        AddProbe(mgr, 6);
    };
    ResetDrawLayerCounts();
    mgr.UpdateAll();
    EXPECT_EQ(mgr.someDied, 1);
    EXPECT_EQ(GetDrawLayerCount(0), 4);  // 0, 2, 3, 5
    mgr.Flush();
    EXPECT_EQ(Ids(mgr.live), (std::vector<int>{0, 3, 5, 7, 6}));
    EXPECT_TRUE(mgr.pending.empty());

    // Until some object of the manager reports a death, a killed one stays live; once someDied
    // is set it stays set, and the next flush drops objects killed from outside.
    cMasterBase fresh;
    auto q = AddProbe(fresh, 1);
    AddProbe(fresh, 2);
    fresh.Flush();
    q->alive = 0;
    fresh.Flush();
    EXPECT_EQ(Ids(fresh.live), (std::vector<int>{1, 2}));
    fresh.someDied = 1;
    fresh.Flush();
    EXPECT_EQ(Ids(fresh.live), (std::vector<int>{2}));

    p[3]->alive = 0;  // killed from outside, after the last update
    mgr.Flush();
    EXPECT_EQ(Ids(mgr.live), (std::vector<int>{0, 5, 7, 6}));
}

TEST_F(MasterBaseTest, ClearReleasesEverything) {
    cMasterBase mgr;
    std::weak_ptr<cObjBase> a = AddProbe(mgr, 1);
    mgr.Flush();
    std::weak_ptr<cObjBase> b = AddProbe(mgr, 2);
    mgr.someDied = 1;
    mgr.Clear();
    EXPECT_TRUE(mgr.live.empty());
    EXPECT_TRUE(mgr.pending.empty());
    EXPECT_TRUE(a.expired());
    EXPECT_TRUE(b.expired());
    EXPECT_EQ(mgr.someDied, 1);  // Clear leaves it set
}

TEST_F(MasterBaseTest, HitSweepsPassDamagesInTheirOrder) {
    cMasterBase items;
    for (double x : {0.0, 100.0, 3.0}) {
        auto item = AddProbe(items, static_cast<int>(x));
        item->x = x;
        item->collidable = 1;
        item->hitSizeX = 2;
        item->life = 5;
    }
    items.Flush();
    cObjBase player;
    player.collidable = 1;
    player.hitSizeX = 2;
    player.life = 5;

    items.HitAll(player, 1, 0);  // each touching item loses 1, the player nothing
    EXPECT_EQ(items.live[0]->life, 4);
    EXPECT_EQ(items.live[1]->life, 5);
    EXPECT_EQ(items.live[2]->life, 4);
    EXPECT_EQ(player.life, 5);

    items.HitAllReverse(player, 2, 1);  // the player's HitCheck: player loses 2 per contact
    EXPECT_EQ(player.life, 1);
    EXPECT_EQ(player.hits, 2);
    EXPECT_EQ(items.live[0]->life, 3);
    EXPECT_EQ(items.live[1]->life, 5);
    EXPECT_EQ(items.live[2]->life, 3);
}

TEST_F(MasterBaseTest, FindNearest) {
    cMasterBase mgr;
    cObjBase from;
    from.x = 0;
    from.y = 0;
    EXPECT_TRUE(mgr.FindNearest(from).expired());  // empty manager

    struct Spot {
        int id;
        double x, y;
        uint8_t alive;
    };
    // 4 and 2 tie at distance 25; 4 is earlier in live. 9 is nearer but dead (-1).
    const Spot spots[] = {{1, 10, 0, 1}, {4, 3, 4, 1}, {9, 1, 0, 0}, {2, -4, -3, 1}, {3, 6, 0, 1}};
    for (const Spot& s : spots) {
        auto p = AddProbe(mgr, s.id);
        p->x = s.x;
        p->y = s.y;
        p->alive = s.alive;
    }
    mgr.Flush();
    auto nearest = mgr.FindNearest(from).lock();
    ASSERT_TRUE(nearest);
    EXPECT_EQ(static_cast<cProbe&>(*nearest).id, 4);

    std::multimap<double, cMasterBase::ObjPtr> byDistance;
    mgr.FindByDistance(from, byDistance);
    std::vector<int> order;
    for (const auto& [d, o] : byDistance) order.push_back(static_cast<cProbe&>(*o).id);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 1}));
    EXPECT_EQ(byDistance.begin()->second, nearest);

    for (const auto& o : mgr.live) o->alive = 0;  // every one answers -1
    EXPECT_TRUE(mgr.FindNearest(from).expired());
}

}  // namespace

#include "game/game_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_system.h"

namespace {

std::vector<std::string> g_Log;

// An event that lives for a given number of updates; one may add another event as it runs.
class cCountedEvent : public cEventBase {
public:
    cCountedEvent(std::string name, int updates, bool spawn = false)
        : name(std::move(name)), left(updates), spawn(spawn) {}
    ~cCountedEvent() override { g_Log.push_back("delete " + name); }
    bool Update() override {
        g_Log.push_back("update " + name);
        if (spawn) {
            spawn = false;
            cGameEvent::GetInstance().Add(std::make_unique<cCountedEvent>(name + "'", 1));
        }
        return --left > 0;
    }
    void Draw() override {}

    std::string name;
    int left;
    bool spawn;
};

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& event : cGameEvent::GetInstance().events) {
        names.push_back(static_cast<cCountedEvent*>(event.get())->name);
    }
    return names;
}

TEST(GameEventTest, FinishedEventsLeaveAtOnceAndTheOthersKeepTheirOrder) {
    cGameEvent& list = cGameEvent::GetInstance();
    list.Clear();
    g_Log.clear();
    list.Add(std::make_unique<cCountedEvent>("a", 1));
    list.Add(std::make_unique<cCountedEvent>("b", 1));
    list.Add(std::make_unique<cCountedEvent>("c", 3, true));
    list.Add(std::make_unique<cCountedEvent>("d", 1));
    list.Add(std::make_unique<cCountedEvent>("e", 3));

    list.Update();
    // Every event runs once; one added during the walk waits for the next walk.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"update a", "delete a", "update b", "delete b",
                                               "update c", "update d", "delete d", "update e"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "e", "c'"}));

    g_Log.clear();
    list.Update();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"update c", "update e", "update c'", "delete c'"}));

    // A reset leaves no event behind; later ones start from an empty list.
    g_Log.clear();
    cGameSystem::GetInstance().Reset();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"delete c", "delete e"}));
    EXPECT_TRUE(list.events.empty());
    list.Add(std::make_unique<cCountedEvent>("f", 1));
    EXPECT_EQ(Names(), std::vector<std::string>{"f"});
    list.Clear();
    g_Log.clear();
}

}  // namespace

// The state hash sees everything a later update reads: change any one of those things in a
// running game and the hash changes, put it back and the hash is what it was. What no update
// reads (what the drawing reads, what a recording and its playback hold differently by design)
// leaves it as it is, or a playback could never match its recording.
#include "game/state_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "background/bg_cloud_heaven.h"
#include "bosses/boss1_script.h"
#include "bosses/boss2_script.h"
#include "bosses/boss3_script.h"
#include "bosses/final_script.h"
#include "core/screen_geometry.h"
#include "enemies/session1_script.h"
#include "enemies/session2_script.h"
#include "enemies/session3_script.h"
#include "game_fixture.h"
#include "platform/kit.h"
#include "still_objects.h"

namespace {

// Sets the field to another value; what it returns puts the old one back.
template <class T>
std::function<void()> Nudge(T& field) {
    const T old = field;
    if constexpr (std::is_enum_v<T>) {
        field = static_cast<T>(static_cast<std::underlying_type_t<T>>(old) + 1);
    } else if constexpr (std::is_floating_point_v<T>) {
        field = old + 0.5;
    } else {
        field = static_cast<T>(old + 1);
    }
    return [&field, old] { field = old; };
}

// One thing changed in the running game: changes it and gives back its undo.
struct Change {
    const char* what;
    std::function<std::function<void()>()> make;
};

cScoreSystem& Score() {
    return cScoreSystem::GetInstance();
}
cStageSystem& Stage() {
    return cStageSystem::GetInstance();
}
cGameSystem& Game() {
    return cGameSystem::GetInstance();
}
cGameBonus& Bonus() {
    return cGameBonus::GetInstance();
}
StageRecord& Current() {
    return *Score().current;
}
cPlayerObj& Ship() {
    return *cPlayer::GetPlayerObj();
}
// The ship's object, for the fields every object has.
cObjBase& AnObject() {
    return *cPlayer::GetInstance().live.front();
}
cScreenGeometry& Geometry() {
    return cScreenGeometry::GetInstance();
}

// Adds to a list; the undo takes it off again.
template <class List, class Item>
std::function<void()> Append(List& list, Item item) {
    list.push_back(std::move(item));
    return [&list] { list.pop_back(); };
}

std::function<void()> Toggle(void (*on)(), void (*off)()) {
    on();
    return off;
}

class StateHashTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadSectionTables();
    }

    // A practice of Session1 on Normal, some updates into its opening: the ship gliding in, the
    // opening's background and events.
    void PlayASection(int updates) {
        cGameSystem& game = Game();
        game.SetLevel(1);
        ASSERT_TRUE(game.Start(PlayMode::Practice, SectionSession1, nullptr, nullptr));
        for (int i = 0; i < updates; ++i) RunFrame();
        ASSERT_TRUE(cPlayer::GetPlayerObj() != nullptr);
        ASSERT_FALSE(cPlayer::GetInstance().live.empty());
    }
};

TEST_F(StateHashTest, EveryThingALaterUpdateReadsChangesTheHash) {
    PlayASection(240);
    // A spell card and a banner running, so that what counts only while they run is in play.
    Score().spellActive = 1;
    Score().spellIndex = 2;
    Bonus().awards.push_back({5, 1000});
    Bonus().bannerFrame = 7;
    Bonus().bannerKind = 5;
    Bonus().bannerCount = 1;
    Bonus().bannerAmount = 1000;
    // Nothing held, so that letting the game's keys go puts the input back as it was.
    ASSERT_EQ(cInputSystem::GetInstance().mask, 0u);
    for (int count : cInputSystem::GetInstance().hold) ASSERT_EQ(count, 0);

    const std::vector<Change> changes = {
        // The stage runner.
        {"stage frame", [] { return Nudge(Stage().frame.count); }},
        {"a wave's state", [] { return Nudge(Stage().waves[3].state); }},
        {"a wave's alive", [] { return Nudge(Stage().waves[3].alive); }},
        {"a wave's spawned", [] { return Nudge(Stage().waves[3].spawned); }},
        {"a wave's count", [] { return Nudge(Stage().waves[3].count); }},
        {"a wave's start frame", [] { return Nudge(Stage().waves[3].startFrame); }},
        {"a wave's interval", [] { return Nudge(Stage().waves[3].interval); }},
        {"a wave's frames all spawned",
         [] { return Nudge(Stage().waves[99].allSpawnedFrames.count); }},
        {"a wave's frames empty", [] { return Nudge(Stage().waves[0].emptyFrames.count); }},
        {"a work real", [] { return Nudge(Stage().workReals[9]); }},
        {"a work int", [] { return Nudge(Stage().workInts[4]); }},
        {"a bonus counter", [] { return Nudge(Stage().bonusCounters[1]); }},
        {"full route", [] { return Nudge(Stage().fullRoute); }},
        {"tutorial done", [] { return Nudge(Stage().tutorialDone); }},
        // The running section's script (the others' below).
        {"Session1 asked for its result", [] { return Nudge(g_Session1ClearRequested); }},
        {"a lane's count in Session1", [] { return Nudge(g_Session1LaneCounts[11]); }},
        // The game: its parameters, the generator, the input it reads, the play area, the result
        // asked for.
        {"playing", [] { return Nudge(Game().playing); }},
        {"mode", [] { return Nudge(Game().params.mode); }},
        {"level", [] { return Nudge(Game().params.level); }},
        {"section", [] { return Nudge(Game().params.section); }},
        {"speed", [] { return Nudge(Game().params.speedCode); }},
        {"shot type", [] { return Nudge(Game().params.shotType); }},
        {"spell type", [] { return Nudge(Game().params.spellType); }},
        {"life cap", [] { return Nudge(Game().params.lifeCapCode); }},
        {"seed", [] { return Nudge(Game().params.seed); }},
        {"a setting played with", [] { return Nudge(Game().params.settings.values[60]); }},
        {"the level the enemies read", [] { return Nudge(g_Difficulty); }},
        {"the seed the last update took", [] { return Nudge(Game().randomAfterUpdate.seed); }},
        {"a number more drawn in the last update",
         [] { return Nudge(Game().randomAfterUpdate.draws); }},
        {"the input mask", [] { return Nudge(cInputSystem::GetInstance().mask); }},
        {"a hold count", [] { return Nudge(cInputSystem::GetInstance().hold[kActionFever]); }},
        {"the counts kept for the next section",
         [] {
             cInputSystem::GetInstance().KeepCountsForNextSection();
             return std::function<void()>([] { cInputSystem::GetInstance().ReleaseGameKeys(); });
         }},
        {"a count kept for the next section",
         [] {
             cInputSystem& input = cInputSystem::GetInstance();
             input.KeepCountsForNextSection();
             const uint64_t kept = HashGameState();
             const std::function<void()> undo = Nudge(input.hold[kActionShot]);
             input.KeepCountsForNextSection();
             undo();
             EXPECT_NE(HashGameState(), kept);
             return std::function<void()>([&input] { input.ReleaseGameKeys(); });
         }},
        {"the play area's left", [] { return Nudge(Geometry().playLeft); }},
        {"its top", [] { return Nudge(Geometry().playTop); }},
        {"its right", [] { return Nudge(Geometry().playRight); }},
        {"its bottom", [] { return Nudge(Geometry().playBottom); }},
        {"its centre's x", [] { return Nudge(Geometry().playCenterX); }},
        {"its centre's y", [] { return Nudge(Geometry().playCenterY); }},
        {"a result asked for", [] { return Nudge(cMenuSystem::GetInstance().stageClearPending); }},
        {"the section of the result",
         [] { return Nudge(cMenuSystem::GetInstance().clearSection); }},
        {"the route of the result", [] { return Nudge(cMenuSystem::GetInstance().clearFlag); }},
        // The score system: the records.
        {"score", [] { return Nudge(Current().score); }},
        {"clear rank", [] { return Nudge(Current().clearRank); }},
        {"route flag", [] { return Nudge(Current().routeFlag); }},
        {"lives at the start", [] { return Nudge(Current().livesAtStart); }},
        {"damage", [] { return Nudge(Current().damage); }},
        {"erased", [] { return Nudge(Current().erased); }},
        {"item points", [] { return Nudge(Current().itemPoints); }},
        {"rate", [] { return Nudge(Current().rate); }},
        {"kills", [] { return Nudge(Current().kills); }},
        {"misses", [] { return Nudge(Current().misses); }},
        {"credits used", [] { return Nudge(Current().creditsUsed); }},
        {"extends", [] { return Nudge(Current().extends); }},
        {"the record's last field", [] { return Nudge(Current().reserved); }},
        {"another section's score", [] { return Nudge(Score().records[7].score); }},
        {"which record is current",
         [] {
             StageRecord* const old = Score().current;
             Score().current = &Score().records[2];
             return std::function<void()>([old] { Score().current = old; });
         }},
        // The score system: lives, gauges, fever, the spell cards.
        {"lives", [] { return Nudge(Score().lives); }},
        {"spell gauge", [] { return Nudge(Score().spellGauge); }},
        {"fever time", [] { return Nudge(Score().feverTime); }},
        {"fever ceiling", [] { return Nudge(Score().feverMax); }},
        {"fever on", [] { return Nudge(Score().feverOn); }},
        {"fever extends", [] { return Nudge(Score().feverExtends); }},
        {"Revolution count", [] { return Nudge(Score().revolutionCount); }},
        {"gauges frozen", [] { return Nudge(Score().gaugesFrozen); }},
        {"boss section", [] { return Nudge(Score().bossSection); }},
        {"the Extra", [] { return Nudge(Score().extraMode); }},
        {"spell cards in the section", [] { return Nudge(Score().spellCount); }},
        {"a card running", [] { return Nudge(Score().spellActive); }},
        {"the card running", [] { return Nudge(Score().spellIndex); }},
        {"its bonus", [] { return Nudge(Score().spellBonus); }},
        {"its norma", [] { return Nudge(Score().spellNorma); }},
        {"a card's rate", [] { return Nudge(Score().spellRate[2]); }},
        {"a card's outcome", [] { return Nudge(Score().spellOutcome[2]); }},
        // The bonuses.
        {"an award more queued",
         [] {
             return Append(Bonus().awards, BonusAward{6, 0});
         }},
        {"an award's amount", [] { return Nudge(Bonus().awards.front().amount); }},
        {"the banner's frame", [] { return Nudge(Bonus().bannerFrame); }},
        {"the running banner's kind", [] { return Nudge(Bonus().bannerKind); }},
        {"its count", [] { return Nudge(Bonus().bannerCount); }},
        {"its amount", [] { return Nudge(Bonus().bannerAmount); }},
        {"a bonus level", [] { return Nudge(Bonus().levels[3]); }},
        {"stage bonuses", [] { return Nudge(Bonus().stageBonusCount); }},
        // The ship's counters.
        {"invincible frames", [] { return Nudge(Ship().invincibleFrames); }},
        {"shot cooldown", [] { return Nudge(Ship().shotCooldown); }},
        {"volley counter", [] { return Nudge(Ship().volleyCounter); }},
        {"fever sound armed", [] { return Nudge(Ship().feverReadySeArmed); }},
        {"input locked", [] { return Nudge(Ship().inputLocked); }},
        {"disabled", [] { return Nudge(Ship().disabled); }},
        {"tutorial control", [] { return Nudge(Ship().tutorialControl); }},
        {"tutorial move allowed", [] { return Nudge(Ship().tutorialMoveAllowed); }},
        {"tutorial speed", [] { return Nudge(Ship().tutorialSpeedCode); }},
        {"tutorial shot allowed", [] { return Nudge(Ship().tutorialShotAllowed); }},
        {"tutorial shot type", [] { return Nudge(Ship().tutorialShotType); }},
        {"tutorial spell allowed", [] { return Nudge(Ship().tutorialSpellAllowed); }},
        {"tutorial spell type", [] { return Nudge(Ship().tutorialSpellType); }},
        {"tutorial fever allowed", [] { return Nudge(Ship().tutorialFeverAllowed); }},
        // The objects.
        {"an object's standing", [] { return Nudge(AnObject().alive); }},
        {"x", [] { return Nudge(AnObject().x); }},
        {"y", [] { return Nudge(AnObject().y); }},
        {"vx", [] { return Nudge(AnObject().vx); }},
        {"vy", [] { return Nudge(AnObject().vy); }},
        {"heading", [] { return Nudge(AnObject().angle); }},
        {"speed of an object", [] { return Nudge(AnObject().speed); }},
        {"turn", [] { return Nudge(AnObject().angularSpeed); }},
        {"acceleration", [] { return Nudge(AnObject().acceleration); }},
        {"collidable", [] { return Nudge(AnObject().collidable); }},
        {"hit width", [] { return Nudge(AnObject().hitSizeX); }},
        {"hit height", [] { return Nudge(AnObject().hitSizeY); }},
        {"hits", [] { return Nudge(AnObject().hits); }},
        {"life", [] { return Nudge(AnObject().life); }},
        {"least life", [] { return Nudge(AnObject().minLife); }},
        {"age", [] { return Nudge(AnObject().age.count); }},
        {"alpha", [] { return Nudge(AnObject().alpha); }},
        {"scale", [] { return Nudge(AnObject().scale); }},
        {"an object more",
         [] { return Append(cItem::GetInstance().live, std::make_shared<cStillObj>()); }},
        {"an object waiting to join",
         [] { return Append(cEffect::GetInstance().pending, std::make_shared<cStillObj>()); }},
        {"a waiting object's place",
         [] {
             cEffect::GetInstance().pending.push_back(std::make_shared<cStillObj>());
             const uint64_t waiting = HashGameState();
             cEffect::GetInstance().pending.back()->x += 1;
             EXPECT_NE(HashGameState(), waiting);
             return std::function<void()>([] { cEffect::GetInstance().pending.pop_back(); });
         }},
        {"bullets erased",
         [] {
             return Toggle([] { cBullet::GetInstance().StartErase(); },
                           [] { cBullet::GetInstance().StopErase(); });
         }},
        {"lasers erased",
         [] {
             return Toggle([] { cLaser::GetInstance().StartErase(); },
                           [] { cLaser::GetInstance().StopErase(); });
         }},
        {"an event more",
         [] { return Append(cGameEvent::GetInstance().events, std::make_unique<cStillEvent>()); }},
        {"space behind the clouds", [] { return Nudge(g_SpaceBackdrop); }},
    };
    const uint64_t before = HashGameState();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::function<void()> undo = change.make();
        EXPECT_NE(HashGameState(), before);
        undo();
        EXPECT_EQ(HashGameState(), before);
    }
}

// What the drawing alone reads, what no update reads before writing it again, and what a
// recording and its playback hold differently by design.
TEST_F(StateHashTest, WhatNoUpdateReadsLeavesTheHashAsItIs) {
    PlayASection(240);
    ASSERT_EQ(Score().spellActive, 0);
    ASSERT_EQ(Bonus().bannerFrame, 0);
    const std::vector<Change> changes = {
        {"credits", [] { return Nudge(Game().credits); }},
        {"spell card attempts from the play data", [] { return Nudge(Score().spellAttempts); }},
        {"spell card captures from the play data", [] { return Nudge(Score().spellCaptures); }},
        {"the score display's rainbow", [] { return Nudge(Score().rainbowStep); }},
        {"the boss star's phase", [] { return Nudge(Score().bossPhase); }},
        {"the Extra's mosaic", [] { return Nudge(Score().extraCounter); }},
        {"the ship's wind", [] { return Nudge(Ship().windAngle); }},
        {"the ship's ring", [] { return Nudge(Ship().positionRing[1].x); }},
        {"the wave last selected", [] { return Nudge(Stage().currentWave); }},
        {"a card's index from before", [] { return Nudge(Score().spellIndex); }},
        {"a card's bonus from before", [] { return Nudge(Score().spellBonus); }},
        {"a banner's amount from before", [] { return Nudge(Bonus().bannerAmount); }},
        {"the banner's place", [] { return Nudge(Bonus().bannerX); }},
        {"an object's colour", [] { return Nudge(AnObject().colour); }},
        {"an object's animation step", [] { return Nudge(AnObject().frame); }},
        {"the lives a game started with", [] { return Nudge(Game().params.lives); }},
    };
    const uint64_t before = HashGameState();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::function<void()> undo = change.make();
        EXPECT_EQ(HashGameState(), before);
        undo();
    }
    // The drawing and the menus draw from the generator between updates.
    GetRandomInt(10);
    Game().Draw(false, true);
    EXPECT_EQ(HashGameState(), before);
}

// What a section's script keeps beside the stage work counts from the section's first update,
// when the script sets it afresh, and only while its section runs: before that it holds an
// earlier game's, and no update of another section reads it.
TEST_F(StateHashTest, AScriptsOwnMemoryCountsWhileItsSectionRuns) {
    struct Row {
        int section;
        uint8_t* requested;
    };
    const Row rows[] = {
        {SectionSession1, &g_Session1ClearRequested}, {SectionBoss1, &g_Boss1ClearRequested},
        {SectionSession2, &g_Session2ClearRequested}, {SectionBoss2, &g_Boss2ClearRequested},
        {SectionSession3, &g_Session3ClearRequested}, {SectionBoss3, &g_Boss3ClearRequested},
        {SectionFinal, &g_FinalClearRequested},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.section);
        ASSERT_TRUE(Game().Start(PlayMode::Practice, row.section, nullptr, nullptr));
        const auto changes = [](auto* field) {
            const uint64_t before = HashGameState();
            const std::function<void()> undo = Nudge(*field);
            const bool changed = HashGameState() != before;
            undo();
            return changed;
        };
        EXPECT_FALSE(changes(row.requested)) << "before the section's first update";
        RunFrame();
        EXPECT_TRUE(changes(row.requested));
        for (const Row& other : rows) {
            if (other.section != row.section) EXPECT_FALSE(changes(other.requested));
        }
        EXPECT_EQ(changes(&g_Session1LaneCounts[0]), row.section == SectionSession1);
        Game().End();
    }
}

int g_Draws = 0;
void CountDraw(int, int) {
    ++g_Draws;
}
cStageSystem::Script g_Section = nullptr;
int g_ExtraDrawAt = -1;
void DrawOneMoreAt(cStageSystem& stage) {
    if (stage.frame.Get() == g_ExtraDrawAt) GetRandomInt(7);
    g_Section(stage);
}

// The game keeps where each update left the generator: the seed it took and every number it drew.
// An update that draws one number more than the recorded game did shows at the next hash, though
// nothing it drew went anywhere.
TEST_F(StateHashTest, AnUpdateThatDrawsOneNumberMoreShowsAtTheNextHash) {
    const auto play = [this](int extraDrawAt) {
        SeedRandom(5);
        PlayASection(100);
        g_Section = Stage().script;
        g_ExtraDrawAt = extraDrawAt;
        Stage().script = &DrawOneMoreAt;
        g_Draws = 0;
        SetRandomDrawObserver(&CountDraw);
        RunFrame();
        SetRandomDrawObserver(nullptr);
        const RandomPosition left = Game().randomAfterUpdate;
        EXPECT_EQ(left.seed, static_cast<uint32_t>(Game().params.seed + StageFrame() - 1));
        EXPECT_EQ(left.draws, static_cast<uint64_t>(g_Draws));
        return HashGameState();
    };
    const uint64_t played = play(-1);
    EXPECT_EQ(play(-1), played);
    EXPECT_NE(play(100), played);
}

// A game's end empties the play, but what stays of it (the records, the parameters, where its
// stage stood) still tells it from another.
TEST_F(StateHashTest, AfterTheGameEndsTheHashStillTellsTwoGamesApart) {
    const auto end = [this](int updates) {
        SeedRandom(9);
        PlayASection(updates);
        Game().End();
        return HashGameState();
    };
    const uint64_t ended = end(240);
    EXPECT_NE(end(241), ended);
    // The same game again, its end then scored otherwise.
    ASSERT_EQ(end(240), ended);
    Score().records[SectionSession1].score += 10;
    EXPECT_NE(HashGameState(), ended);
}

}  // namespace

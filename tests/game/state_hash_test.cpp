// The state hash over the game as it runs: what counts only at times (a script's memory while its
// section runs), the generator's place after an update, what the drawing draws between updates,
// and a game's end. What each class gives the hash, and the tests of every field it names, are in
// game/hashed_state.h and state_hash_fields_test.cpp.
#include "game/state_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

#include "bosses/boss1_script.h"
#include "bosses/boss2_script.h"
#include "bosses/boss3_script.h"
#include "bosses/final_script.h"
#include "enemies/session1_script.h"
#include "enemies/session2_script.h"
#include "enemies/session3_script.h"
#include "game_fixture.h"
#include "platform/kit.h"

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

cStageSystem& Stage() {
    return cStageSystem::GetInstance();
}
cGameSystem& Game() {
    return cGameSystem::GetInstance();
}
cScoreSystem& Score() {
    return cScoreSystem::GetInstance();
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

// The drawing and the menus draw from the generator between updates; the hash takes where the
// last update left it, not where it stands.
TEST_F(StateHashTest, DrawingBetweenUpdatesLeavesTheHashAsItIs) {
    PlayASection(240);
    const uint64_t before = HashGameState();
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

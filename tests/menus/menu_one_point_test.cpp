// The one-point advice: which text a visit shows for its kind, counters and draws; the visit
// counted at once; the close guard; and what follows the screen.
#include "menus/menu_one_point.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/stage_work.h"
#include "menu_fixture.h"
#include "menus/menu_replay_save_ask.h"
#include "menus/menu_title.h"
#include "menus/menu_title_menu.h"
#include "menus/menu_title_practice.h"

namespace {

using Draws = std::vector<std::pair<int, int>>;  // (bound, result) in draw order

Draws g_Draws;

void RecordDraw(int max, int result) {
    g_Draws.emplace_back(max, result);
}

// A seed under which the first draws give exactly these results, so a random pick can be named.
int SeedGiving(const Draws& draws) {
    for (int seed = 0; seed < 1000000; ++seed) {
        SeedRandom(seed);
        bool match = true;
        for (const auto& [max, result] : draws) match = match && GetRandomInt(max) == result;
        if (match) return seed;
    }
    ADD_FAILURE() << "no seed gives the draws";
    return 0;
}

int LineCount(const std::string& text) {
    int lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

class OnePointTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        cPlayData& data = cPlayData::GetInstance();
        m_SavedProgress = data.progress;
        for (int i = 0; i < 5; ++i) data.progress[static_cast<size_t>(i)] = 0;
        g_Draws.clear();
    }
    void TearDown() override {
        SetRandomDrawObserver(nullptr);
        cPlayData::GetInstance().progress = m_SavedProgress;
        MenuFixture::TearDown();
    }

    static void StartGame(PlayMode mode, int section) {
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(1);
        ASSERT_TRUE(game.Start(mode, section, nullptr, nullptr));
        cStageSystem::GetInstance().script = nullptr;
    }

    // The screen made as a caller makes it, pushed on the stack.
    static cMenu_OnePoint& Push(int kind, bool leaveFlag, bool continueFlag) {
        g_pMenuMgr->PushTask(MakeMenuOnePoint(kind, leaveFlag, continueFlag));
        return *Top<cMenu_OnePoint>();
    }

    // Frames with the given actions held on the devices.
    static void HoldFrames(int frames, uint32_t mask) {
        for (int i = 0; i < frames; ++i) {
            cInputSystem::GetInstance().deviceMask = mask;
            Frame();
        }
        cInputSystem::GetInstance().deviceMask = 0;
    }

private:
    std::array<int32_t, 100> m_SavedProgress{};
};

constexpr const char* kRetryStart = "このやり取りが面倒になったら、";

// For each visit: the kind, the section of the running game, the counter's value before, the
// play time; the draws the visit makes; the text (whole, or how it starts), its lines, the
// picture and the counter afterwards.
TEST_F(OnePointTest, TheTextFollowsKindCountersAndDraws) {
    struct Case {
        int kind;
        int section;
        int counterIndex;  // -1: no counter is read
        int count;
        int playTime;
        Draws draws;
        const char* text;
        bool whole;
        int lines;
        const char* picture;
        int countAfter;
    };
    const char* const kP = "OnePoint";
    const char* const kZ = "OnePointZ";
    const Case cases[] = {
        // General advice: ten tips in turn, the lessons at 10 and 50, random tips otherwise.
        {0, 1, 0, 0, 0, {}, "コンティニュー出来る回数は", false, 4, kP, 1},
        {0,
         1,
         0,
         1,
         0,
         {},
         "ショットとスペルは、ボタン押しっ\nぱなしでオート連射になるぞ。",
         true,
         2,
         kP,
         2},
        {0, 1, 0, 9, 0, {}, "残機の上限は", false, 4, kP, 10},
        {0, 1, 0, 10, 0, {}, "１０回目のレッスンになりました。\nえらいっ", true, 2, kP, 11},
        {0, 1, 0, 50, 0, {}, "５０回目のレッスンになりました。\nすごいぞ", true, 2, kP, 51},
        {0, 1, 0, 11, 0, {{9, 1}}, "ショットとスペルは、", false, 2, kP, 12},
        {0, 1, 0, 49, 0, {{9, 7}}, "残機が最大数になると", false, 3, kP, 50},
        // A long-time player: two draws of 0..100 after the tip, each a rare word of its own.
        {0, 1, 0, 1, 35999, {}, "ショットとスペルは、", false, 2, kP, 2},
        {0, 1, 0, 1, 36000, {{100, 100}}, "いいぞ。", true, 1, kP, 2},
        {0, 1, 0, 1, 36000, {{100, 99}, {100, 100}}, "ダメだぞ。", true, 1, kP, 2},
        {0, 1, 0, 10, 40000, {{100, 3}, {100, 5}}, "１０回目のレッスン", false, 2, kP, 11},
        {0, 1, 0, 20, 40000, {{9, 4}, {100, 0}, {100, 100}}, "ダメだぞ。", true, 1, kP, 21},
        // Section advice after the boss sections: four texts round and round.
        {1, 2, 2, 0, 0, {}, "スペルカードを取り逃がし", false, 3, kP, 1},
        {1, 4, 2, 3, 0, {}, "満足度はカード中", false, 3, kP, 4},
        {1, 6, 2, 5, 0, {}, "スペルカードを取得するには", false, 3, kP, 6},
        // After Session1, 3, 5: the route in turn, then the section's secret by parity.
        {1,
         1,
         1,
         0,
         0,
         {},
         "素晴らしいプレイをすると、裏ステ\nージに行くことが出来るぞ。",
         true,
         2,
         kP,
         1},
        {1, 3, 1, 1, 0, {}, "コンティニューすると裏ステージに\n行けないぞ。", true, 2, kP, 2},
        {1,
         5,
         1,
         2,
         0,
         {},
         "裏ステージに行きたかったらシーク\nレットボーナスを意識するといいぞ。",
         true,
         2,
         kP,
         3},
        {1, 1, 1, 3, 0, {}, "シークレットボーナスは", false, 3, kP, 4},
        {1, 1, 1, 4, 0, {}, "シークレットボーナスアドバイス\n薄緑", false, 3, kP, 5},
        {1,
         1,
         1,
         5,
         0,
         {},
         "シークレットボーナスアドバイス\n中ボスはなるべく早く倒すといいぞ。",
         true,
         2,
         kP,
         6},
        {1, 3, 1, 6, 0, {}, "シークレットボーナスアドバイス\n敵や編隊", false, 5, kP, 7},
        {1, 3, 1, 7, 0, {}, "シークレットボーナスアドバイス\n雲を抜けた", false, 4, kP, 8},
        {1, 5, 1, 8, 0, {}, "シークレットボーナスアドバイス\n黄色い", false, 3, kP, 9},
        {1, 5, 1, 9, 0, {}, "シークレットボーナスアドバイス\n中ボス戦では", false, 4, kP, 10},
        // No advice after the other sections: a picture without text, no visit counted.
        {1, 0, -1, 0, 0, {}, "", true, 1, kP, 0},
        {1, 7, -1, 0, 0, {}, "", true, 1, kP, 0},
        {1, 8, -1, 0, 0, {}, "", true, 1, kP, 0},
        // The ending advice counts nothing.
        {2, 7, -1, 0, 0, {}, "エンディングを見るには、姫君に", false, 4, kP, 0},
        // Her taunts: twelve in turn, then five at random (the retry one among them).
        {3, 8, 3, 0, 0, {}, "お前はここで終わりだがな！", true, 1, kZ, 1},
        {3,
         8,
         3,
         2,
         0,
         {},
         "立て続けに３回負けたみたいね。\nじゃあ、４回目もいっとく？",
         true,
         2,
         kZ,
         3},
        {3, 8, 3, 4, 0, {}, "\n\n", false, 5, kZ, 5},
        {3, 8, 3, 5, 0, {}, "片手で数え切れなくなっちゃった。\nでもすぐに･･･", true, 2, kZ, 6},
        {3, 8, 3, 9, 0, {}, "　　祝！１０回目", false, 6, kZ, 10},
        {3, 8, 3, 11, 0, {}, kRetryStart, false, 3, kZ, 12},
        {3, 8, 3, 12, 0, {{4, 0}}, "今のあなたの顔･･･\nあなた本当に変態なのね？", true, 2, kZ, 13},
        {3, 8, 3, 12, 0, {{4, 1}}, "もう何回目かも忘れちゃった。\n懲りないのね。", true, 2, kZ, 13},
        {3, 8, 3, 30, 0, {{4, 2}}, "もしかして", false, 3, kZ, 31},
        {3, 8, 3, 30, 0, {{4, 3}}, "いいわ、", false, 3, kZ, 31},
        {3, 8, 3, 30, 0, {{4, 4}}, kRetryStart, false, 3, kZ, 31},
        // Her laments: twelve in turn, the begging at the 101st, three at random otherwise.
        {4, 8, 4, 0, 0, {}, "ああん・・・", true, 1, kZ, 1},
        {4, 8, 4, 1, 0, {}, "２回も倒さなくてもいいじゃないか\nしら！", true, 2, kZ, 2},
        {4, 8, 4, 2, 0, {}, "３回目よ･･･もう勘弁してぇ･･･", true, 1, kZ, 3},
        {4, 8, 4, 3, 0, {}, "４回目よ、何が目的なのよぅ･･･", true, 1, kZ, 4},
        {4,
         8,
         4,
         5,
         0,
         {},
         "それとも、私に何度も負けたことの\n腹いせ？いや、違うわね。",
         true,
         2,
         kZ,
         6},
        {4, 8, 4, 6, 0, {}, "今のあなたの顔・・・\nあなた本物の変態なのね？", true, 2, kZ, 7},
        {4, 8, 4, 9, 0, {}, "ついに１０回目よ、おめでとう！", true, 1, kZ, 10},
        {4,
         8,
         4,
         11,
         0,
         {},
         "もう、あなたが満足するまで付き合\nってあげる。好きにしなさい。",
         true,
         2,
         kZ,
         12},
        {4, 8, 4, 100, 0, {}, "ぞ～", false, 4, kZ, 101},
        {4,
         8,
         4,
         12,
         0,
         {{2, 0}},
         "今のあなたの顔・・・\nあなた本物の変態なのね？",
         true,
         2,
         kZ,
         13},
        {4,
         8,
         4,
         99,
         0,
         {{2, 1}},
         "もう、あなたが満足するまで付き合\nってあげる。",
         true,
         2,
         kZ,
         100},
        {4,
         8,
         4,
         101,
         0,
         {{2, 2}},
         "あなたは私を倒すことで興奮を覚え\nる変態さんなのね。",
         true,
         2,
         kZ,
         102},
        // No caller passes another kind: the error text and no picture.
        {5, 1, -1, 0, 0, {}, "エラーメッセージだぞ。", true, 1, nullptr, 0},
        {-1, 1, -1, 0, 0, {}, "エラーメッセージだぞ。", true, 1, nullptr, 0},
        // Counters from a damaged play-data file never reach outside a table: below the
        // sequence they take the random or rotating picks, and the top does not wrap.
        {0, 1, 0, -5, 0, {{9, 2}}, "フィーバーの発動方法は", false, 5, kP, -4},
        {1, 2, 2, -3, 0, {}, "スペルカードを取得するには", false, 3, kP, -2},
        {1, 3, 1, -1, 0, {}, "シークレットボーナスアドバイス\n雲を抜けた", false, 4, kP, 0},
        {3, 8, 3, -1, 0, {{4, 1}}, "もう何回目かも忘れちゃった。", false, 2, kZ, 0},
        {3, 8, 3, INT32_MAX, 0, {{4, 0}}, "今のあなたの顔･･･", false, 2, kZ, INT32_MAX},
        {4, 8, 4, -7, 0, {{2, 0}}, "今のあなたの顔・・・", false, 2, kZ, -6},
    };
    cPlayData& data = cPlayData::GetInstance();
    cGameSystem& game = cGameSystem::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " section " << c.section
                                        << " count " << c.count << " play time " << c.playTime);
        for (int i = 0; i < 5; ++i) data.progress[static_cast<size_t>(i)] = 7;
        if (c.counterIndex >= 0) data.progress[static_cast<size_t>(c.counterIndex)] = c.count;
        data.playTime = c.playTime;
        game.params.section = c.section;
        SeedRandom(SeedGiving(c.draws));
        g_Draws.clear();
        SetRandomDrawObserver(RecordDraw);
        const cMenu_OnePoint screen(c.kind, true, true);
        SetRandomDrawObserver(nullptr);

        EXPECT_EQ(g_Draws, c.draws);
        if (c.whole) {
            EXPECT_EQ(screen.text, c.text);
        } else {
            EXPECT_TRUE(screen.text.starts_with(c.text)) << screen.text;
        }
        EXPECT_EQ(LineCount(screen.text), c.lines) << screen.text;
        if (c.picture == nullptr) {
            EXPECT_EQ(screen.picture, nullptr);
        } else {
            ASSERT_NE(screen.picture, nullptr);
            EXPECT_STREQ(screen.picture, c.picture);
        }
        for (int i = 0; i < 5; ++i) {
            const int expected = i == c.counterIndex ? c.countAfter : 7;
            EXPECT_EQ(data.progress[static_cast<size_t>(i)], expected) << "counter " << i;
        }
    }
}

// Each visit walks the sequence one step: the counters live in the play data, not the screen.
TEST_F(OnePointTest, RepeatedVisitsWalkTheSequence) {
    std::vector<std::string> taunts;
    for (int i = 0; i < 3; ++i) taunts.push_back(cMenu_OnePoint(3, true, true).text);
    EXPECT_EQ(taunts[0], "お前はここで終わりだがな！");
    EXPECT_EQ(taunts[2], "立て続けに３回負けたみたいね。\nじゃあ、４回目もいっとく？");
    EXPECT_EQ(cPlayData::GetInstance().progress[3], 3);
}

// Without the continue flag the game is over when the advice appears; with it the play waits
// for the next section. Either way the title backdrop goes.
TEST_F(OnePointTest, MadeWithoutTheContinueFlagTheGameEnds) {
    for (const bool continueFlag : {false, true}) {
        SCOPED_TRACE(continueFlag);
        StartGame(PlayMode::FullGame, SectionSession1);
        g_pMenuMgr->SetBackdropAlpha(100);
        const cMenu_OnePoint screen(0, !continueFlag, continueFlag);
        EXPECT_EQ(cGameSystem::GetInstance().playing, continueFlag ? 1 : 0);
        EXPECT_EQ(g_pMenuMgr->GetBackdropAlpha(), 0);
        EXPECT_EQ(screen.leaving, 0);
    }
}

// Nothing closes the advice in its first 121 updates; then any button but the directions does,
// held or freshly pressed, under a black cover.
TEST_F(OnePointTest, OnlyButtonsCloseItAndOnlyAfterTheGuard) {
    constexpr uint32_t kDirections = 0xF;
    constexpr uint32_t kShot = 1u << kActionShot;
    for (int action = kActionShot; action <= kActionFunction; ++action) {
        SCOPED_TRACE(action);
        cMenu_OnePoint& screen = Push(0, false, false);
        HoldFrames(cMenu_OnePoint::kGuardFrames + 1, kShot | kDirections);
        EXPECT_EQ(screen.leaving, 0);
        HoldFrames(30, kDirections);
        EXPECT_EQ(screen.leaving, 0);
        HoldFrames(1, 1u << action);
        EXPECT_EQ(screen.leaving, 1);
        const cScreenSystem& cover = cScreenSystem::GetInstance();
        ASSERT_NE(cover.patternImage, nullptr);
        EXPECT_EQ(cover.fillImage, cScreenSystem::GetInstance().FindImgData("Blend_Black"));
        cMenuSystem::GetInstance().ClearTasks();
        Quiet();
    }
    // The first update that may close it is the 122nd.
    cMenu_OnePoint& screen = Push(0, false, false);
    HoldFrames(cMenu_OnePoint::kGuardFrames + 1, 0);
    HoldFrames(1, kShot);
    EXPECT_EQ(screen.leaving, 1);
}

// Under the cover: the next section when the game goes on, otherwise the scene change with the
// game's mode and the screen's leave flag. The cover then withdraws.
TEST_F(OnePointTest, ClosingHandsOverToTheNextSectionOrTheScene) {
    struct Case {
        int kind;
        PlayMode mode;
        int section;
        bool leaveFlag;
        bool continueFlag;
        std::vector<const char*> stack;  // after the hand-off, bottom first
        int sectionAfter;                // with the continue flag
    };
    using enum PlayMode;
    const Case cases[] = {
        {1, FullGame, SectionSession1, false, true, {}, SectionSession1 + 1},
        {1, FullGame, 4, false, true, {}, 5},
        {0, FullGame, SectionSession1, true, false, {"ReplaySaveAsk"}, 0},
        {0, Practice, 3, true, false, {"ReplaySaveAsk"}, 0},
        {0, Practice, 3, false, false, {"Title", "TitleMenu", "Practice"}, 0},
        {0, FullGame, SectionSession1, false, false, {"Title"}, 0},
        {4, Extra, 8, true, false, {"ReplaySaveAsk"}, 0},
    };
    cGameSystem& game = cGameSystem::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " mode " << static_cast<int>(c.mode) << " leave "
                     << c.leaveFlag << " continue " << c.continueFlag);
        StartGame(c.mode, c.section);
        cMenu_OnePoint& screen = Push(c.kind, c.leaveFlag, c.continueFlag);
        HoldFrames(cMenu_OnePoint::kGuardFrames + 1, 0);
        HoldFrames(1, 1u << kActionOk);
        ASSERT_EQ(screen.leaving, 1);
        // The cover takes 52 frames; the hand-off waits for it.
        int frames = 0;
        while (Top<cMenu_OnePoint>() != nullptr && frames < 100) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, 52);

        std::vector<std::string> stack;
        for (const auto& task : Tasks()) {
            cMenuTask* t = task.get();
            if (dynamic_cast<cMenu_ReplaySaveAsk*>(t))
                stack.push_back("ReplaySaveAsk");
            else if (dynamic_cast<cMenu_Title*>(t))
                stack.push_back("Title");
            else if (dynamic_cast<cMenu_TitleMenu*>(t))
                stack.push_back("TitleMenu");
            else if (dynamic_cast<cMenu_TitlePractice*>(t))
                stack.push_back("Practice");
            else
                stack.push_back("other");
        }
        EXPECT_EQ(stack, std::vector<std::string>(c.stack.begin(), c.stack.end()));
        if (c.continueFlag) {
            EXPECT_EQ(game.playing, 1);
            EXPECT_EQ(game.params.section, c.sectionAfter);
        } else {
            EXPECT_EQ(game.playing, 0);
        }
        // The black cover withdraws, one step of it presented already.
        const cScreenSystem& cover = cScreenSystem::GetInstance();
        EXPECT_EQ(cover.border, 5);
        EXPECT_EQ(cover.borderTarget, 255);
        EXPECT_EQ(cover.fillImage, cScreenSystem::GetInstance().FindImgData("Blend_Black"));
        cMenuSystem::GetInstance().ClearTasks();
        Quiet();
    }
}

// Black over everything, the picture, then the text at (240, 335); no picture for an unknown
// kind.
TEST_F(OnePointTest, DrawsThePictureAndTheText) {
    for (const int kind : {0, 3, 9}) {
        SCOPED_TRACE(kind);
        cMenu_OnePoint screen(kind, true, true);
        headless::ClearDrawCalls();
        screen.Draw();
        std::vector<std::string> ops;
        for (const kit::DrawRecord& r : headless::DrawCalls()) ops.push_back(r.op);
        const std::vector<std::string> expected =
            kind == 9 ? std::vector<std::string>{"DrawRect", "DrawTextWithFont"}
                      : std::vector<std::string>{"DrawRect", "DrawImage", "DrawTextWithFont"};
        ASSERT_EQ(ops, expected);
        const kit::DrawRecord& text = headless::DrawCalls().back();
        EXPECT_EQ(text.x, 240);
        EXPECT_EQ(text.y, 335);
        EXPECT_EQ(text.text, screen.text);
        EXPECT_EQ(text.color, 0xFFFFFFu);
        EXPECT_EQ(headless::DrawCalls().front().blendMode, BlendNone);
        if (kind != 9) {
            EXPECT_EQ(headless::DrawCalls()[1].handle,
                      cMenuSystem::GetInstance().GetHandle(screen.picture));
        }
    }
}

}  // namespace

// The ending roll: which lines show at which frame and how bright, the white-out and the way back
// to black, the ending music, the fast-forward, and the end that asks about the replay once.
#include "menus/menu_ending.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "game/menu_factories.h"
#include "menu_fixture.h"
#include "menus/menu_replay_save_ask.h"
#include "platform/common/cp932.h"

namespace {

constexpr SoundHandle kEndingMusic = 9017;

class MenuEndingTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        cSoundSystem& sound = cSoundSystem::GetInstance();
        m_SavedMusic = sound.music[cMenu_Ending::kMusicTrack].handle;
        sound.music[cMenu_Ending::kMusicTrack].handle = kEndingMusic;
        sound.currentMusic = 0;
        sound.musicPlaying = 0;
    }
    void TearDown() override {
        cSoundSystem& sound = cSoundSystem::GetInstance();
        sound.currentMusic = 0;
        sound.musicPlaying = 0;
        sound.music[cMenu_Ending::kMusicTrack].handle = m_SavedMusic;
        MenuFixture::TearDown();
    }

    static cMenu_Ending* PushEnding() {
        g_pMenuMgr->PushTask(MakeMenuEnding());
        g_pMenuMgr->SetBackdropAlpha(0);
        return Top<cMenu_Ending>();
    }

private:
    SoundHandle m_SavedMusic = 0;
};

// The lines of the windows that open at the given starts, in draw order.
std::vector<EndingLine> LinesOf(const std::set<int>& starts) {
    std::vector<EndingLine> lines;
    for (auto table : {cMenu_Ending::Story(), cMenu_Ending::Credits()})
        for (const EndingLine& line : table)
            if (starts.count(line.start)) lines.push_back(line);
    return lines;
}

bool IsStory(const EndingLine& line) {
    return line.start < 9600;
}

TEST_F(MenuEndingTest, TablesHoldTheWindowsAndLinesOfTheRoll) {
    struct Count {
        std::span<const EndingLine> lines;
        size_t windows, total;
    };
    for (const Count& c :
         {Count{cMenu_Ending::Story(), 18, 39}, Count{cMenu_Ending::Credits(), 9, 25}}) {
        std::set<int> starts;
        int previous = 0;
        for (const EndingLine& line : c.lines) {
            SCOPED_TRACE(line.text);
            starts.insert(line.start);
            EXPECT_GE(line.start, previous);  // in time order
            previous = line.start;
            // Centring measures at most 64 code page 932 bytes: longer lines would sit off centre.
            EXPECT_LE(kit::Utf8ToCp932(line.text).size(), 64u);
            EXPECT_GT(std::strlen(line.text), 0u);
        }
        EXPECT_EQ(starts.size(), c.windows);
        EXPECT_EQ(c.lines.size(), c.total);
    }
}

// Every drawn frame: black, then white at the white alpha, then the lines of the open windows at
// the text alpha the previous draw worked out.
TEST_F(MenuEndingTest, KeyFramesShowTheirLinesAtTheirAlphas) {
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    struct Row {
        int counter;  // as the draw sees it
        std::set<int> windows;
        int textAlpha;
        int whiteAlpha;
    };
    const std::vector<Row> rows = {
        {1, {}, 0, 0},
        {100, {100}, 0, 0},
        {101, {100}, 0, 0},
        {102, {100}, 4, 0},
        {130, {100}, 125, 0},
        {160, {100}, 255, 0},
        {542, {100}, 250, 0},  // 255 - 4.3, truncated
        {570, {100}, 129, 0},
        {600, {100, 600}, 0, 0},
        {601, {600}, 0, 0},
        {800, {600}, 255, 0},
        {9100, {8600}, 0, 0},
        {9101, {}, 0, 0},
        {9350, {}, 0, 127},
        {9600, {9600}, 0, 255},  // white already, the credits start unseen
        {9700, {9600}, 255, 255},
        {10100, {9600, 10100}, 0, 255},
        {13700, {13600}, 255, 255},
        {14350, {13600}, 255, 127},
        {14700, {13600}, 255, 0},
        {15000, {13600}, 137, 0},
        {15500, {13600}, 0, 0},
    };
    cMenu_Ending* ending = PushEnding();
    const cFontSystem& fonts = cFontSystem::GetInstance();
    size_t next = 0;
    while (next < rows.size()) {
        ASSERT_EQ(Top<cMenu_Ending>(), ending);
        Frame();
        headless::ClearDrawCalls();
        cMenuSystem::GetInstance().Draw();
        const Row& row = rows[next];
        if (ending->counter != row.counter) continue;
        ++next;
        SCOPED_TRACE(row.counter);

        std::vector<kit::DrawRecord> rects;
        for (const kit::DrawRecord& r : headless::DrawCalls())
            if (std::strcmp(r.op, "DrawRect") == 0) rects.push_back(r);
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_EQ(rects[0].color, 0x000000u);
        EXPECT_EQ(rects[0].blendParam, 255);
        EXPECT_EQ(rects[1].color, 0xFFFFFFu);
        EXPECT_EQ(rects[1].blendParam, row.whiteAlpha);
        EXPECT_EQ(std::make_pair(rects[1].x2, rects[1].y2), std::make_pair(800.0, 600.0));

        const std::vector<EndingLine> expected = LinesOf(row.windows);
        const std::vector<kit::DrawRecord> texts = TextDraws();
        ASSERT_EQ(texts.size(), expected.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            const EndingLine& line = expected[i];
            const kit::DrawRecord& drawn = texts[i];
            SCOPED_TRACE(line.text);
            EXPECT_EQ(drawn.text, line.text);
            EXPECT_EQ(drawn.blendParam, row.textAlpha);
            EXPECT_EQ(drawn.handle, fonts.Get(line.font));
            EXPECT_EQ(drawn.color, IsStory(line) ? 0xFFFFFFu : 0x000000u);
            EXPECT_EQ(drawn.edgeColor, IsStory(line) ? 0x000000u : 0xFFFFFFu);
            const int width = MeasureTextWidthWithFont(line.text, 1000, fonts.Get(line.font), 0);
            EXPECT_EQ(drawn.x, 400 - width / 2);
            EXPECT_EQ(drawn.y, 300 + line.yOffset);
        }
    }
}

// The music starts once, from the first update at frame 100 or later (a fast-forward that steps
// over 100 still gets it); the roll ends in the update after it reaches 15500, or after it passes
// it under fast-forward, and asks for the scene change (0, with the replay question) once.
TEST_F(MenuEndingTest, MusicFastForwardAndTheEnd) {
    struct Case {
        const char* name;
        int heldUpdates;  // the function action is held for the first n updates
        int musicUpdate;  // the update that asks for the music
        int musicCounter;
        int endUpdate;
    };
    const Case cases[] = {
        {"never held", 0, 101, 100, 15501},
        {"released at 96", 6, 11, 100, 15501 - 6 * 15},
        {"held throughout", 1 << 30, 8, 112, 969},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cMenuMgr requests;
        cMenuMgr* saved = g_pMenuMgr;
        g_pMenuMgr = &requests;
        cSoundSystem& sound = cSoundSystem::GetInstance();
        sound.currentMusic = 0;
        cInputSystem& input = cInputSystem::GetInstance();
        cMenu_Ending ending;
        int musicAt = 0, musicCounter = -1, endAt = 0, sceneChanges = 0;
        for (int update = 1; update <= 16000; ++update) {
            input.deviceHold[kActionFunction] = update <= c.heldUpdates ? 1 : 0;
            const int before = ending.counter;
            const SoundHandle playing = sound.currentMusic;
            ending.Update();
            if (sound.currentMusic == kEndingMusic && playing != kEndingMusic) {
                EXPECT_EQ(musicAt, 0) << "asked twice";
                musicAt = update;
                musicCounter = before;
                EXPECT_EQ(sound.musicPlayType, SoundPlayBackground);
                EXPECT_EQ(sound.followStage, 0);
                EXPECT_EQ(sound.musicPlaying, 1);
            }
            if (requests.GetRequests().sceneChange) {
                ++sceneChanges;
                if (endAt == 0) endAt = update;
                EXPECT_EQ(requests.GetRequests().sceneId, PlayMode::FullGame);
                EXPECT_EQ(requests.GetRequests().sceneFlag, 1);
                EXPECT_EQ(ending.counter, 0);
                EXPECT_EQ(sound.musicPlaying, 0);
                break;
            }
        }
        g_pMenuMgr = saved;
        input.deviceHold[kActionFunction] = 0;
        EXPECT_EQ(musicAt, c.musicUpdate);
        EXPECT_EQ(musicCounter, c.musicCounter);
        EXPECT_EQ(endAt, c.endUpdate);
        EXPECT_EQ(sceneChanges, 1);
    }
}

// On the stack: the end takes the roll away, stops the music and leaves only the replay question.
TEST_F(MenuEndingTest, TheEndLeavesOnlyTheReplayQuestion) {
    cMenu_Ending* ending = PushEnding();
    ending->counter = cMenu_Ending::kLastFrame - 1;
    ending->musicStarted = 1;
    cSoundSystem::GetInstance().PlayBgm(cMenu_Ending::kMusicTrack, 0, false, false);
    Frame();
    ASSERT_EQ(Top<cMenu_Ending>(), ending);
    EXPECT_EQ(ending->counter, cMenu_Ending::kLastFrame);
    Frame();
    ASSERT_EQ(Tasks().size(), 1u);
    EXPECT_NE(Top<cMenu_ReplaySaveAsk>(), nullptr);
    EXPECT_EQ(cSoundSystem::GetInstance().musicPlaying, 0);
    EXPECT_EQ(cMenuSystem::GetInstance().GetRequests().sceneChange, 0);
}

}  // namespace

// The five boss sections' scripts, as a table a row a section: the scene each sets at frame 0, the
// decoys of the openings, the boss made at its frame, the scenes that the function key hurries,
// the last spell closed with its extend and the stage clear asked for at its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "background/bg_cloud_heaven.h"
#include "bosses/boss1_script.h"
#include "bosses/boss2_script.h"
#include "bosses/boss_fixture.h"
#include "bosses/extra_script.h"
#include "bosses/final_script.h"
#include "enemies/script_observer.h"

namespace {

using namespace scriptobserver;

struct BossSection {
    const char* name;
    cStageSystem::Script observed;
    int section;
    int music;
    int baseColour;
    bool gift;
    bool inputLocked, disabled;  // at frame 0
    int bossFrame;               // of the script
    const char* bossKey;         // the first boss made
    int bossCount;
    // The last spell's extend and the stage clear: -1 none by the last frame; kByTheBoss: the
    // boss's own test follows them (its gate decides).
    int spellCloseFrame;
    int requestFrame;
    int lastFrame;  // played to
};

constexpr int kByTheBoss = -2;

void PrintTo(const BossSection& s, std::ostream* os) {
    *os << s.name;
}

const BossSection kSections[] = {
    {"Boss1", &ObservedScript<&cStageSystem::ScriptBoss1>, SectionBoss1, 4, 0x000000, true, false,
     false, 1140, "Boss_Belika", 1, kByTheBoss, kByTheBoss, 1141},
    {"Boss2", &ObservedScript<&cStageSystem::ScriptBoss2>, SectionBoss2, 8, 0x000000, true, true,
     false, 480, "Boss_PyrraCore", 1, kByTheBoss, kByTheBoss, 481},
    {"Boss3", &ObservedScript<&cStageSystem::ScriptBoss3>, SectionBoss3, 12, 0x000535, true, false,
     false, 2710, "Boss_Kerris", 1, kByTheBoss, kByTheBoss, 2711},
    {"Final", &ObservedScript<&cStageSystem::ScriptFinalBoss>, SectionFinal, 14, 0x2965AD, true,
     false, true, 2390, "Boss_Sarai", 1, kByTheBoss, kByTheBoss, 2391},
    {"Extra", &ObservedScript<&cStageSystem::ScriptExtra>, SectionExtra, 18, 0x000020, false, true,
     false, 620, "Boss_Zol", 1, -1, kByTheBoss, 621},
};

class BossSectionScriptTest : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        g_Placed.clear();
        g_Requests.clear();
        g_BeforeScript = nullptr;
        g_AfterScript = nullptr;
        cZako::SetAddObserver(&RecordPlacement);
    }
    void TearDown() override {
        cZako::SetAddObserver(nullptr);
        g_BeforeScript = nullptr;
        g_AfterScript = nullptr;
        headless::ResetInput();
        BossFixture::TearDown();
    }

    // A practice of the section with the script watched; the ship stays as the script leaves it.
    static void Begin(int section, cStageSystem::Script observed) {
        SeedRandom(5);
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(1);
        ASSERT_TRUE(game.Start(PlayMode::Practice, section, nullptr, nullptr));
        cStageSystem::GetInstance().script = observed;
    }

    // Game updates (the menus left out) until the script has seen lastFrame.
    static void RunScriptUntil(int lastFrame) {
        for (int guard = 0; StageFrame() <= lastFrame && guard < 40000; ++guard)
            cGameSystem::GetInstance().Update(false);
    }

    static int Count(const char* key) {
        int n = 0;
        for (const auto& obj : cZako::GetInstance().live)
            n += obj->image == cZako::GetInstance().FindImgData(key) ? 1 : 0;
        return n;
    }
};

class BossSectionTableTest : public BossSectionScriptTest,
                             public ::testing::WithParamInterface<BossSection> {};

TEST_P(BossSectionTableTest, TheScriptSetsItsSceneMakesItsBossAndEndsItsSection) {
    const BossSection& s = GetParam();
    Begin(s.section, s.observed);
    const StageRecord& record = *cScoreSystem::GetInstance().current;
    RunScriptUntil(0);
    const cSoundSystem& sound = cSoundSystem::GetInstance();
    EXPECT_EQ(sound.currentMusic, sound.music.at(static_cast<size_t>(s.music)).handle);
    EXPECT_EQ(sound.musicPlayType, SoundPlayBackground);
    EXPECT_EQ(cBackGround::GetInstance().baseColor, s.baseColour);
    const std::shared_ptr<cPlayerObj> ship = cPlayer::GetPlayerObj();
    EXPECT_DOUBLE_EQ(ship->x, 400.0);
    EXPECT_EQ(ship->inputLocked, s.inputLocked ? 1 : 0);
    EXPECT_EQ(ship->disabled, s.disabled ? 1 : 0);
    // The gift adds to the points already there: from none, fever 600 + 51 x 6.
    EXPECT_EQ(record.itemPoints, s.gift ? 510 : 0);
    if (s.gift) {
        EXPECT_EQ(cScoreSystem::GetInstance().feverMax, 906);
        EXPECT_EQ(cScoreSystem::GetInstance().feverTime, 906);
    }

    int extendsAt = -1;
    int extends = record.extends;
    g_AfterScript = [&](int f) {
        if (record.extends != extends) extendsAt = f;
        extends = record.extends;
    };
    if (s.bossKey != nullptr) {
        RunScriptUntil(s.bossFrame - 1);
        EXPECT_EQ(Count(s.bossKey), 0);
        // Made into the pending list, live from the end of the update.
        RunScriptUntil(s.bossFrame);
        EXPECT_EQ(Count(s.bossKey), s.bossCount);
    }
    RunScriptUntil(s.lastFrame);
    if (s.spellCloseFrame != kByTheBoss) EXPECT_EQ(extendsAt, s.spellCloseFrame);
    if (s.requestFrame == kByTheBoss) return;
    if (s.requestFrame < 0) {
        EXPECT_TRUE(g_Requests.empty());
    } else {
        ASSERT_EQ(g_Requests.size(), 1u);
        EXPECT_EQ(g_Requests[0].frame, s.requestFrame);
        EXPECT_EQ(g_Requests[0].section, s.section);
        EXPECT_EQ(g_Requests[0].flag, 1);
    }
}

std::string SectionName(const ::testing::TestParamInfo<BossSection>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Sections, BossSectionTableTest, ::testing::ValuesIn(kSections),
                         SectionName);

// The openings' decoys: Boss1's nineteen of type 112 in four groups (their rows drawn one by one,
// the k-th of a group living at least 90, 110, 132, 153, 175 frames), Boss3's forty-nine of type
// 311 from 65 to 1690.
TEST_F(BossSectionScriptTest, TheOpeningsPlaceTheirDecoys) {
    Begin(SectionBoss1, &ObservedScript<&cStageSystem::ScriptBoss1>);
    RunScriptUntil(1000);
    ASSERT_EQ(g_Placed.size(), 19u);
    const int groupFrames[] = {90, 265, 440, 615};
    const int lives[] = {90, 110, 132, 153, 175};
    for (size_t i = 0; i < g_Placed.size(); ++i) {
        const Placed& p = g_Placed[i];
        EXPECT_EQ(p.frame, groupFrames[std::min<size_t>(i / 5, 3)]);
        EXPECT_EQ(p.call.typeId, 112);
        EXPECT_EQ(p.key, "Zako_Dummy");
        EXPECT_EQ(p.call.minLife, lives[i % 5]);
    }
    EXPECT_EQ(g_Placed[18].call.pos.x, 200.0);
    EXPECT_EQ(g_Placed[18].call.pos.y, 500.0);

    g_Placed.clear();
    Begin(SectionBoss3, &ObservedScript<&cStageSystem::ScriptBoss3>);
    RunScriptUntil(2000);
    ASSERT_EQ(g_Placed.size(), 49u);
    EXPECT_EQ(g_Placed.front().frame, 65);
    EXPECT_EQ(g_Placed.back().frame, 1690);
    for (const Placed& p : g_Placed) {
        EXPECT_EQ(p.call.typeId, 311);
        EXPECT_DOUBLE_EQ(p.call.param, 5.0);
    }
}

// Boss2's clouds: at rest at 360; at 450 the near two turn red and race left, the far two go;
// the player is let go at 450 and held again from 13480.
TEST_F(BossSectionScriptTest, Boss2StopsRedsAndThinsItsClouds) {
    Begin(SectionBoss2, &ObservedScript<&cStageSystem::ScriptBoss2>);
    RunScriptUntil(360);
    for (cBGObj_CloudHeaven* cloud : g_Boss2Clouds) EXPECT_EQ(cloud->vx, 0.0);
    std::vector<uint8_t> aliveAt450;
    g_AfterScript = [&](int f) {
        if (f != 450) return;
        for (cBGObj_CloudHeaven* cloud : g_Boss2Clouds) aliveAt450.push_back(cloud->alive);
        EXPECT_EQ(g_Boss2Clouds[0]->colour, 0xE63232);
        EXPECT_NEAR(g_Boss2Clouds[1]->vx, -10.0, 1e-3);
        EXPECT_EQ(cPlayer::GetPlayerObj()->inputLocked, 0);
    };
    RunScriptUntil(450);
    EXPECT_EQ(aliveAt450, (std::vector<uint8_t>{1, 1, 0, 0}));
    RunScriptUntil(13480);
    EXPECT_EQ(cPlayer::GetPlayerObj()->inputLocked, 1);
}

// Boss3's silent opening: every update to 2000 drops its sounds; every update to 1860 raises the
// damage and erased counts by one, without a hit.
TEST_F(BossSectionScriptTest, Boss3CountsItsOpeningAndKeepsItSilent) {
    Begin(SectionBoss3, &ObservedScript<&cStageSystem::ScriptBoss3>);
    cPlayer::GetPlayerObj()->disabled = 1;
    std::vector<int> loud;
    g_BeforeScript = [](int) { cSoundSystem::GetInstance().muted = 0; };
    g_AfterScript = [&](int f) {
        if ((cSoundSystem::GetInstance().muted != 0) != (f <= 2000)) loud.push_back(f);
    };
    RunScriptUntil(1860);
    const StageRecord& record = *cScoreSystem::GetInstance().current;
    EXPECT_EQ(record.damage, 1861);
    EXPECT_EQ(record.erased, 1861);
    EXPECT_EQ(record.rate, 2 * 1861);
    RunScriptUntil(2100);
    EXPECT_TRUE(loud.empty()) << "first at " << loud.front();
    EXPECT_EQ(record.damage, 1861);
}

// The scenes the function key hurries, held on the devices: the rest of the displayed frame runs
// 12 game updates (6 in the Extra section) inside the window, one outside.
TEST_F(BossSectionScriptTest, TheFunctionKeyHurriesTheOpenings) {
    struct Case {
        int section;
        cStageSystem::Script observed;
        int inside, outside, updates;
    };
    const Case cases[] = {
        {SectionBoss3, &ObservedScript<&cStageSystem::ScriptBoss3>, 1890, 2700, 12},
        {SectionFinal, &ObservedScript<&cStageSystem::ScriptFinalBoss>, 2300, 2400, 12},
        {SectionExtra, &ObservedScript<&cStageSystem::ScriptExtra>, 580, 610, 6},
    };
    cGameSystem& game = cGameSystem::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << c.section);
        Begin(c.section, c.observed);
        for (int frame : {c.inside, c.outside}) {
            RunScriptUntil(frame - 1);
            headless::SetKeyHeld(cInputSystem::GetInstance().keyConf.keyCode[kActionFunction],
                                 true);
            cInputSystem::GetInstance().Poll();
            game.Update(false);
            EXPECT_EQ(StageFrame(), frame + (frame == c.inside ? c.updates : 1));
            headless::ReleaseAllKeys();
            cInputSystem::GetInstance().Poll();
        }
    }
}

}  // namespace

// The rules every boss follows, as one table over the boss classes (a row a class): damage into
// score, the damage picture, the hue counter, the typed reader, the failed gate and the death
// ring; and the shared steps that the classes call (the spray, the five route gates, the ring).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bosses/boss1_script.h"
#include "bosses/boss2_script.h"
#include "bosses/boss3_script.h"
#include "bosses/boss_fixture.h"
#include "bosses/boss_obj_01.h"
#include "bosses/boss_obj_02.h"
#include "bosses/boss_obj_03.h"
#include "bosses/boss_obj_ex.h"
#include "bosses/boss_obj_f.h"
#include "bosses/final_script.h"
#include "enemies/boss_state.h"
#include "game/bonus_award.h"
#include "objects/effect.h"
#include "objects/item.h"

namespace {

// A boss class as the table sees it.
struct BossClass {
    const char* name;
    int section;
    // A boss made by its adder and handed the stage frame it reads, resting in a phase that runs
    // nothing; live in the enemy manager.
    std::function<std::shared_ptr<cZakoObjBase>(const int* stageFrame)> make;
    std::function<void(cZakoObjBase&, int phase)> setPhase;
    std::function<int(const cZakoObjBase&)> readHue;
    int hueValues;
    // The phase that holds the section's gate (the first one, for a boss with two); 0 for a boss
    // without a gate.
    int gatePhase;
    uint8_t* clearRequested;  // the section's request-once flag
    // The phase and frame of the ring of ripples before the death, and its ripples.
    int ringPhase;
    int ringFrame;
    size_t ringRipples;
};

void PrintTo(const BossClass& c, std::ostream* os) {
    *os << c.name;
}

cBossObj_01& AsBoss01(cZakoObjBase& boss) {
    return static_cast<cBossObj_01&>(boss);
}

const BossClass kBoss01 = {
    "Boss01",
    SectionBoss1,
    [](const int* stageFrame) -> std::shared_ptr<cZakoObjBase> {
        std::shared_ptr<cBossObj_01> boss = cZako::AddBoss01({400.0, 200.0}, 0.0, 0.0);
        boss->AttachStage(stageFrame, nullptr);
        boss->phase = cBossObj_01::kPhaseCount + 1;
        return boss;
    },
    [](cZakoObjBase& boss, int phase) { AsBoss01(boss).phase = phase; },
    [](const cZakoObjBase& boss) { return static_cast<const cBossObj_01&>(boss).hue; },
    361,
    6,
    &g_Boss1ClearRequested,
    8,
    11635,
    18,
};

cBossObj_02& AsBoss02(cZakoObjBase& boss) {
    return static_cast<cBossObj_02&>(boss);
}

const BossClass kBoss02 = {
    "Boss02",
    SectionBoss2,
    [](const int* stageFrame) -> std::shared_ptr<cZakoObjBase> {
        std::shared_ptr<cBossObj_02> boss = cZako::AddBoss02();
        boss->AttachStage(stageFrame, nullptr);
        boss->phase = cBossObj_02::kPhaseCount + 1;
        return boss;
    },
    [](cZakoObjBase& boss, int phase) { AsBoss02(boss).phase = phase; },
    [](const cZakoObjBase& boss) { return static_cast<const cBossObj_02&>(boss).hue; },
    361,
    6,
    &g_Boss2ClearRequested,
    11,
    13415,
    18,
};

cBossObj_F& AsBossF(cZakoObjBase& boss) {
    return static_cast<cBossObj_F&>(boss);
}

const BossClass kBossF = {
    "BossF",
    SectionFinal,
    [](const int* stageFrame) -> std::shared_ptr<cZakoObjBase> {
        std::shared_ptr<cBossObj_F> boss = cZako::AddBossFinal(stageFrame);
        boss->phase = cBossObj_F::kPhaseCount + 1;
        return boss;
    },
    [](cZakoObjBase& boss, int phase) { AsBossF(boss).phase = phase; },
    [](const cZakoObjBase& boss) { return static_cast<const cBossObj_F&>(boss).hue; },
    180,
    6,
    &g_FinalClearRequested,
    16,
    22430,
    18,
};

cBossObj_Ex& AsBossEx(cZakoObjBase& boss) {
    return static_cast<cBossObj_Ex&>(boss);
}

// No gate; its ending's ring is the 61 ripples of phase 9.
const BossClass kBossEx = {
    "BossEx",
    SectionExtra,
    [](const int* stageFrame) -> std::shared_ptr<cZakoObjBase> {
        std::shared_ptr<cBossObj_Ex> boss = cZako::AddBossEx(stageFrame, nullptr);
        boss->phase = cBossObj_Ex::kPhaseCount + 1;
        boss->alpha = 255;  // its body is not drawn while clear
        return boss;
    },
    [](cZakoObjBase& boss, int phase) { AsBossEx(boss).phase = phase; },
    [](const cZakoObjBase& boss) { return static_cast<const cBossObj_Ex&>(boss).hue; },
    180,
    0,
    nullptr,
    9,
    15955,
    61,
};

cBossObj_03& AsBoss03(cZakoObjBase& boss) {
    return static_cast<cBossObj_03&>(boss);
}

// Sister 0, the one that judges the gate and leaves after a failed one.
const BossClass kBoss03 = {
    "Boss03",
    SectionBoss3,
    [](const int* stageFrame) -> std::shared_ptr<cZakoObjBase> {
        std::shared_ptr<cBossObj_03> boss = cZako::AddBoss03(0);
        g_Boss3StageFrame = stageFrame;
        boss->phase = cBossObj_03::kPhaseCount + 1;
        return boss;
    },
    [](cZakoObjBase& boss, int phase) { AsBoss03(boss).phase = phase; },
    [](const cZakoObjBase& boss) { return static_cast<const cBossObj_03&>(boss).hue; },
    180,
    5,
    &g_Boss3ClearRequested,
    9,
    14540,
    18,
};

class BossFrameTest : public BossFixture, public ::testing::WithParamInterface<BossClass> {
protected:
    void TearDown() override {
        g_Boss3StageFrame = nullptr;
        BossFixture::TearDown();
    }

    void SetUp() override {
        BossFixture::SetUp();
        StartSection(GetParam().section, 1);
        // The section's own objects stay out of the way: only the boss under test runs.
        cStageSystem::GetInstance().script = nullptr;
        cZako& zako = cZako::GetInstance();
        m_Boss = GetParam().make(&m_Frame);
        zako.Flush();
        cEffect::GetInstance().Clear();
        cItem::GetInstance().Clear();
    }

    // One update of the boss at the frame.
    void Step(int frame) {
        m_Frame = frame;
        m_Boss->Update();
    }

    int m_Frame = 0;
    std::shared_ptr<cZakoObjBase> m_Boss;
};

// Several hits in one frame are one difference of life: one damage step at the new rate, one
// hit sound; a frame without a hit changes nothing.
TEST_P(BossFrameTest, HitsOfOneFrameAreOneStepOfDamage) {
    cScoreSystem& score = cScoreSystem::GetInstance();
    cSoundSystem& sound = cSoundSystem::GetInstance();
    StageRecord& record = *score.current;
    record.erased = 500;
    score.UpdateRate();
    const int64_t scoreBefore = record.score;
    const int damageBefore = record.damage;
    for (int hit : {3, 5, 7}) {
        m_Boss->life -= hit;
        ++m_Boss->hits;
    }
    sound.effects.at(3).requested = 0;
    Step(100);
    EXPECT_EQ(record.damage, damageBefore + 15);
    EXPECT_EQ(record.rate, damageBefore + 15 + 500);
    EXPECT_EQ(record.score, scoreBefore + static_cast<int64_t>(record.rate) * 15 * 10);
    EXPECT_EQ(sound.effects.at(3).requested, 1);
    EXPECT_EQ(m_Boss->lastLife, m_Boss->life);
    EXPECT_TRUE(m_Boss->alive);

    sound.effects.at(3).requested = 0;
    const int64_t after = record.score;
    Step(101);
    EXPECT_EQ(record.score, after);
    EXPECT_EQ(sound.effects.at(3).requested, 0);

    // Life run out does not end a boss.
    m_Boss->life = -50;
    Step(102);
    EXPECT_TRUE(m_Boss->alive);
    EXPECT_EQ(cZako::GetInstance().live.size(), 1u);
}

// Under continuous hits the damage picture stands in for the body on frames 1, 4, 7, ... of the
// run; a single hit shows it for one frame.
TEST_P(BossFrameTest, TheDamagePictureShowsOnEveryThirdFrameOfAHitRun) {
    std::vector<int> shown;
    for (int i = 0; i < 9; ++i) {
        m_Boss->hits = 1;
        Step(100 + i);
        shown.push_back(m_Boss->flash);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 0, 1, 0, 0, 1, 0, 0}));
    for (int i = 0; i < 3; ++i) Step(200 + i);  // the timer runs down
    shown.clear();
    for (int i = 0; i < 3; ++i) {
        m_Boss->hits = i == 0 ? 1 : 0;
        Step(300 + i);
        shown.push_back(m_Boss->flash);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 0}));

    // Drawn: the body's last draw is the damage picture, additive, while the flash is on.
    const cImgData& image = *m_Boss->image;
    for (int flash : {1, 0}) {
        SCOPED_TRACE(flash);
        m_Boss->flash = static_cast<uint8_t>(flash);
        headless::ClearDrawCalls();
        m_Boss->Draw();
        const kit::DrawRecord* body = nullptr;
        for (const kit::DrawRecord& r : headless::DrawCalls())
            if (std::string(r.op) == "DrawImageRotated") body = &r;
        ASSERT_NE(body, nullptr);
        if (flash) {
            EXPECT_EQ(body->handle, image.damageHandles.at(0));
            EXPECT_EQ(body->blendMode, BlendAdd);
        } else {
            EXPECT_EQ(body->handle, image.handles.at(static_cast<size_t>(
                                        image.CellIndex(m_Boss->row, 0, m_Boss->frame))));
            EXPECT_EQ(body->blendMode, m_Boss->blendMode);
        }
    }
}

// The hue counter takes its class's number of values, then starts again.
TEST_P(BossFrameTest, TheHueCounterWraps) {
    const BossClass& c = GetParam();
    const int first = c.readHue(*m_Boss);
    std::set<int> seen;
    for (int i = 0; i < c.hueValues; ++i) {
        seen.insert(c.readHue(*m_Boss));
        Step(100 + i);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.hueValues);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(c.readHue(*m_Boss), first);
}

// The typed reader tells the phase and the frame while the boss lives, nothing once it is dead
// or gone.
TEST_P(BossFrameTest, TheReaderTellsNothingOnceTheBossHasGone) {
    const std::weak_ptr<cZakoObjBase> link = m_Boss;
    GetParam().setPhase(*m_Boss, 3);
    m_Frame = 1234;
    BossState state = ReadBoss(link);
    EXPECT_TRUE(state.present);
    EXPECT_EQ(state.phase, 3);
    EXPECT_EQ(state.stageFrame, 1234);
    m_Boss->alive = 0;
    EXPECT_FALSE(ReadBoss(link).present);
    m_Boss.reset();
    cZako::GetInstance().Clear();
    ASSERT_TRUE(link.expired());
    state = ReadBoss(link);
    EXPECT_FALSE(state.present);
    EXPECT_EQ(state.phase, 0);
    EXPECT_EQ(state.stageFrame, 0);
}

// After a failed gate the boss stays, not collidable, through the rest of the section; it asks
// for the stage clear once, with flag 0.
TEST_P(BossFrameTest, AfterAFailedGateTheBossStaysUncollidable) {
    const BossClass& c = GetParam();
    if (c.gatePhase == 0) GTEST_SKIP() << "no route gate";
    const RouteGate& gate = *FindRouteGate(c.section);
    *c.clearRequested = 0;
    c.setPhase(*m_Boss, c.gatePhase);
    cScoreSystem::GetInstance().spellOutcome.fill(2);
    cZako& zako = cZako::GetInstance();
    for (int f = gate.gateFrame; f <= gate.leaveFrame + 2000; ++f) {
        m_Frame = f;
        zako.UpdateAll();
        zako.Flush();
        ASSERT_EQ(m_Boss->collidable, 0) << "frame " << f;
        ASSERT_TRUE(m_Boss->alive) << "frame " << f;
        ASSERT_EQ(m_Boss->GetDistanceSq(*m_Boss), -1.0);
    }
    EXPECT_EQ(zako.live.size(), 1u);
    const cMenuSystem& menu = cMenuSystem::GetInstance();
    EXPECT_EQ(menu.stageClearPending, 1);
    EXPECT_EQ(menu.clearSection, c.section);
    EXPECT_EQ(menu.clearFlag, 0);
    EXPECT_EQ(*c.clearRequested, 1);
}

// The ring before the death: 18 white ripples for bosses 01 and 02, not 19.
TEST_P(BossFrameTest, TheDeathRingHasItsRipples) {
    const BossClass& c = GetParam();
    c.setPhase(*m_Boss, c.ringPhase);
    Step(c.ringFrame);
    std::vector<double> steps;
    for (const auto& obj : cEffect::GetInstance().pending) {
        if (const auto* ripple = dynamic_cast<const cEffectObj_Ripple*>(obj.get()))
            steps.push_back(ripple->scaleStep);
    }
    ASSERT_EQ(steps.size(), c.ringRipples);
    if (c.ringRipples == 18) {
        EXPECT_DOUBLE_EQ(steps.front(), 0.1);
        EXPECT_NEAR(steps.back(), 0.95, 1e-9);
    }
}

std::string ClassName(const ::testing::TestParamInfo<BossClass>& info) {
    return info.param.name;
}

// A boss class joins as a row.
INSTANTIATE_TEST_SUITE_P(Classes, BossFrameTest,
                         ::testing::Values(kBoss01, kBoss02, kBoss03, kBossF, kBossEx), ClassName);

// ---- the boss sections' stage clears ----

// A stage-clear request of a boss section: a boss's (made by itself in phase from frame from on,
// its gates failed) or its section script's (boss null).
struct ClearRequest {
    const char* what;
    int section;
    int level;
    const BossClass* boss;
    int phase;
    int from;
    int frame;  // of the request, as its maker sees it
    int clearSection;
    int flag;
};

const ClearRequest kClearRequests[] = {
    {"Boss01's gate", SectionBoss1, 1, &kBoss01, 6, 7950, 8100, SectionBoss1, 0},
    {"Boss02's gate", SectionBoss2, 1, &kBoss02, 6, 6360, 6480, SectionBoss2, 0},
    {"Boss03's gate", SectionBoss3, 1, &kBoss03, 5, 8971, 9150, SectionBoss3, 0},
    {"BossF's first gate", SectionFinal, 1, &kBossF, 6, 9080, 9380, SectionFinal, 0},
    {"BossF's second gate", SectionFinal, 1, &kBossF, 12, 15760, 16100, SectionFinal, 0},
    {"BossEx's end", SectionExtra, 3, &kBossEx, 10, 16200, 16250, 9, 1},
    {"Boss1's script", SectionBoss1, 1, nullptr, 0, 11900, 11920, SectionBoss1, 1},
    {"Boss2's script", SectionBoss2, 1, nullptr, 0, 13780, 13800, SectionBoss2, 1},
    {"Boss3's script", SectionBoss3, 1, nullptr, 0, 14940, 14960, SectionBoss3, 1},
    {"Final's script", SectionFinal, 1, nullptr, 0, 23580, 23600, SectionFinal, 1},
};

using BossClearTest = BossFixture;

// A boss section ends on its frame: an award queued in the frame before (a banner that shows for
// 101 frames) holds neither a failed gate's request at the leave frame, nor the extra boss's, nor
// a script's. Only the stage sections' route ends wait for the awards.
TEST_F(BossClearTest, AnAwardStillShowingHoldsNoBossSectionsRequest) {
    for (const ClearRequest& r : kClearRequests) {
        SCOPED_TRACE(r.what);
        StartSection(r.section, r.level);
        m_Requests.clear();
        ForceGates(0);
        RunUntil(1);  // the script's opening
        // On to the frame from, as its maker sees it; the bosses see the frame after the one
        // their script saw in the same update.
        cStageSystem& stage = cStageSystem::GetInstance();
        const int lag = r.boss != nullptr ? 0 : 1;
        stage.frame.Set(r.from - 1 + lag);
        if (r.boss != nullptr) {
            // The section's own boss is not made yet: the one under test stands in for it.
            r.boss->setPhase(*r.boss->make(&stage.frame.count), r.phase);
            cZako::GetInstance().Flush();
        }
        const int seen = r.frame + lag;
        cGameBonus& bonus = cGameBonus::GetInstance();
        RunUntil(seen - 1);
        bonus.awards.push_back({4, 1000});
        RunUntil(seen);
        EXPECT_TRUE(bonus.HasPendingAwards());
        RunUntil(seen + 150);
        ASSERT_EQ(m_Requests.size(), 1u);
        EXPECT_EQ(m_Requests[0].frame, seen);
        EXPECT_EQ(m_Requests[0].section, r.clearSection);
        EXPECT_EQ(m_Requests[0].flag, r.flag);
    }
}

// ---- the shared steps ----

using BossStepsTest = BossFixture;

// The spray draws each item's speed before its angle: 1 to 4, and above -120 up to -60 degrees.
TEST_F(BossStepsTest, TheSprayDrawsSpeedThenAngleForEachItem) {
    SeedRandom(31);
    SprayKinMomo(25, 300.0, 200.0);
    const auto& items = cItem::GetInstance().pending;
    ASSERT_EQ(items.size(), 25u);
    SeedRandom(31);
    for (const auto& item : items) {
        const double speed = (GetRandomInt(3000) + 1000) / 1000.0;
        const double angle = (GetRandomInt(-60000) - 60000) / 1000.0;
        EXPECT_DOUBLE_EQ(item->speed, speed);
        EXPECT_DOUBLE_EQ(item->angle, angle);
        EXPECT_GT(angle, -120.0);
        EXPECT_LE(angle, -60.0);
        EXPECT_DOUBLE_EQ(item->x, 300.0);
    }
}

// Every gate of the table: passed with its spells captured and no credit; failed by one spell
// missed; failed too with every spell captured but a credit used earlier (in the section, or for
// the final boss anywhere in the game). A failed gate plays the short music once from its frame,
// holds the player, ends fever; at the leave frame the boss heads up and asks once for the stage
// clear with flag 0.
TEST_F(BossStepsTest, EveryRouteGateDecidesByItsSpellsAndCredits) {
    ASSERT_EQ(GetRouteGates().size(), 5u);
    for (const RouteGate& gate : GetRouteGates()) {
        struct Case {
            const char* what;
            bool allCaptured;
            bool creditHere;
            bool creditEarlier;
            bool passes;
        };
        const Case cases[] = {
            {"captured", true, false, false, true},
            {"one spell failed", false, false, false, false},
            {"a credit in the section", true, true, false, false},
            {"a credit in an earlier section", true, false, true, gate.section != SectionFinal},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "section " << gate.section << " gate "
                                            << gate.gateFrame << ": " << c.what);
            StartSection(gate.section, 1);
            cScoreSystem& score = cScoreSystem::GetInstance();
            score.spellOutcome.fill(0);
            for (int s = gate.firstSpell; s <= gate.lastSpell; ++s)
                score.spellOutcome.at(static_cast<size_t>(s)) = 1;
            if (!c.allCaptured) score.spellOutcome.at(static_cast<size_t>(gate.lastSpell)) = 2;
            if (c.creditHere) score.current->creditsUsed = 1;
            if (c.creditEarlier) score.records.at(1).creditsUsed = 1;
            score.feverOn = 1;
            auto boss = std::make_shared<cZakoObjBase>();
            boss->collidable = 1;
            EXPECT_EQ(CrossRouteGate(*boss, gate), c.passes);
            const cSoundSystem& sound = cSoundSystem::GetInstance();
            const bool failMusic =
                sound.currentMusic == sound.music.at(static_cast<size_t>(gate.failMusic)).handle;
            EXPECT_EQ(failMusic, !c.passes);
            EXPECT_EQ(boss->collidable, c.passes ? 1 : 0);
            EXPECT_EQ(cPlayer::GetPlayerObj()->inputLocked, c.passes ? 0 : 1);
            EXPECT_EQ(score.feverOn, c.passes ? 1 : 0);
            if (c.passes) continue;
            EXPECT_EQ(sound.musicPlayType, SoundPlayBackground);
            EXPECT_EQ(sound.followStage, 1);

            uint8_t requested = 0;
            cMenuSystem& menu = cMenuSystem::GetInstance();
            for (int f = gate.gateFrame + 1; f < gate.leaveFrame; ++f)
                LeaveAfterFailedGate(boss.get(), gate, f, requested);
            EXPECT_EQ(boss->vy, 0.0);
            EXPECT_EQ(menu.stageClearPending, 0);
            LeaveAfterFailedGate(boss.get(), gate, gate.leaveFrame, requested);
            EXPECT_NEAR(boss->vy, -2.0, 1e-6);
            EXPECT_NEAR(boss->vx, 0.0, 1e-3);
            EXPECT_EQ(menu.stageClearPending, 1);
            EXPECT_EQ(menu.clearSection, gate.section);
            EXPECT_EQ(menu.clearFlag, 0);
            menu.stageClearPending = 0;
            LeaveAfterFailedGate(boss.get(), gate, gate.leaveFrame + 1, requested);
            EXPECT_EQ(menu.stageClearPending, 0);  // once
            // A sister that does not lead leaves nothing to move.
            LeaveAfterFailedGate(nullptr, gate, gate.leaveFrame, requested);
        }
    }
    EXPECT_EQ(FindRouteGate(SectionFinal, 1)->gateFrame, 15760);
    EXPECT_EQ(FindRouteGate(SectionFinal, 2), nullptr);
    EXPECT_EQ(FindRouteGate(SectionSession1), nullptr);
}

// The death ring alone; and a run whose step adds nothing makes no rings rather than never ending.
TEST_F(BossStepsTest, TheDeathRingAndItsRunOfRipples) {
    AddDeathRing(400.0, 300.0);
    EXPECT_EQ(cEffect::GetInstance().pending.size(), 18u);
    cEffect::GetInstance().Clear();
    AddRippleRun(-3, 0xFFFFFF, 0.0, 0.0, 0.1, 0.0, 1.0);
    AddRippleRun(-3, 0xFFFFFF, 0.0, 0.0, 0.1, -0.05, 1.0);
    EXPECT_TRUE(cEffect::GetInstance().pending.empty());
}

}  // namespace

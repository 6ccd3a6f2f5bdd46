// The final boss through its whole section on Easy, Normal and Lunatic: its sixteen phases and
// eight spells on the stage frame, the extends, the player held and moved, the dusk and the night,
// the view opened by the ending and its events; and, with the boss by itself, the showers that end
// its spells and gates, both gates failed by a credit used earlier, the counter-fire arithmetic,
// the corridor and the beams of the last spell on each level.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "background/bg_cloud_escape.h"
#include "bosses/boss_fixture.h"
#include "bosses/boss_obj_f.h"
#include "bosses/final_script.h"
#include "bosses/zako_obj_f.h"
#include "core/draw_layers.h"
#include "core/screen_geometry.h"
#include "enemies/boss_state.h"
#include "events/event_boss_end.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/laser_beam.h"

namespace {

// The frames at whose update the phase index rises, through both gates.
constexpr int kPhaseEnds[] = {4509,  5210,  6269,  7590,  9079,  9080,  11270, 11979,
                              13030, 14350, 15755, 15760, 17860, 18910, 21715};

int ExpectedPhase(int f) {
    if (f >= 23500) return 0;  // removed
    for (int i = 0; i < 15; ++i)
        if (f < kPhaseEnds[i]) return i + 1;
    return 16;
}

// The spell running after the update that saw frame f, or -1.
int ExpectedSpell(int f) {
    static constexpr int kSpells[8][2] = {{4510, 5210},   {6270, 7590},   {7680, 9079},
                                          {11275, 11979}, {13035, 14350}, {14435, 15755},
                                          {15840, 17860}, {18920, 21715}};
    for (int i = 0; i < 8; ++i)
        if (f >= kSpells[i][0] && f < kSpells[i][1]) return i;
    return -1;
}

int Rgb(int r, int g, int b) {
    return r << 16 | g << 8 | b;
}

class BossFTest : public BossFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BossFTest, ThroughBothGatesTheFightRunsToItsFarewell) {
    StartSection(SectionFinal, GetParam());
    ForceGates(1);
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const cScoreSystem& score = cScoreSystem::GetInstance();
    std::weak_ptr<cZakoObjBase> boss;
    std::vector<int> wrongPhase, wrongSpell, loosePlayer;
    std::map<int, int> extendsAt, sky;
    int lastExtends = score.current->extends;
    const int extendsBefore = lastExtends;
    int endEventAt = 0;
    std::map<int, int> playRight;
    RunUntil(23700, [&](int f) {
        // Made by the script at 2390, live from the end of that update.
        if (f <= 2391 && boss.expired()) boss = FindBoss<cBossObj_F>();
        if (f < 2391) return;
        const BossState state = ReadBoss(boss);
        if ((state.present ? state.phase : 0) != ExpectedPhase(f)) wrongPhase.push_back(f);
        const int spell = score.spellActive ? score.spellIndex : -1;
        if (spell != ExpectedSpell(f)) wrongSpell.push_back(f);
        if (score.current->extends != lastExtends) extendsAt[f] = score.current->extends;
        lastExtends = score.current->extends;
        sky[f] = g_FinalCloudEscape->colour;
        // The script frees the ship at 2400; it stays out of play, so that it is never hit.
        const auto player = cPlayer::GetPlayerObj();
        player->disabled = 1;
        if (f >= 7830 && f <= 9079 && (player->x != 400.0 || player->y != 450.0))
            loosePlayer.push_back(f);
        if (f == 21900) {
            EXPECT_NEAR(player->x, 400.0, 1e-9);
            EXPECT_NEAR(player->y, 500.0, 1e-9);
        }
        if (f == 23000) EXPECT_NEAR(player->y, 900.0, 1e-9);
        for (const auto& e : cGameEvent::GetInstance().events)
            if (dynamic_cast<const cEventBossEnd*>(e.get()) != nullptr && endEventAt == 0)
                endEventAt = f;
        playRight[f] = g.GetPlayRight();
    });
    ASSERT_TRUE(wrongPhase.empty()) << "first wrong phase after frame " << wrongPhase.front();
    ASSERT_TRUE(wrongSpell.empty()) << "first wrong spell after frame " << wrongSpell.front();
    EXPECT_TRUE(loosePlayer.empty()) << "the player moved at " << loosePlayer.front();
    // One extend as each spell ends, none after the last.
    std::map<int, int> extendsExpected;
    int n = extendsBefore;
    for (int f : {5210, 7590, 9079, 11979, 14350, 15755, 17860}) extendsExpected[f] = ++n;
    EXPECT_EQ(extendsAt, extendsExpected);
    // Day to dusk over 9780..9879, dusk to night over 18200..18899.
    EXPECT_EQ(sky.at(9779), 0x2965AD);
    EXPECT_EQ(sky.at(9780), Rgb(41, 101, 173));
    EXPECT_EQ(sky.at(9829), Rgb(41 + 139 * 49 / 99, 100, static_cast<int>(173 - 173 * 49 / 99.0)));
    EXPECT_EQ(sky.at(9879), Rgb(180, 100, 0));
    EXPECT_EQ(sky.at(18199), Rgb(180, 100, 0));
    EXPECT_EQ(sky.at(18899), Rgb(0, 20, 80));
    // The ending opens the view at 22430, appends its event at 23230 and is gone at 23500; the
    // script then asks for the stage clear of the full route.
    EXPECT_EQ(playRight.at(22429), 625);
    EXPECT_EQ(playRight.at(22430), 800);
    EXPECT_EQ(g_ClipToPlayArea, 0);
    EXPECT_EQ(score.fieldHudShown, 0);
    EXPECT_EQ(score.sidePanelsShown, 0);
    EXPECT_EQ(endEventAt, 23230);
    EXPECT_TRUE(boss.expired());
    ASSERT_EQ(m_Requests.size(), 1u);
    EXPECT_EQ(m_Requests.front().section, SectionFinal);
    EXPECT_EQ(m_Requests.front().flag, 1);
    EXPECT_EQ(m_Requests.front().frame, 23601);  // the script's 23600
    // A reset gives the next game its play area and clipping back.
    cGameSystem::GetInstance().Reset();
    EXPECT_EQ(g.GetPlayLeft(), 175);
    EXPECT_EQ(g.GetPlayRight(), 625);
    EXPECT_EQ(g_ClipToPlayArea, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, BossFTest, ::testing::Values(0, 1, 2));

// ---- the boss by itself ----

class BossFAloneTest : public BossFixture {
protected:
    void Make(int level) {
        StartSection(SectionFinal, level);
        cStageSystem::GetInstance().script = nullptr;
        m_Boss = cZako::AddBossFinal(&m_Frame);
        cZako::GetInstance().Flush();
        ClearShots();
    }
    void ClearShots() {
        cBullet::GetInstance().Clear();
        cLaser::GetInstance().Clear();
        cEffect::GetInstance().Clear();
        cItem::GetInstance().Clear();
    }
    void Step(int frame) {
        m_Frame = frame;
        m_Boss->Update();
    }
    template <class Kind, class Manager>
    static size_t CountPending(const Manager& manager) {
        size_t n = 0;
        for (const auto& obj : manager.pending)
            if (dynamic_cast<const Kind*>(obj.get()) != nullptr) ++n;
        return n;
    }

    int m_Frame = 0;
    std::shared_ptr<cBossObj_F> m_Boss;
};

// Each spell's end and each gate passed, alone: 25 KinMomo after spells 0, 1, 3 and 4 and at the
// first gate, 24 at the second, none after spells 2, 5, 6 and 7; an extend after every spell but
// the last; the next phase from the next frame.
TEST_F(BossFAloneTest, SpellEndsAndGatesGiveTheirShowersAndExtends) {
    struct Case {
        int phase, frame;
        size_t items;
        int extends;
    };
    const Case cases[] = {
        {2, 5210, 25, 1},  {4, 7590, 25, 1},   {5, 9079, 0, 1},   {6, 9080, 25, 0},
        {8, 11979, 25, 1}, {10, 14350, 25, 1}, {11, 15755, 0, 1}, {12, 15760, 24, 0},
        {13, 17860, 0, 1}, {15, 21715, 0, 0},
    };
    Make(1);
    cScoreSystem& score = cScoreSystem::GetInstance();
    score.spellOutcome.fill(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        ClearShots();
        m_Boss->phase = c.phase;
        const int extends = score.current->extends;
        Step(c.frame);
        EXPECT_EQ(m_Boss->phase, c.phase + 1);
        EXPECT_EQ(cItem::GetInstance().pending.size(), c.items);
        EXPECT_EQ(score.current->extends, extends + c.extends);
        EXPECT_EQ(score.spellActive, 0);
    }
}

// Every spell captured, yet one credit used in an earlier section fails each gate: the short
// music from the gate frame, the boss uncollidable and still at its phase, then up and away at
// the leave frame with the short route's request.
TEST_F(BossFAloneTest, ACreditUsedEarlierFailsEitherGate) {
    struct Case {
        int phase, gate, leave, music;
    };
    for (const Case& c : {Case{6, 9080, 9380, 15}, Case{12, 15760, 16100, 16}}) {
        SCOPED_TRACE(c.gate);
        Make(2);
        g_FinalClearRequested = 0;
        cScoreSystem& score = cScoreSystem::GetInstance();
        score.spellOutcome.fill(1);
        score.records.at(SectionBoss2).creditsUsed = 1;
        m_Boss->phase = c.phase;
        for (int f = c.gate; f < c.leave; ++f) Step(f);
        EXPECT_EQ(m_Boss->phase, c.phase);
        EXPECT_EQ(m_Boss->collidable, 0);
        EXPECT_TRUE(cItem::GetInstance().pending.empty());
        const cSoundSystem& sound = cSoundSystem::GetInstance();
        EXPECT_EQ(sound.currentMusic, sound.music.at(static_cast<size_t>(c.music)).handle);
        EXPECT_EQ(cMenuSystem::GetInstance().stageClearPending, 0);
        Step(c.leave);
        EXPECT_NEAR(m_Boss->vy, -2.0, 1e-6);
        const cMenuSystem& menu = cMenuSystem::GetInstance();
        EXPECT_EQ(menu.stageClearPending, 1);
        EXPECT_EQ(menu.clearSection, SectionFinal);
        EXPECT_EQ(menu.clearFlag, 0);
    }
}

// Spell 4 answers each frame's damage: the counters rise by level + 3 (fall by 3 without damage),
// bullet pairs leave the bullet store by the level's step, homing lasers the laser store (never
// on Easy), and every 1000 points of damage (the first after 500) raise the level.
TEST_F(BossFAloneTest, CounterFireAnswersDamageByLevel) {
    struct Case {
        const char* what;
        int level;  // difficulty
        int counterLevel;
        double store;  // the bullet store before the hit
        int laserStore;
        int damage;
        int counterDamage;
        int counters;  // change of each counter
        size_t bullets;
        size_t lasers;
        int levelAfter;
    };
    const Case cases[] = {
        {"no damage", 1, 0, 100, 0, 0, 0, -3, 0, 0, 0},
        {"Normal, first hit: the store of 100 bursts", 1, 0, 100, 0, 5, 0, 3, 20, 0, 0},
        {"Normal, level 0: a laser per 140", 1, 0, 0, 130, 15, 0, 3, 2, 1, 0},
        {"Easy: no laser however much", 0, 0, 0, 130, 400, 0, 3, 40, 0, 0},
        {"Lunatic, level 5: a pair per 0.25", 2, 5, 0, 0, 2, 0, 8, 16, 0, 5},
        {"Lunatic, level 9: steps of level 5", 2, 9, 0, 0, 1, 0, 12, 8, 0, 9},
        {"the first level after 500", 1, 0, 0, 0, 500, 0, 3, 100, 3, 1},
        {"the next after 1000 more", 1, 1, 0, 0, 999, -500, 4, 248, 8, 1},
        {"and at 1000", 1, 1, 0, 0, 1000, -500, 4, 250, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.level);
        m_Boss->phase = 10;
        m_Boss->counterLevel = c.counterLevel;
        m_Boss->counterDamage = c.counterDamage;
        m_Boss->param = c.store;
        m_Boss->variant = c.laserStore;
        m_Boss->life -= c.damage;
        StageRecord& record = *cScoreSystem::GetInstance().current;
        record.damage = 1000;
        record.erased = 1000;
        Step(13500);
        // The boss's own damage step scores the hit after its phase.
        EXPECT_EQ(record.damage, 1000 + c.counters + c.damage);
        EXPECT_EQ(record.erased, 1000 + c.counters);
        EXPECT_EQ(cBullet::GetInstance().pending.size(), c.bullets);
        EXPECT_EQ(cLaser::GetInstance().pending.size(), c.lasers);
        EXPECT_EQ(m_Boss->counterLevel, c.levelAfter);
    }
}

// Spell 5: the boss sways on a sine that quickens by 0.1 degree a frame every 60 frames, and the
// corridor narrows on each side by the level's step.
TEST_F(BossFAloneTest, TheCorridorNarrowsWhileTheSwayQuickens) {
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        Make(level);
        m_Boss->phase = 11;
        for (int f = 14435; f <= 14650; ++f) Step(f);
        const double step[] = {2.5, 3.0, 3.5};
        EXPECT_DOUBLE_EQ(m_Boss->corridorGap, 150.0 - 3 * step[level]);  // 14530, 14590, 14650
        EXPECT_NEAR(m_Boss->speed, 1.3, 1e-12);
        // The step rises right after each 60th frame's sway: one step of 1.0, then 60 of 1.1 and
        // 60 of 1.2; the last frame's x took the angle before its own step.
        EXPECT_NEAR(m_Boss->param, 1.0 + 60 * 1.1 + 60 * 1.2, 1e-9);
        const double a = 1.0 + 60 * 1.1 + 59 * 1.2;
        EXPECT_NEAR(m_Boss->x, 400.0 + 150.0 * std::sin(a * 0.01745277777777778), 1e-9);
    }
}

// The last spell's beams by level: two on Easy (150 frames apart), three on Normal (100 apart),
// four on Lunatic (75 apart); each piece count per frame is ceil(spread / 10), and the second
// cycle fires one more a frame on Easy.
TEST_F(BossFAloneTest, TheLastSpellFiresItsBeamsByLevel) {
    struct Case {
        int level;
        std::map<int, size_t> pieces;  // pieces made at the frame
    };
    const Case cases[] = {
        {0, {{19119, 0}, {19120, 2}, {19269, 2}, {19270, 4}, {19420, 5}}},
        {1, {{19119, 0}, {19120, 2}, {19219, 2}, {19220, 4}, {19320, 6}}},
        {2, {{19119, 0}, {19120, 1}, {19195, 2}, {19270, 3}, {19345, 3}, {19420, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Make(c.level);
        m_Boss->phase = 15;
        std::map<int, size_t> seen;
        for (int f = 18911; f <= 19420; ++f) {
            cLaser::GetInstance().Clear();
            Step(f);
            if (c.pieces.count(f) != 0) seen[f] = CountPending<cLaserObj_A>(cLaser::GetInstance());
        }
        EXPECT_EQ(seen, c.pieces);
    }
}

// Outside Easy, Normal and Lunatic every step and period of the fight is 0: nothing loops for
// ever or divides by zero. Spell 4 takes damage without firing, spell 1 lays no rows, spell 6's
// stepped formations and the last spell's beams make nothing.
TEST_F(BossFAloneTest, StepsOfZeroOutsideTheThreeLevelsEndEveryLoop) {
    Make(1);
    g_Difficulty = 3;
    struct Window {
        int phase, from, to;
    };
    for (const Window& w : {Window{4, 6270, 7590}, Window{10, 13300, 13400},
                            Window{13, 17360, 17560}, Window{15, 19050, 19400}}) {
        SCOPED_TRACE(w.phase);
        m_Boss->phase = w.phase;
        for (int f = w.from; f <= w.to; ++f) {
            m_Boss->life -= 50;  // spell 4's stores fill
            Step(f);
            m_Boss->phase = w.phase;
        }
    }
    EXPECT_TRUE(cBullet::GetInstance().pending.empty());
    EXPECT_TRUE(cLaser::GetInstance().pending.empty());
    size_t stones = 0;
    for (const auto& obj : cZako::GetInstance().pending)
        stones += dynamic_cast<const cZakoObjFinal_07_02*>(obj.get()) != nullptr ? 1 : 0;
    EXPECT_EQ(stones, 0u);
    g_Difficulty = 1;
}

// Spell 6's familiars by level (Easy / Normal / Lunatic): 24 satellites, 2 / 3 / 5 roaming stones,
// and the strike formations from 17130 on, with or without aim as each formation has it.
TEST_F(BossFAloneTest, SpellSixMakesItsFormationsByLevel) {
    struct Formation {
        int from, to;  // stage frames, both included
        bool strike;
        int aimed;  // strike stones: 1 aimed, 0 not; -1 roaming or satellites
        int counts[3];
    };
    const Formation formations[] = {
        {15985, 16015, false, -1, {24, 24, 24}}, {16016, 17129, false, -1, {2, 3, 5}},
        {17130, 17130, true, 0, {4, 6, 12}},     {17190, 17190, true, 0, {3, 5, 9}},
        {17250, 17250, true, 0, {4, 8, 12}},     {17310, 17310, true, 1, {3, 5, 9}},
        {17370, 17370, true, 1, {6, 8, 12}},     {17430, 17489, true, 0, {16, 20, 20}},
        {17490, 17564, true, 0, {20, 28, 28}},   {17565, 17860, true, 0, {87, 87, 87}},
    };
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        Make(level);
        m_Boss->phase = 13;
        cZako& zako = cZako::GetInstance();
        std::map<int, int> made;  // first frame of a formation: familiars of its kind made
        for (int f = 15761; f <= 17860; ++f) {
            zako.pending.clear();
            Step(f);
            for (const auto& obj : zako.pending) {
                const auto* stone = dynamic_cast<const cZakoObjFinal_07_02*>(obj.get());
                const bool satellite =
                    dynamic_cast<const cZakoObjFinal_07_01*>(obj.get()) != nullptr;
                for (const Formation& form : formations) {
                    if (f < form.from || f > form.to) continue;
                    const bool strike =
                        stone != nullptr && stone->mode == cZakoObjFinal_07_02::kStrike;
                    const bool matches = form.strike ? strike && stone->aim == form.aimed
                                                     : satellite || (stone != nullptr && !strike);
                    if (matches) ++made[form.from];
                }
            }
        }
        for (const Formation& form : formations)
            EXPECT_EQ(made[form.from], form.counts[level]) << "from " << form.from;
        // Restored to full size and colour as the spell ends; not collidable until 17890.
        EXPECT_EQ(m_Boss->scale, 1.0);
        EXPECT_EQ(m_Boss->circleBrightness, 255);
        EXPECT_EQ(m_Boss->collidable, 0);
        EXPECT_EQ(m_Boss->phase, 14);
    }
}

}  // namespace

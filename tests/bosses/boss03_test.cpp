// The three sisters through their section on Easy, Normal and Lunatic: the phases changing on one
// frame for all three, which sister plays each spell, the counters, the erase flags and the
// sprays, the sky's pulse and speeds, the opening orbit, the escorts, spell 4's orbits and beams,
// the deaths and the endings; the gate's way out when it fails; the beams' rules, the rain's speed
// switch once Tamsin has gone, and the periods of a level the section is never played on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "background/bg_cloud_circle.h"
#include "bosses/boss3_script.h"
#include "bosses/boss_fixture.h"
#include "bosses/boss_obj_03.h"
#include "core/game_math.h"
#include "events/event_boss_end.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/laser_trail.h"
#include "objects/obj_extra.h"

namespace {

constexpr int kFirstUpdate = 2712;  // made when the script sees 2710, live from that update's end

// The phase index after the update that saw frame f, on a route through the gate.
int ExpectedPhase(int f) {
    static constexpr int kEnds[] = {4690, 6235, 7605, 8970, 8971, 11245, 12490, 13850, 14540};
    for (int i = 0; i < 9; ++i)
        if (f < kEnds[i]) return i + 1;
    return 10;
}

// The spell running after the update that saw f, or -1; spell 4 is closed by the script in the
// update after the sisters' 14810.
int ExpectedSpell(int f) {
    static constexpr int kSpells[][2] = {
        {4680, 6150}, {6235, 7520}, {7605, 8968}, {11110, 12400}, {12490, 14811}};
    for (int s = 0; s < 5; ++s)
        if (f >= kSpells[s][0] && f < kSpells[s][1]) return s;
    return -1;
}

// The sky pulses while a sister's spell runs; Kerris switches it off as spell 4's orbit breaks.
bool ExpectedPulse(int f) {
    const int spell = ExpectedSpell(f);
    return spell >= 0 && f < 13850;
}

// The section's damage count in the update that saw f, by the phase that ran in it: Kerris 1 in
// the opening, the soloist 3, each sister 1 in spells 3 and 4.
int ExpectedCount(int f) {
    static constexpr int kByPhase[] = {0, 1, 3, 3, 3, 0, 0, 3, 3, 0, 0};
    return kByPhase[ExpectedPhase(f - 1)];
}

struct Spray {
    int sister;
    int items;
    bool operator==(const Spray&) const = default;
};

class Boss3Test : public BossFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        s_Escorts.clear();
        cZako::SetAddObserver(&NoteEscort);
    }
    void TearDown() override {
        cZako::SetAddObserver(nullptr);
        BossFixture::TearDown();
    }

    std::array<std::shared_ptr<cBossObj_03>, 3> FindSisters() {
        std::array<std::shared_ptr<cBossObj_03>, 3> sisters;
        for (const auto& obj : cZako::GetInstance().live) {
            if (auto s = std::dynamic_pointer_cast<cBossObj_03>(obj)) sisters.at(s->sister) = s;
        }
        return sisters;
    }

    // The script lets the ship back into play as the sisters come; it stays out here, so that no
    // miss takes its share of the counters.
    static void KeepShipOut() { cPlayer::GetPlayerObj()->disabled = 1; }

    static void NoteEscort(const ZakoAddCall& call) {
        if (call.typeId == 311 && !call.bySetup && cStageSystem::GetInstance().frame.Get() > 8000)
            s_Escorts.emplace_back(cStageSystem::GetInstance().frame.Get(), call);
    }

    static inline std::vector<std::pair<int, ZakoAddCall>> s_Escorts;
};

TEST_P(Boss3Test, ThroughTheGateTheSistersPlayTheirFightInStep) {
    StartSection(SectionBoss3, GetParam());
    ForceGates(1);
    RunUntil(kFirstUpdate - 1);
    std::array<std::shared_ptr<cBossObj_03>, 3> sisters = FindSisters();
    for (const auto& s : sisters) ASSERT_NE(s, nullptr);
    std::array<std::weak_ptr<cBossObj_03>, 3> links;
    for (int i = 0; i < 3; ++i) {
        links[i] = sisters[i];
        EXPECT_EQ(sisters[i]->next.lock(), sisters[(i + 1) % 3]);
        EXPECT_EQ(sisters[i]->hue, 60 * i);
    }
    sisters = {};

    cScoreSystem& score = cScoreSystem::GetInstance();
    std::vector<int> wrongPhase, wrongSpell, wrongPulse, wrongCount, wrongOrbit;
    std::array<double, 3> orbitParam{};
    std::map<int, Spray> sprays;
    std::map<int, std::pair<int, int>> erase;  // bullets, lasers after the update
    std::map<int, int> endings;
    std::map<int, std::array<double, 3>> radius;  // phase 8: distance from the orbit's centre
    std::map<int, std::array<int, 3>> collidable;
    std::map<int, int> extendsAt;
    std::map<int, std::set<int>> beamRows;  // by the rows of the sisters laying them
    // The sky's scroll and turn, where they change.
    using Speeds = std::pair<double, double>;
    Speeds sky = {g_pCloudCircle->scrollSpeed, g_pCloudCircle->turnSpeed};
    EXPECT_EQ(sky, Speeds(1.0, -0.1));
    std::map<int, Speeds> skyAt;
    int lastDamage = score.current->damage;
    int lastExtends = score.current->extends;
    RunUntil(15000, [&](int f) {
        KeepShipOut();
        const int spell = score.spellActive ? score.spellIndex : -1;
        if (spell != ExpectedSpell(f)) wrongSpell.push_back(f);
        if (f <= 14540 && g_pCloudCircle->pulseOn != ExpectedPulse(f)) wrongPulse.push_back(f);
        if (score.current->damage - lastDamage != ExpectedCount(f)) wrongCount.push_back(f);
        lastDamage = score.current->damage;
        if (score.current->extends != lastExtends) extendsAt[f] = score.current->extends;
        lastExtends = score.current->extends;
        if (Speeds now{g_pCloudCircle->scrollSpeed, g_pCloudCircle->turnSpeed}; now != sky) {
            skyAt[f] = now;
            sky = now;
        }
        erase[f] = {cBullet::GetInstance().IsErasing(), cLaser::GetInstance().IsErasing()};
        if (f == 12579 || f == 12580 || f == 13850 || f == 13851) {
            // Laid in this update: a one-frame piece still at age 0.
            std::set<int>& rows = beamRows[f];
            for (const auto& obj : cLaser::GetInstance().live) {
                if (dynamic_cast<const cLaserObj_PosTail*>(obj.get()) != nullptr &&
                    obj->minLife == 1 && obj->age.Get() == 0)
                    rows.insert(obj->row);
            }
        }
        int ends = 0;
        for (const auto& e : cGameEvent::GetInstance().events)
            if (dynamic_cast<const cEventBossEnd*>(e.get()) != nullptr) ++ends;
        if (ends != 0) endings[f] = ends;
        std::array<std::shared_ptr<cBossObj_03>, 3> s;
        for (int i = 0; i < 3; ++i) s[i] = links[i].lock();
        if (f < 14540) {
            for (int i = 0; i < 3; ++i) {
                if (!s[i] || s[i]->phase != ExpectedPhase(f)) wrongPhase.push_back(f);
            }
        }
        if (!s[0]) return;
        // The opening orbit: on the ellipse over the top, three degrees a frame one way, the
        // other way after 3400 (at 3400 both run).
        for (int i = 0; f <= 4030 && i < 3; ++i) {
            const double step = s[i]->param - orbitParam[i];
            const double expected = f < 3400 ? 3.0 : f == 3400 ? 0.0 : -3.0;
            const double dx = (s[i]->x - 400.0) / 150.0;
            const double dy = (s[i]->y - 170.0) / 50.0;
            if ((f > kFirstUpdate && step != expected) || std::abs(dx * dx + dy * dy - 1.0) > 1e-9)
                wrongOrbit.push_back(f);
            orbitParam[i] = s[i]->param;
        }
        collidable[f] = {s[0]->collidable, s[1]->collidable, s[2]->collidable};
        const double cy = f >= 13140 ? 180.0 : 300.0;
        for (int i = 0; i < 3; ++i) {
            // The position laid in the update, before the sister's own (finished) move.
            radius[f][i] = std::hypot(s[i]->x - 400.0, s[i]->y - cy);
        }
        // New KinMomo, told apart by their value, credited to the nearest sister.
        for (const auto& obj : cItem::GetInstance().live) {
            const auto& item = static_cast<const cItemObj&>(*obj);
            if (item.value != 10 || item.age.Get() != 0) continue;
            int nearest = 0;
            for (int i = 1; i < 3; ++i) {
                if (std::hypot(s[i]->x - item.x, s[i]->y - item.y) <
                    std::hypot(s[nearest]->x - item.x, s[nearest]->y - item.y))
                    nearest = i;
            }
            sprays[f].sister = nearest;
            ++sprays[f].items;
        }
    });
    ASSERT_TRUE(wrongPhase.empty()) << "first wrong phase after frame " << wrongPhase.front();
    ASSERT_TRUE(wrongSpell.empty()) << "first wrong spell after frame " << wrongSpell.front();
    ASSERT_TRUE(wrongPulse.empty()) << "first wrong pulse after frame " << wrongPulse.front();
    ASSERT_TRUE(wrongCount.empty()) << "first wrong count after frame " << wrongCount.front();
    ASSERT_TRUE(wrongOrbit.empty()) << "first wrong orbit after frame " << wrongOrbit.front();

    // Kerris and Odessa as they leave the opening, each soloist of spells 0 and 1 at its end,
    // none after spell 2, Kerris at the passed gate.
    EXPECT_EQ(
        sprays,
        (std::map<int, Spray>{
            {4490, {0, 25}}, {4575, {1, 25}}, {6150, {2, 25}}, {7520, {1, 25}}, {8971, {0, 50}}}));
    const int before = extendsAt.begin()->second - 1;
    EXPECT_EQ(extendsAt, (std::map<int, int>{{6150, before + 1},
                                             {7520, before + 2},
                                             {8968, before + 3},
                                             {12400, before + 4},
                                             {14811, before + 5}}));
    // Erase flags: set as each spell ends, cleared as the next begins.
    const std::map<int, std::pair<int, int>> flags = {
        {6149, {0, 0}},  {6150, {1, 0}},  {6235, {0, 0}},  {7520, {1, 1}},  {7605, {0, 0}},
        {8968, {1, 1}},  {8969, {1, 1}},  {8970, {0, 0}},  {11110, {1, 0}}, {11119, {1, 0}},
        {11120, {0, 0}}, {12400, {1, 1}}, {12490, {0, 0}}, {13849, {0, 0}}, {13850, {1, 1}},
    };
    for (const auto& [f, v] : flags) EXPECT_EQ(erase.at(f), v) << "frame " << f;
    // Only the soloist can be hit in her spell; all three in the ensemble; none as they die.
    const std::map<int, std::array<int, 3>> hit = {
        {3000, {1, 1, 1}},  {5000, {0, 0, 1}},  {6500, {0, 1, 0}},  {8000, {1, 0, 0}},
        {9299, {1, 0, 0}},  {9600, {1, 1, 1}},  {12000, {1, 1, 1}}, {13849, {1, 1, 1}},
        {13850, {0, 0, 0}}, {14500, {0, 0, 0}},
    };
    for (const auto& [f, v] : hit) EXPECT_EQ(collidable.at(f), v) << "frame " << f;
    // Spell 4's orbit: in to 230, out to 1000, then through the centre to 150 on the far side.
    for (const auto& [f, r] : std::map<int, double>{{12580, 1000},
                                                    {12729, 230},
                                                    {13079, 230},
                                                    {13139, 1000},
                                                    {13199, 150},
                                                    {13849, 150}}) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(radius.at(f)[i], r, 1e-6) << f << " " << i;
    }
    // Spell 4's three beams from the orbit's first frame to the frame the sisters stop being hit,
    // which still shows all three.
    EXPECT_EQ(beamRows, (std::map<int, std::set<int>>{
                            {12579, {}}, {12580, {0, 1, 3}}, {13850, {0, 1, 3}}, {13851, {}}}));
    // The escorts: 4 of row 1, 8 more in rows 1 and 3, 12 more in rows 1, 3 and 0, within
    // x 200..600 and y 100..300.
    ASSERT_EQ(s_Escorts.size(), 24u);
    std::map<int, int> rows;
    for (const auto& [f, call] : s_Escorts) {
        ++rows[call.imageRow];
        EXPECT_GE(call.pos.x, 200.0);
        EXPECT_LE(call.pos.x, 600.0);
        EXPECT_GE(call.pos.y, 100.0);
        EXPECT_LE(call.pos.y, 300.0);
        EXPECT_GE(f, 8985);
        EXPECT_LE(f, 9835);
    }
    EXPECT_EQ(rows, (std::map<int, int>{{0, 4}, {1, 12}, {3, 8}}));
    // Three endings, one per sister, at the death frame; the sky slows again.
    EXPECT_EQ(endings.begin()->first, 14540);
    EXPECT_EQ(endings.begin()->second, 3);
    for (const auto& link : links) EXPECT_TRUE(link.expired());
    // The sky races as the script lets the ship back into play (its 2715, in the update that
    // ends on 2716) and slows again as the sisters die.
    EXPECT_EQ(skyAt, (std::map<int, Speeds>{{2716, {20.0, -0.5}}, {14540, {1.0, -0.1}}}));
    ASSERT_EQ(m_Requests.size(), 1u);
    EXPECT_EQ(m_Requests[0].frame, 14961);
    EXPECT_EQ(m_Requests[0].flag, 1);
}

// A failed gate: none of the three can be hit any more; only Kerris rises at 9150 and asks for the
// short route's clear; the other two stay where the solos left them, and nobody dies.
TEST_P(Boss3Test, AFailedGateSendsKerrisAwayAlone) {
    StartSection(SectionBoss3, GetParam());
    ForceGates(0);
    RunUntil(8970);
    const std::array<std::shared_ptr<cBossObj_03>, 3> s = FindSisters();
    RunUntil(8971);
    for (const auto& obj : cItem::GetInstance().live) {
        const auto& item = static_cast<const cItemObj&>(*obj);
        EXPECT_FALSE(item.value == 10 && item.age.Get() == 0);  // no spray of 50
    }
    for (const auto& sister : s) EXPECT_EQ(sister->collidable, 0);
    const double odessaY = s[1]->y, tamsinY = s[2]->y;
    RunUntil(9150);
    EXPECT_NEAR(s[0]->vy, -2.0, 1e-6);
    ASSERT_EQ(m_Requests.size(), 1u);
    EXPECT_EQ(m_Requests[0].frame, 9150);
    EXPECT_EQ(m_Requests[0].section, SectionBoss3);
    EXPECT_EQ(m_Requests[0].flag, 0);
    RunUntil(15000, [&](int) {
        for (const auto& sister : s) {
            ASSERT_TRUE(sister->alive);
            ASSERT_EQ(sister->phase, 5);
        }
    });
    EXPECT_LT(s[0]->y, -100.0);
    EXPECT_DOUBLE_EQ(s[1]->y, odessaY);
    EXPECT_DOUBLE_EQ(s[2]->y, tamsinY);
    EXPECT_LT(odessaY, 0.0);
    EXPECT_LT(tamsinY, 0.0);
    EXPECT_EQ(m_Requests.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss3Test, ::testing::Values(0, 1, 2));

// ---- the sisters alone ----

// Three sisters in the enemy manager, on a stage frame of the test's own.
class SisterTest : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        StartSection(SectionBoss3, 1);
        cStageSystem::GetInstance().script = nullptr;
        for (int i = 0; i < 3; ++i) m_Sisters[i] = cZako::AddBoss03(i);
        for (int i = 0; i < 3; ++i) m_Sisters[i]->next = m_Sisters[(i + 1) % 3];
        g_Boss3StageFrame = &m_Frame;
        cZako::GetInstance().Flush();
    }
    void TearDown() override {
        g_Boss3StageFrame = nullptr;
        BossFixture::TearDown();
    }

    // Beam pieces laid this frame, by the row of the sister that laid them.
    static std::map<int, int> BeamPieces() {
        std::map<int, int> pieces;
        for (const auto& obj : cLaser::GetInstance().pending)
            if (dynamic_cast<const cLaserObj_PosTail*>(obj.get()) != nullptr) ++pieces[obj->row];
        return pieces;
    }

    int m_Frame = 0;
    std::array<std::shared_ptr<cBossObj_03>, 3> m_Sisters;
};

// A beam runs to the next sister, a piece every 30 pixels while it is longer than 30; none from a
// sister that cannot be hit (told by its negative distance, not by a failed comparison), none to
// a sister that has gone.
TEST_F(SisterTest, TheBeamsFollowTheirRules) {
    struct Case {
        const char* what;
        double gap;
        bool canBeHit;
        int pieces;
    };
    const Case cases[] = {
        {"long", 95.0, true, 3},  {"just over 30", 31.0, true, 1},   {"exactly 30", 30.0, true, 0},
        {"on top", 0.0, true, 0}, {"cannot be hit", 95.0, false, 0},
    };
    cBossObj_03& kerris = *m_Sisters[0];
    cBossObj_03& odessa = *m_Sisters[1];
    kerris.row = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cLaser::GetInstance().Clear();
        kerris.x = 300.0;
        kerris.y = 200.0;
        odessa.x = 300.0;
        odessa.y = 200.0 + c.gap;
        kerris.collidable = c.canBeHit ? 1 : 0;
        kerris.LayBeam();
        EXPECT_EQ(BeamPieces()[4], c.pieces);
        for (const auto& obj : cLaser::GetInstance().pending) {
            EXPECT_DOUBLE_EQ(obj->x, 300.0);
            EXPECT_NEAR(obj->angle, 90.0, 0.01);
        }
    }
    cLaser::GetInstance().Clear();
    kerris.collidable = 1;
    odessa.alive = 0;
    cZako::GetInstance().someDied = 1;
    cZako::GetInstance().Flush();
    m_Sisters[1].reset();
    ASSERT_TRUE(kerris.next.expired());
    kerris.LayBeam();
    EXPECT_TRUE(cLaser::GetInstance().pending.empty());
}

// Tamsin's rain reads her speed switch only while she lives: notes still falling after she has
// gone keep the speed they had.
TEST_F(SisterTest, TheRainLetsGoOfTamsinOnceSheHasGone) {
    cBossObj_03& tamsin = *m_Sisters[2];
    tamsin.phase = 2;
    m_Frame = 4770;
    tamsin.Pattern();
    cBullet::GetInstance().Flush();
    tamsin.fireStart = 1;
    tamsin.param = 20.0;
    std::shared_ptr<cObjBase> note;  // a falling one, not one of the curving rings
    for (const auto& obj : cBullet::GetInstance().live)
        if (obj->y == -50.0) note = obj;
    ASSERT_NE(note, nullptr);
    note->Update();
    EXPECT_DOUBLE_EQ(note->speed, 20.0);
    // Dead, not yet dropped: no longer read.
    tamsin.alive = 0;
    tamsin.param = 30.0;
    note->Update();
    EXPECT_DOUBLE_EQ(note->speed, 20.0);
    // Dropped by the manager: the note goes on without her.
    m_Sisters[2].reset();
    cZako::GetInstance().someDied = 1;
    cZako::GetInstance().Flush();
    note->Update();
    EXPECT_DOUBLE_EQ(note->speed, 20.0);
}

// On Extra, a level the section is not played on, every period is 0: the sisters fire nothing
// on those steps rather than divide by zero.
TEST_F(SisterTest, PeriodsOfALevelWithoutValuesFireNothing) {
    g_Difficulty = 3;
    std::array<std::weak_ptr<cBossObj_03>, 3> links;
    for (int i = 0; i < 3; ++i) links[i] = m_Sisters[i];
    m_Sisters = {};
    cZako& zako = cZako::GetInstance();
    for (int f = 2712; f <= 14540; ++f) {
        m_Frame = f;
        // The gate passes, so that the ensemble runs too.
        if (f == 8971) cScoreSystem::GetInstance().spellOutcome.fill(1);
        zako.UpdateAll();
        zako.Flush();
        cBullet::GetInstance().Clear();
        cLaser::GetInstance().Clear();
        cEffect::GetInstance().Clear();
        cItem::GetInstance().Clear();
    }
    g_Difficulty = 1;
    for (const auto& link : links) EXPECT_TRUE(link.expired());
}

}  // namespace

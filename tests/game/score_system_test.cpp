// The score system's arithmetic: rate, misses, extends, Revolution, the per-frame step, spell
// cards, credits, clear ranks and rankings, with the numbers the game is built on.
#include "game/score_system.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/game_math.h"
#include "core/sound_system.h"
#include "core/text_format.h"
#include "game/bonus_award.h"
#include "game/game_system.h"
#include "game/play_data.h"
#include "platform/headless/headless.h"

namespace {

// Index into the sound system's effect table that the Extend test expects to be requested when an
// extend lands at the life cap.
constexpr int kExtendSound = 2;

// Each test builds its own cScoreSystem, but the bonus, play data, sound and game system
// singletons are shared, so SetUp and TearDown put them back into a known state.
class ScoreSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        cGameBonus::GetInstance().Reset();
        cGameSystem::GetInstance().replay = 0;
        g_Difficulty = 1;
        // Sound requests persist between tests, so they are cleared; Requested() could otherwise
        // see an extend sound from an earlier test.
        for (auto& effect : cSoundSystem::GetInstance().effects) effect.requested = 0;
        // Spell history is indexed [difficulty][section][card]; every entry is zeroed so attempts,
        // captures and best rates start at 0/0/0.
        auto& history = cPlayData::GetInstance().spellHistory;
        for (auto& level : history)
            for (auto& section : level) section.fill(SpellHistoryEntry{});
        // Level 1 and cap code 4 put the Revolution cap at 9 lives, which the Revolution and
        // extend tests rely on.
        params.level = 1;
        params.section = 1;
        params.lives = 2;
        params.lifeCapCode = 4;
    }
    void TearDown() override {
        cGameBonus::GetInstance().Reset();
        cGameSystem::GetInstance().replay = 0;
        g_Difficulty = 1;
        // Other tests use the singleton; it must not keep a pointer to these parameters.
        cScoreSystem::GetInstance().params = nullptr;
    }

    // A game of the parameters, in the game system's order: records, section (with the stage
    // runner's boss flag and spell count), game.
    void Begin(int section, int level = 1) {
        // Boss card counts indexed by section 0..10; Begin passes kSpells[section] to
        // SetBossSection, so sections 8 and 10 get ten cards although no spell table exists for
        // them.
        static constexpr int kSpells[11] = {0, 0, 3, 0, 4, 0, 5, 8, 10, 0, 10};
        params.section = section;
        params.level = level;
        // Records are reset before StartSection and StartGame run; that order lets StartGame see
        // the current section and boss flag.
        score.ResetRecords();
        score.StartSection(section);
        // Sections 1, 3, 5 and 9 are run as non-boss sections, and every other index as a boss
        // section.
        score.SetBossSection(section != 1 && section != 3 && section != 5 && section != 9,
                             kSpells[section]);
        score.StartGame(&params, level);
    }

    // True when the effect's request flag is set, meaning the score system asked for that sound
    // since the last ClearRequests().
    static bool Requested(int effect) {
        return cSoundSystem::GetInstance().effects[static_cast<size_t>(effect)].requested != 0;
    }
    static void ClearRequests() {
        for (auto& effect : cSoundSystem::GetInstance().effects) effect.requested = 0;
    }

    cScoreSystem score;
    PlayParams params;
};

// A fresh system points current at records[0], and each of its records starts with score 0, clear
// rank 10, rate 1 and no credits.
TEST_F(ScoreSystemTest, ConstructionAndDefaultRecords) {
    EXPECT_EQ(score.current, &score.records[0]);
    EXPECT_EQ(score.sidePanelsShown, 1);
    EXPECT_EQ(score.fieldHudShown, 0);
    EXPECT_EQ(score.lives, 2);
    EXPECT_EQ(score.spellGauge, 1200);
    EXPECT_EQ(score.feverTime, 600);
    EXPECT_EQ(score.feverMax, 600);
    EXPECT_EQ(score.rainbowColour, 0xFFFFFFu);
    EXPECT_EQ(score.extraFactor, 3.0);
    EXPECT_EQ(score.extraFactorNext, 3.0);
    for (const StageRecord& record : score.records) {
        EXPECT_EQ(record.score, 0);
        EXPECT_EQ(record.clearRank, 10);
        EXPECT_EQ(record.rate, 1);
        EXPECT_EQ(record.creditsUsed, 0);
    }
}

// Rate = (damage + erased) x (1 + sum of the four bonus levels + 10 per stage bonus), only outside
// a boss section. Example: 100 counts, levels 1+2+3+4 = 10, 2 stage bonuses: 100 x (1 + 10 + 20) =
// 3100.
TEST_F(ScoreSystemTest, RateIsTheCountsTimesTheBonusLevelsInThirtyTwoBits) {
    struct Case {
        bool boss;
        int damage, erased;
        std::array<int, 4> levels;
        int stageBonuses;
        int rate;
    };
    const Case cases[] = {
        {false, 0, 0, {0, 0, 0, 0}, 0, 1},  // nothing yet: stored as 1
        {false, 30, 70, {0, 0, 0, 0}, 0, 100},
        {false, 30, 70, {1, 2, 3, 4}, 0, 1100},
        {false, 30, 70, {1, 2, 3, 4}, 2, 3100},  // + 10 per stage bonus
        {false, 5000, 5000, {3, 1, 0, 0}, 7, 750000},
        {true, 30, 70, {1, 2, 3, 4}, 2, 100},  // a boss section is not multiplied
        {true, 0, 0, {9, 9, 9, 9}, 9, 1},
        {true, -50, 20, {0, 0, 0, 0}, 0, 1},  // below 1 becomes 1
        // Past 32 bits it wraps as it always did: 100000000 x 43 = 4300000000 - 2^32.
        {false, 50000000, 50000000, {10, 10, 10, 12}, 0, 5032704},
    };
    cGameBonus& bonus = cGameBonus::GetInstance();
    // The cases share one system without resetting it, so each UpdateRate call must rebuild the
    // rate from the fields set here alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " + " << c.erased << " boss " << c.boss);
        score.bossSection = c.boss;
        score.current->damage = c.damage;
        score.current->erased = c.erased;
        bonus.levels = c.levels;
        bonus.stageBonusCount = c.stageBonuses;
        score.UpdateRate();
        EXPECT_EQ(score.current->rate, c.rate);
    }
}

// Each count becomes nine tenths of itself, rounded down, and the rate is rebuilt: 19 -> 17, 9 ->
// 8, so the boss rate is 25; 1 -> 0, and the rate then stays at its floor of 1.
TEST_F(ScoreSystemTest, AMissTakesATenthOfTheCountsTruncating) {
    struct Case {
        bool boss;
        int damage, erased;
        int damageAfter, erasedAfter, rate;
    };
    const Case cases[] = {
        {true, 1000, 500, 900, 450, 1350},
        {true, 19, 9, 17, 8, 25},
        {true, 1, 1, 0, 0, 1},
        {false, 123, 457, 110, 411, 521},
        {true, 2000000000, 0, 1800000000, 0, 1800000000},  // no overflow on the way
    };
    // The 2000000000 case fails if the nine tenths are formed in 32 bits, because 2e9 x 9 is above
    // the int32 range.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " / " << c.erased);
        score.bossSection = c.boss;
        score.current->damage = c.damage;
        score.current->erased = c.erased;
        score.ApplyMissPenalty();
        EXPECT_EQ(score.current->damage, c.damageAfter);
        EXPECT_EQ(score.current->erased, c.erasedAfter);
        EXPECT_EQ(score.current->rate, c.rate);
    }
}

// Outside Extra, Revolution is on when lives equal 2 x code + 1 for codes 0 to 4 (code 4: 9
// lives); codes 5 and -1 give no Revolution even at 99 lives.
TEST_F(ScoreSystemTest, RevolutionHoldsAtTheLifeCap) {
    struct Case {
        int capCode, lives;
        bool extra, revolution;
    };
    const Case cases[] = {
        {0, 0, false, false}, {0, 1, false, true}, {1, 2, false, false},  {1, 3, false, true},
        {2, 4, false, false}, {2, 5, false, true}, {3, 6, false, false},  {3, 7, false, true},
        {4, 8, false, false}, {4, 9, false, true}, {5, 99, false, false}, {-1, 99, false, false},
        {4, 0, true, true},  // Extra: always
    };
    // With params still null there is no cap to compare against, so IsRevolution must report
    // false.
    EXPECT_FALSE(score.IsRevolution()) << "no game, no Revolution";
    score.params = &params;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cap code " << c.capCode << " lives " << c.lives);
        params.lifeCapCode = c.capCode;
        score.lives = c.lives;
        score.extraMode = c.extra;
        EXPECT_EQ(score.IsRevolution(), c.revolution);
    }
}

// Each frame at the cap pays rate x (10 x revolutionCount + 10) into the score; below the cap it
// pays nothing and the count falls back to 0.
TEST_F(ScoreSystemTest, RevolutionPaysEveryFrameAndExtendsRaiseItsStep) {
    struct Case {
        int capCode, lives, count, rate;
        int64_t pay;
        int countAfter;
    };
    const Case cases[] = {
        {4, 9, 0, 10000, 100000, 0},  // rate x (10 x 0 + 10)
        {4, 9, 3, 12345, 493800, 3},  // rate x 40
        {0, 1, 7, 1, 80, 7},          // cap 1 with one spare life
        {4, 8, 5, 10000, 0, 0},       // below the cap: nothing, and the step is lost
        {2, 5, 2000000, 2000000000, 40000020000000000LL, 2000000},  // 64-bit pay
    };
    // Each case calls Begin(1), which resets the records, so the pay is compared against a score
    // of 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cap code " << c.capCode << " count " << c.count);
        Begin(1);
        params.lifeCapCode = c.capCode;
        score.lives = c.lives;
        score.revolutionCount = c.count;
        score.current->rate = c.rate;
        // Last case: 2000000000 x (10 x 2000000 + 10) = 40000020000000000, which only fits if the
        // product is formed in 64 bits.
        score.Update();
        EXPECT_EQ(score.current->score, c.pay);
        EXPECT_EQ(score.revolutionCount, c.countAfter);
    }

    // An extend at the cap is a Revolution step, below it a life.
    Begin(1);
    score.lives = 9;
    ClearRequests();
    // At 9 lives with cap code 4 the extend keeps the lives and adds a Revolution step; extends
    // and feverExtends still count it.
    score.Extend(0, 0);
    EXPECT_EQ(score.lives, 9);
    EXPECT_EQ(score.revolutionCount, 1);
    EXPECT_EQ(score.current->extends, 1);
    EXPECT_EQ(score.feverExtends, 1);
    EXPECT_TRUE(Requested(kExtendSound));
    score.lives = 3;
    // With 3 lives the extend adds a life instead, and revolutionCount keeps its 1.
    score.Extend(7, 7);
    EXPECT_EQ(score.lives, 4);
    EXPECT_EQ(score.revolutionCount, 1);
    EXPECT_EQ(score.current->extends, 2);
}

// An extend is paid for every 1200 of feverMax, at most one a frame: jumping to 2500 passes 1200
// and 2400, paying one extend now and one on the next frame; 3600 pays the third.
TEST_F(ScoreSystemTest, TheFeverCeilingPaysOneExtendAFramePer1200) {
    // feverMax set before each frame; lives after it.
    struct Step {
        int feverMax;
        int lives;
    };
    const std::vector<Step> steps = {
        {600, 2},  {1199, 2}, {2500, 3},  // jumped past two thresholds: one now ...
        {2500, 4},                        // ... and the second on the next frame
        {2500, 4}, {3599, 4}, {3600, 5}, {3600, 5},
    };
    Begin(1);
    params.lifeCapCode = 4;
    score.lives = 2;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i << " ceiling " << steps[i].feverMax);
        score.feverMax = steps[i].feverMax;
        // The extends are counted against those already paid, so feverMax values repeated over
        // later frames must not pay again.
        score.Update();
        EXPECT_EQ(score.lives, steps[i].lives);
    }
    EXPECT_EQ(score.current->extends, 3);
    EXPECT_EQ(score.feverExtends, 3);

    // No ceiling extends in a boss section.
    Begin(2);
    // With the boss flag set, the 5000 ceiling (four thresholds) must pay nothing and leave
    // feverExtends at 0.
    score.SetBossSection(true, 3);
    score.feverMax = 5000;
    const int lives = score.lives;
    score.Update();
    EXPECT_EQ(score.lives, lives);
    EXPECT_EQ(score.feverExtends, 0);
}

// Per frame: the spell gauge gains 10 while below 1200, so 1195 ends at 1205; an idle fever timer
// refills toward feverMax, and 595 stops at 600.
TEST_F(ScoreSystemTest, ThePerFrameStepMovesGaugesFeverAndDisplayCounters) {
    Begin(1);
    score.spellGauge = 1195;
    score.feverTime = 595;
    score.Update();
    EXPECT_EQ(score.spellGauge, 1205) << "+10 while below 1200, not clamped";
    EXPECT_EQ(score.feverTime, 600) << "refill stops at the ceiling";
    score.Update();
    EXPECT_EQ(score.spellGauge, 1205);

    // Fever drains 10 a frame and goes off at 0.
    score.feverOn = 1;
    score.feverTime = 25;
    score.Update();
    EXPECT_EQ(score.feverTime, 15);
    score.Update();
    score.Update();
    EXPECT_EQ(score.feverOn, 0);
    EXPECT_EQ(score.feverTime, 0);
    score.Update();
    EXPECT_EQ(score.feverTime, 10) << "off again: refills";

    // The colour cycles through 11 steps, the boss phase runs 0..100.
    score.rainbowStep = 10;
    score.Update();
    EXPECT_EQ(score.rainbowStep, 0);
    EXPECT_EQ(score.rainbowColour, HsvToRgb(200, 360.0, 0.75));
    score.Update();
    EXPECT_EQ(score.rainbowColour, HsvToRgb(200, 0.0, 0.75));
    // In a boss section bossPhase rises by 2 a frame, so 98 gives 100 and the next frame wraps it
    // to 0.
    score.bossSection = 1;
    score.bossPhase = 98.0;
    score.Update();
    EXPECT_EQ(score.bossPhase, 100.0);
    score.Update();
    EXPECT_EQ(score.bossPhase, 0.0);

    // Frozen: colour, phase, blink and the Extra counter move; gauges, fever and score don't.
    Begin(8, 3);
    EXPECT_EQ(score.extraMode, 1);
    // With gaugesFrozen set, rainbow, boss phase, blink and extra counter still advance; the 60
    // blink and 119 counter wrap to 0.
    score.gaugesFrozen = 1;
    score.bossSection = 1;
    score.spellGauge = 0;
    score.feverOn = 1;
    score.current->rate = 500;
    const int step = score.rainbowStep;
    score.revolutionBlink = 60;
    score.extraCounter = 119;
    score.extraFactorNext = 5.0;
    score.bossPhase = 10.0;
    score.Update();
    EXPECT_EQ(score.rainbowStep, step + 1);
    EXPECT_EQ(score.bossPhase, 12.0);
    EXPECT_EQ(score.revolutionBlink, 0);
    // When extraCounter wraps, extraFactor takes extraFactorNext, so 5.0 shows up here.
    EXPECT_EQ(score.extraCounter, 0);
    EXPECT_EQ(score.extraFactor, 5.0);
    EXPECT_EQ(score.spellGauge, 0);
    // The Extra fever time of 59400 and the zero score show that fever and Revolution pay are held
    // while frozen, even with rate 500.
    EXPECT_EQ(score.feverTime, 59400);
    EXPECT_EQ(score.current->score, 0);
}

// Begin(8, 3) runs the Extra game: lives are forced to 0 whatever params.lives says, and
// Revolution starts with a count of 100.
TEST_F(ScoreSystemTest, TheExtraGameStartsWithoutLivesAndRevolutionAtAHundred) {
    params.lives = 5;
    Begin(8, 3);
    EXPECT_EQ(score.lives, 0);
    EXPECT_TRUE(score.IsRevolution());
    EXPECT_EQ(score.revolutionCount, 100);
    EXPECT_EQ(score.feverTime, 59400);
    EXPECT_EQ(score.feverMax, 59400);
    // A positive target is expected, so the Extra setup must create the mosaic quad's render
    // target.
    EXPECT_GT(score.extraQuad.target, 0);

    score.current->rate = 3000;
    score.Update();
    // With 100 Revolution steps the first frame pays rate x (10 x 100 + 10): 3000 x 1010.
    EXPECT_EQ(score.current->score, 3000 * 1010);
    // Fever drains but never refills in Extra.
    score.feverOn = 1;
    score.Update();
    EXPECT_EQ(score.feverTime, 59390);
    score.feverOn = 0;
    score.Update();
    EXPECT_EQ(score.feverTime, 59390);
    // The timer is 59390 here, and level 3 counts any time above 0 as ready.
    EXPECT_TRUE(score.IsFeverReady()) << "any fever time will do in Extra";
}

// Level 1 needs 600 fever time, level 2 is not ready at 0, level 3 needs any time above 0; a null
// params falls back to the 600 rule.
TEST_F(ScoreSystemTest, FeverReadinessAndSpellCosts) {
    struct Fever {
        int level, time;
        bool ready;
    };
    for (const Fever& c : {Fever{1, 599, false}, Fever{1, 600, true}, Fever{2, 0, false},
                           Fever{3, 1, true}, Fever{3, 0, false}}) {
        params.level = c.level;
        score.params = &params;
        score.feverTime = c.time;
        EXPECT_EQ(score.IsFeverReady(), c.ready) << c.level << " " << c.time;
    }
    score.params = nullptr;
    score.feverTime = 600;
    EXPECT_TRUE(score.IsFeverReady());

    struct Spell {
        int type, gauge;
        bool can;
    };
    // Casting needs 400, 200 or 600 gauge for types 0, 1 and 2; type 3 and negative types are
    // refused even with a full 1200.
    for (const Spell& c : {Spell{0, 399, false}, Spell{0, 400, true}, Spell{1, 199, false},
                           Spell{1, 200, true}, Spell{2, 599, false}, Spell{2, 600, true},
                           Spell{3, 1200, false}, Spell{-1, 1200, false}}) {
        score.spellGauge = c.gauge;
        EXPECT_EQ(score.CanCastSpell(c.type), c.can) << c.type << " " << c.gauge;
    }
}

// Tables are indexed by section: 3, 4, 5 and 8 cards for sections 2, 4, 6 and 7, and empty for
// every other section from 0 to 10 and for -1.
TEST_F(ScoreSystemTest, TheSpellTablesHoldTheBossesCards) {
    struct Row {
        int section, index;
        const char* name;
        int64_t bonus;
        int norma;
    };
    const Row rows[] = {
        {2, 0, "Scatter Laser Array", 1000000000, 15000},
        {2, 2, "Burning Comet", 2000000000, 45000},
        {4, 3, "Abyss Sun", 3000000000, 65000},
        {6, 0, "Solo part - Pale Strings", 1500000000, 20000},
        {6, 4, "Grand Ensemble", 3500000000, 70000},
        {7, 0, "Skyward Omen", 1000000000, 10000},
        {7, 7, "Crimson Gale Rhapsody", 3000000000, 100000},
    };
    for (const Row& r : rows) {
        const auto table = GetSpellCardTable(r.section);
        ASSERT_LT(static_cast<size_t>(r.index), table.size());
        EXPECT_STREQ(table[static_cast<size_t>(r.index)].name, r.name);
        EXPECT_EQ(table[static_cast<size_t>(r.index)].bonus, r.bonus);
        EXPECT_EQ(table[static_cast<size_t>(r.index)].norma, r.norma);
    }
    const size_t sizes[11] = {0, 0, 3, 0, 4, 0, 5, 8, 0, 0, 0};
    for (int s = 0; s < 11; ++s) EXPECT_EQ(GetSpellCardTable(s).size(), sizes[s]) << s;
    EXPECT_TRUE(GetSpellCardTable(-1).empty());
}

// The card bonus is the table bonus times a difficulty factor: Normal x 2 (1.5e9 -> 3e9), Lunatic
// x 10 (3.5e9 -> 3.5e10); difficulty 3 gives 0, while the norma comes from the table unchanged.
TEST_F(ScoreSystemTest, ASpellStartsWithItsBonusByDifficultyAndCountsAnAttempt) {
    struct Case {
        int difficulty, section, index;
        const char* name;
        int64_t bonus;
        int norma;
    };
    const Case cases[] = {
        {0, 2, 1, "Serpent Meteor Stream", 1500000000, 30000},
        {1, 2, 1, "Serpent Meteor Stream", 3000000000, 30000},
        {2, 6, 4, "Grand Ensemble", 35000000000, 70000},
        {2, 7, 7, "Crimson Gale Rhapsody", 30000000000, 100000},
        {3, 4, 2, "Abyss Planet Star", 0, 45000},  // no factor outside the three levels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << c.section << " spell " << c.index);
        g_Difficulty = c.difficulty;
        Begin(c.section, c.difficulty);
        score.StartSpellCard(c.index);
        EXPECT_EQ(score.spellIndex, c.index);
        EXPECT_EQ(score.spellName, c.name);
        EXPECT_EQ(score.spellBonus, c.bonus);
        EXPECT_EQ(score.spellNorma, c.norma);
        // History is indexed by the difficulty, the section and the card; starting the card adds
        // one attempt there and copies the counts into spellAttempts and spellCaptures.
        const SpellHistoryEntry& entry =
            cPlayData::GetInstance().spellHistory[c.difficulty][c.section][c.index];
        EXPECT_EQ(entry.attempts, 1);
        EXPECT_EQ(score.spellAttempts, 1);
        EXPECT_EQ(score.spellCaptures, 0);
    }

    // Outside the tables the texts stay; a replay counts nothing.
    Begin(8, 1);
    // Section 8 has no table, so the name set by the previous case stays while spellIndex still
    // changes to 3.
    score.StartSpellCard(3);
    EXPECT_EQ(score.spellName, "Abyss Planet Star");
    EXPECT_EQ(score.spellIndex, 3);
    cGameSystem::GetInstance().replay = 1;
    g_Difficulty = 1;
    Begin(2, 1);
    cPlayData::GetInstance().spellHistory[1][2][0] = {4, 2, 7000};
    // In a replay the history is read but not written: the stored 4 attempts show without the new
    // one being added.
    score.StartSpellCard(0);
    EXPECT_EQ(score.spellAttempts, 4);
    EXPECT_EQ(score.spellCaptures, 2);
    // Indices no table or history has are harmless.
    score.StartSpellCard(57);
    score.StartSpellCard(-3);
    EXPECT_EQ(score.spellName, "Scatter Laser Array");
}

// Captured when the rate reaches the norma: the award kind is 4 for a capture and 6 for a miss,
// and a capture pays rate x bonus, e.g. 20000 x (1.5e9 x 2).
TEST_F(ScoreSystemTest, ASpellEndsCapturedAtItsNormaAndPaysRateTimesBonus) {
    struct Case {
        int index, rate;
        bool replay;
        bool captured;
        int kind;
        int64_t amount;
        SpellHistoryEntry history;  // after the card, from 0/0/0
    };
    // Normal, Boss3: norma 20000 / 30000 / 40000 / 60000 / 70000, bonus x 2.
    const Case cases[] = {
        {0, 20000, false, true, 4, 20000LL * 3000000000, {1, 1, 20000}},
        {1, 29999, false, false, 6, 0, {1, 0, 29999}},
        {4, 150000, false, true, 4, 150000LL * 7000000000, {1, 1, 150000}},
        {2, 40000, true, true, 4, 40000LL * 5000000000, {0, 0, 0}},  // a replay records nothing
    };
    cGameBonus& bonus = cGameBonus::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spell " << c.index << " rate " << c.rate);
        cGameSystem::GetInstance().replay = c.replay;
        Begin(6, 1);
        // Begin(6) already marks section 6 as a boss; this call sets its card count to 5, the size
        // of the section 6 table.
        score.SetBossSection(true, 5);
        bonus.awards.clear();
        score.spellActive = 1;
        score.StartSpellCard(c.index);
        score.current->rate = c.rate;
        // EndSpellCard clears spellActive and stores the rate and the outcome (1 captured, 2
        // missed) under the card's index.
        EXPECT_EQ(score.EndSpellCard(), c.captured);
        EXPECT_EQ(score.spellActive, 0);
        EXPECT_EQ(score.spellRate[c.index], c.rate);
        EXPECT_EQ(score.spellOutcome[c.index], c.captured ? 1 : 2);
        ASSERT_EQ(bonus.awards.size(), 1u);
        EXPECT_EQ(bonus.awards[0].kind, c.kind);
        EXPECT_EQ(bonus.awards[0].amount, c.amount);
        // The history row is [1][6]: Normal difficulty, section 6; a replay must leave it at
        // 0/0/0.
        const SpellHistoryEntry& entry = cPlayData::GetInstance().spellHistory[1][6][c.index];
        EXPECT_EQ(entry.attempts, c.history.attempts);
        EXPECT_EQ(entry.captures, c.history.captures);
        EXPECT_EQ(entry.bestRate, c.history.bestRate);
    }

    // The best rate only rises; no active card: false and no award.
    cGameSystem::GetInstance().replay = 0;
    Begin(6, 1);
    cPlayData::GetInstance().spellHistory[1][6][0].bestRate = 90000;
    score.spellActive = 1;
    score.StartSpellCard(0);
    score.current->rate = 5000;
    // A rate of 5000 misses the 20000 norma and stays below the stored 90000, so bestRate must
    // keep 90000.
    EXPECT_FALSE(score.EndSpellCard());
    EXPECT_EQ(cPlayData::GetInstance().spellHistory[1][6][0].bestRate, 90000);
    bonus.awards.clear();
    // spellActive is 0 after the previous end, so the call returns false and no award is queued.
    EXPECT_FALSE(score.EndSpellCard());
    EXPECT_TRUE(bonus.awards.empty());
}

// A credit keeps current on the running section, resets the earlier records, sets its score to the
// credits used capped at 9, keeps its kills, turns fever off and refills lives from params.
TEST_F(ScoreSystemTest, ACreditKeepsOnlyTheRunningSectionWithTheCreditsAsItsScore) {
    Begin(1);
    score.records[1].score = 123456789;
    score.StartSection(3);
    params.section = 3;
    score.current->kills = 40;
    for (int credit = 1; credit <= 12; ++credit) {
        SCOPED_TRACE(testing::Message() << "credit " << credit);
        // The credit count is raised before ContinueAfterCredit, as the game system does, so the
        // score written is the count including this credit.
        ++score.records[3].creditsUsed;  // what the game system counts first
        score.current->score = 999999;
        score.lives = 0;
        score.feverOn = 1;
        score.ContinueAfterCredit();
        EXPECT_EQ(score.current, &score.records[3]);
        EXPECT_EQ(score.current->score, std::min(credit, 9));
        EXPECT_EQ(score.current->kills, 40);
        EXPECT_EQ(score.records[1].score, 0) << "earlier records are reset";
        EXPECT_EQ(score.lives, 2);
        EXPECT_EQ(score.feverOn, 0);
        EXPECT_EQ(score.GetCreditsUsed(), credit);
        EXPECT_EQ(score.GetTotalCreditsUsed(), credit);
    }

    // A credit in a later section counts only that section's own.
    score.StartSection(5);
    params.section = 5;
    ++score.records[5].creditsUsed;
    score.ContinueAfterCredit();
    EXPECT_EQ(score.records[5].score, 1);
    EXPECT_EQ(score.records[3].creditsUsed, 0);
    EXPECT_EQ(score.GetTotalCreditsUsed(), 1);
}

// Rank r is reached at ref / div x mul, where the division comes first: rank 0 at the reference, 1
// at 75 %, down to 9 at 0.3 %; anything below scores 10.
TEST_F(ScoreSystemTest, ClearRanksFollowTheReferenceOfEveryLevelAndSection) {
    // References [section][Easy, Normal, Lunatic]; Extra grades every section by 1.5e17.
    const int64_t refs[11][3] = {
        {0, 0, 0},
        {350000000000000, 500000000000000, 3500000000000000},
        {250000000000000, 550000000000000, 2500000000000000},
        {1200000000000000, 1700000000000000, 4500000000000000},
        {550000000000000, 1150000000000000, 6000000000000000},
        {950000000000000, 1900000000000000, 6500000000000000},
        {900000000000000, 1900000000000000, 9000000000000000},
        {1500000000000000, 3300000000000000, 15000000000000000},
        {0, 0, 0},
        {0, 0, 0},
        {0, 0, 0},
    };
    // Rank r needs ref / div x mul.
    const int64_t steps[10][2] = {{1, 1},     {100, 75},  {100, 50},  {100, 25},   {100, 10},
                                  {1000, 60}, {1000, 30}, {1000, 10}, {10000, 60}, {10000, 30}};
    // Difficulty 3 (Extra) grades every section against 1.5e17; a section with a 0 reference gives
    // rank 0 at 0 and 10 at -1.
    for (int d = 0; d <= 3; ++d) {
        for (int s = 0; s <= 10; ++s) {
            const int64_t ref = d == 3 ? 150000000000000000 : refs[s][d];
            SCOPED_TRACE(testing::Message() << "difficulty " << d << " section " << s);
            for (int r = 0; r < 10; ++r) {
                const int64_t threshold = ref / steps[r][0] * steps[r][1];
                EXPECT_EQ(GetClearRank(d, s, threshold), ref == 0 ? 0 : r);
                EXPECT_EQ(GetClearRank(d, s, threshold - 1), ref == 0 ? 10 : r + 1);
            }
            // The largest int64 score must still give rank 0, so comparing against the thresholds
            // must not overflow.
            EXPECT_EQ(GetClearRank(d, s, std::numeric_limits<int64_t>::max()), 0);
        }
    }

    struct Case {
        int difficulty, section;
        int64_t score;
        int rank;
    };
    // Example: Extra rank 1 needs 1.5e17 / 100 x 75 = 112500000000000000, so one less falls to
    // rank 2.
    const Case cases[] = {
        {1, 1, 375000000000000, 1},  // = ref / 100 x 75
        {1, 1, 374999999999999, 2},
        {0, 1, 1050000000000, 9},  // 350e12 / 10000 x 30
        {0, 1, 1049999999999, 10},
        {2, 7, 15000000000000000, 0},
        {3, 8, 150000000000000000, 0},
        {3, 8, 112499999999999999, 2},
        {3, 1, 450000000000000, 9},
        {1, 0, 0, 0},
        {1, 9, -1, 10},
        {4, 1, 0, 0},  // outside the table: a reference of 0
        {1, 11, 5, 0},
        {-1, -1, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetClearRank(c.difficulty, c.section, c.score), c.rank)
            << c.difficulty << " " << c.section << " " << c.score;
    }
}

// Places are 1-based: with entries 1000, 900 ... 100, a total of 1000 takes place 2 (900 is the
// first strictly below), and 100 or less gives 0.
TEST_F(ScoreSystemTest, TheRankingPlaceIsTheFirstEntryStrictlyBelowTheTotal) {
    auto& table = cPlayData::GetInstance().rankings[2];
    // The ranking tables live in the shared play data, so the table is copied here and restored at
    // the end of the test.
    const auto saved = table;
    for (int j = 0; j < 10; ++j) table[static_cast<size_t>(j)].score = (10 - j) * 100;
    params.level = 2;
    score.params = &params;
    struct Case {
        int64_t total;
        int place;
    };
    for (const Case& c : {Case{2000, 1}, Case{1000, 2}, Case{999, 2}, Case{901, 2}, Case{900, 3},
                          Case{101, 10}, Case{100, 0}, Case{0, 0}}) {
        score.ResetRecords();
        // The total is split across records 1 and 7, so the place must come from the sum of all
        // records rather than from one of them.
        score.records[1].score = c.total / 2;
        score.records[7].score = c.total - c.total / 2;
        EXPECT_EQ(score.GetRankingPosition(), c.place) << c.total;
    }
    // Level 12 has no ranking table, and null params has no level, so both give place 0.
    params.level = 12;
    EXPECT_EQ(score.GetRankingPosition(), 0) << "no table for the level";
    score.params = nullptr;
    EXPECT_EQ(score.GetRankingPosition(), 0);
    table = saved;
}

TEST_F(ScoreSystemTest, ScoresStayInSixtyFourBitsAtTheLargestValues) {
    // The Extra reference and a full game of such sections.
    EXPECT_EQ(FormatNumber(150000000000000000), "15,0000,0000,0000,0000");
    EXPECT_EQ(FormatNumber(9223372036854775807), "922,3372,0368,5477,5807");
    EXPECT_EQ(FormatNumber(1234), "1234");
    EXPECT_EQ(FormatNumber(12345), "1,2345");
    // Eleven records of 1.5e17 total 1.65e18, which still fits in int64.
    for (StageRecord& record : score.records) record.score = 150000000000000000;
    EXPECT_EQ(score.GetTotalScore(), 1650000000000000000);
    EXPECT_EQ(FormatNumber(score.GetTotalScore()), "165,0000,0000,0000,0000");

    // The largest spell award: Lunatic "Grand Ensemble" (3.5e10) at a rate of 100000.00 %; at
    // a rate no boss reaches the product would leave 64 bits, and stops at the largest score.
    g_Difficulty = 2;
    // 1e7 x 3.5e10 = 3.5e17 fits in 64 bits; int32 max x 3.5e10 does not, and the award is
    // expected to stop at the int64 maximum.
    for (const auto& [rate, amount] :
         {std::pair<int32_t, int64_t>{10000000, 350000000000000000},
          std::pair<int32_t, int64_t>{std::numeric_limits<int32_t>::max(),
                                      std::numeric_limits<int64_t>::max()}}) {
        Begin(6, 2);
        score.SetBossSection(true, 5);
        score.spellActive = 1;
        score.StartSpellCard(4);
        score.current->rate = rate;
        cGameBonus::GetInstance().awards.clear();
        ASSERT_TRUE(score.EndSpellCard());
        EXPECT_EQ(cGameBonus::GetInstance().awards[0].amount, amount);
    }

    // Revolution pay adds to a score near the Extra reference without wrapping.
    Begin(8, 3);
    score.current->score = 149999999999000000;
    score.current->rate = 1000000;
    score.Update();
    // Extra pays 1e6 x 1010 = 1010000000 on top of 149999999999000000, and the sum must rank 0
    // against the 1.5e17 reference.
    EXPECT_EQ(score.current->score, 150000001009000000);
    EXPECT_EQ(GetClearRank(3, 8, score.current->score), 0);
}

}  // namespace

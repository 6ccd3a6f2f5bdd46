// The score display drawn on the headless backend: which pictures, numbers and texts land where,
// with which blend and colour, in a normal game, in fever, in a boss spell and in Extra.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/font_system.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/shader_quad.h"
#include "core/text_format.h"
#include "game/bonus_award.h"
#include "game/game_system.h"
#include "game/play_data.h"
#include "game/score_system.h"
#include "objects/player.h"
#include "platform/headless/headless.h"
#include "platform/kit_math.h"
#include "support/test_support.h"

namespace {

using Record = kit::DrawRecord;

// One number read back from a run of glyph draws. The defaulted == compares every field, so an
// expected Number{"2", 650, 67} also requires colour 255 and blendParam 255.
struct Number {
    std::string text;  // as drawn, left to right
    int x = 0;         // of the last character, where drawing starts
    int y = 0;
    int colour = 255;  // red channel of the colour scale
    int blendParam = 255;
    bool operator==(const Number&) const = default;
};

// Draws the score display on the headless backend and reads the recorded calls back by cell name.
// score is a shared singleton, so every setting a test changes must be put back in TearDown.
class ScoreDisplayTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. The csv paths are relative, so they are loaded with the
    // current folder set to TOVRA_DATA_DIR. Shaders and the font system are ready before any test
    // draws.
    static void SetUpTestSuite() {
        testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        cScoreSystem::GetInstance().LoadCsv("data/img/System/System_ScoreSystemImg.csv");
        cGameBonus::GetInstance().LoadCsv("data/img/System/System_Bonus.csv");
        LoadShaders();
        cFontSystem::GetInstance();
    }

    // Runs before each test. It clears the headless records, then saves the geometry and
    // achievements that TearDown puts back. It restarts the score for level 1, section 1, not a
    // boss section. BuildNames comes last because it reads the image handles the loaded csv gave.
    void SetUp() override {
        headless::Reset();
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        savedGeometry = g;
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        g_Difficulty = 1;
        cGameBonus::GetInstance().Reset();
        // Zeroing the medals means only the achievements a test sets are drawn.
        savedAchievements = cPlayData::GetInstance().achievements;
        cPlayData::GetInstance().achievements.fill(0);

        params.level = 1;
        params.section = 1;
        params.speedCode = 2;
        params.shotType = 1;
        params.spellType = 2;
        params.lives = 3;
        params.lifeCapCode = 4;
        score.ResetRecords();
        score.StartSection(1);
        score.SetBossSection(false, 0);
        // score keeps &params; TearDown nulls the pointer because params dies with the fixture.
        score.StartGame(&params, 1);
        score.ShowDisplay(true, true);
        // The player starts at y 500, below the 250 line at which the field display fades.
        cPlayer::CreatePlayer(400.0, 500.0);
        BuildNames();
    }

    // Puts back every singleton setting the tests touch. The draw target returns to the back
    // buffer because Extra draws into its own target.
    void TearDown() override {
        cScreenGeometry::GetInstance() = savedGeometry;
        cPlayData::GetInstance().achievements = savedAchievements;
        cPlayer::GetInstance().Clear();
        cPlayer::GetInstance().currentPlayer.reset();
        cGameBonus::GetInstance().Reset();
        score.spellActive = 0;
        score.extraMode = 0;
        score.bossSection = 0;
        score.params = nullptr;
        g_Difficulty = 1;
        SetDrawTarget(kBackBuffer);
    }

    // "key#row" of every cell the display can draw, to read the records back by name.
    void BuildNames() {
        // Maps each handle to "key#row", e.g. "AchieveIcon#3" is row 3 of AchieveIcon. A handle
        // met twice keeps the last name given.
        names.clear();
        for (const char* key :
             {"ScoreFrame1",   "ScoreFrame2",      "ScoreFrame3",   "ScoreFrame4",   "StrFrame",
              "Str_Speed",     "Str_Shot",         "Str_Speel",     "Str_SpeedList", "Str_ShotList",
              "Str_SpellList", "Achieve",          "AchieveIcon",   "AchieveWaku",   "BonusStr",
              "BonusBar",      "BonusBarCore",     "HistorySpell",  "HistoryLine",   "HistoryStar",
              "ScoreLine",     "RevolutionEffect", "RevolutionStr", "LifeCap",       "LifeIcon",
              "RateStr",       "PerStr",           "SpellFrame",    "FeverLine"}) {
            const cImgData* entry = score.FindImgData(key);
            ASSERT_NE(entry, nullptr) << key;
            for (size_t i = 0; i < entry->handles.size(); ++i)
                names[entry->handles[i]] = std::string(key) + "#" + std::to_string(i);
        }
        // Each glyph set has 13 cells: digits 0 to 9, a separator, a second separator and "%". The
        // names are "set:glyph", e.g. "Num_White:7". Num_Blue_L has '.' in place of ':'.
        for (const char* set : {"Num_White", "Num_Blue_L", "Num_Red"}) {
            const cImgData* entry = score.FindImgData(set);
            ASSERT_NE(entry, nullptr) << set;
            ASSERT_EQ(entry->handles.size(), 13u) << set;
            const std::string glyphs =
                set == std::string("Num_Blue_L") ? "0123456789,.%" : "0123456789,:%";
            for (size_t i = 0; i < 13; ++i)
                names[entry->handles[i]] = std::string(set) + ":" + glyphs[i];
        }
    }

    // Handles not in the map, such as those of rectangles and texts, get an empty name, so they
    // match no cell.
    std::string Name(const Record& r) const {
        const auto it = names.find(r.handle);
        return it == names.end() ? std::string() : it->second;
    }

    // Clears the headless records first, so the result holds only this one score.Draw().
    std::vector<Record> Draw() {
        headless::ClearDrawCalls();
        score.Draw();
        return headless::DrawCalls();
    }

    // Every draw of a cell, in order.
    std::vector<Record> Of(const std::vector<Record>& calls, const std::string& name) const {
        std::vector<Record> out;
        for (const Record& r : calls)
            if (Name(r) == name) out.push_back(r);
        return out;
    }

    // The numbers of a glyph set, one per run of consecutive glyph draws.
    std::vector<Number> Numbers(const std::vector<Record>& calls, const std::string& set) const {
        std::vector<Number> out;
        bool inRun = false;
        for (const Record& r : calls) {
            const std::string name = Name(r);
            // rfind from position 0 is a prefix test. "Num_White" therefore does not match
            // "Num_White_X:" names, thanks to the ':'.
            if (name.rfind(set + ":", 0) != 0) {
                inRun = false;
                continue;
            }
            if (!inRun) {
                out.push_back(
                    {"", static_cast<int>(r.x), static_cast<int>(r.y), r.colorR, r.blendParam});
                inRun = true;
            }
            out.back().text.insert(out.back().text.begin(), name.back());
        }
        return out;
    }

    // x of every glyph of the run-th number of a set, in drawing order (last character first).
    std::vector<int> GlyphXs(const std::vector<Record>& calls, const std::string& set,
                             size_t run) const {
        // Uses the same run splitting as Numbers. A run index past the end gives an empty vector,
        // so the comparison fails instead of reading out of range.
        std::vector<std::vector<int>> runs;
        bool inRun = false;
        for (const Record& r : calls) {
            if (Name(r).rfind(set + ":", 0) != 0) {
                inRun = false;
                continue;
            }
            if (!inRun) runs.emplace_back();
            inRun = true;
            runs.back().push_back(static_cast<int>(r.x));
        }
        return run < runs.size() ? runs[run] : std::vector<int>{};
    }

    static std::vector<Record> Texts(const std::vector<Record>& calls) {
        std::vector<Record> out;
        for (const Record& r : calls)
            if (std::string(r.op) == "DrawTextWithFont") out.push_back(r);
        return out;
    }

    // Texts are checked by their right edge, the x plus the measured width, so right-aligned lines
    // all meet at one value such as 780.
    static int RightEdge(const Record& text) {
        return static_cast<int>(text.x) +
               MeasureTextWidthWithFont(text.text.c_str(), 64, text.handle, 0);
    }

    cScoreSystem& score = cScoreSystem::GetInstance();
    PlayParams params;
    std::map<ImageHandle, std::string> names;
    cScreenGeometry savedGeometry;
    std::array<int32_t, 100> savedAchievements{};
};

// With the field HUD and side-panel info off, only ScoreFrame2 is drawn. Style 1 then draws two
// rectangles whose colour follows g_Difficulty, and with the side panels off nothing is drawn at
// all.
TEST_F(ScoreDisplayTest, BetweenGamesOnlyTheFramesAreDrawn) {
    score.fieldHudShown = 0;
    score.sidePanelInfoShown = 0;
    std::vector<Record> calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Name(calls[0]), "ScoreFrame2#0");
    EXPECT_EQ(calls[0].x, 0);
    EXPECT_EQ(calls[0].blendMode, BlendAlpha);
    EXPECT_EQ(calls[0].blendParam, 255);

    // Style 1: two washes in the difficulty's colour.
    score.sidePanelStyle = 1;
    struct Case {
        int difficulty;
        ColorValue colour;
    };
    // Difficulty 3 expects colour 0.
    for (const Case& c : {Case{0, 0x006000}, Case{1, 0x000080}, Case{2, 0xFF0000}, Case{3, 0}}) {
        g_Difficulty = c.difficulty;
        calls = Draw();
        ASSERT_EQ(calls.size(), 2u);
        for (const Record& r : calls) {
            EXPECT_STREQ(r.op, "DrawRect");
            EXPECT_EQ(r.color, c.colour);
            EXPECT_EQ(r.blendMode, BlendAlpha);
            EXPECT_EQ(r.blendParam, 50);
        }
        // The washes cover 0 to 175 and 625 to 800, the two sides of a 450-wide gap on the
        // 800-wide screen.
        EXPECT_EQ(calls[0].x2, 175);
        EXPECT_EQ(calls[1].x, 625);
        EXPECT_EQ(calls[1].x2, 800);
    }
    score.sidePanelsShown = 0;
    EXPECT_TRUE(Draw().empty());
}

TEST_F(ScoreDisplayTest, ANormalGameShowsSettingsAchievementsBonusesAndTheFieldDisplay) {
    cPlayData::GetInstance().achievements[0] = 3;
    cPlayData::GetInstance().achievements[8] = 1;
    cGameBonus& bonus = cGameBonus::GetInstance();
    bonus.levels = {2, 0, 13, 1};
    bonus.stageBonusCount = 2;
    bonus.stageBonusSlots = 7;
    score.current->rate = 25000;  // rate level 2: 25 % of the way from 20000 to 40000
    score.current->kills = 1350;
    score.current->erased = 170;
    // The expected total "1,2345,6789" is 123450000 plus this 6789.
    score.records[0].score = 6789;
    score.current->score = 123450000;
    const std::vector<Record> calls = Draw();

    // Left panel: frames, labels and the chosen settings by row.
    struct Cell {
        const char* name;
        int x, y;
    };
    for (const Cell& c :
         {Cell{"Str_Speed#0", 4, 34}, Cell{"Str_SpeedList#2", 34, 60}, Cell{"Str_Shot#0", 4, 104},
          Cell{"Str_ShotList#1", 20, 130}, Cell{"Str_Speel#0", 4, 174},
          Cell{"Str_SpellList#2", 20, 200}, Cell{"Achieve#0", 10, 275},
          Cell{"BonusStr#4", 630, 280}, Cell{"ScoreLine#0", 175, 0}}) {
        const std::vector<Record> found = Of(calls, c.name);
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_EQ(found[0].x, c.x) << c.name;
        EXPECT_EQ(found[0].y, c.y) << c.name;
        EXPECT_EQ(found[0].blendParam, 255) << c.name;
    }
    EXPECT_EQ(Of(calls, "StrFrame#0").size(), 3u);

    // Achievements: 4 columns of 7; medals at full alpha, every outline at 100.
    const std::vector<Record> outlines = Of(calls, "AchieveWaku#0");
    // There are 28 outlines, 4 columns of 7. Cell i sits at x 10 + 40·(i/7), y 300 + 40·(i%7).
    // Cell 8 is column 1, row 1: (50, 340). Cell 27 is column 3, row 6: (130, 540).
    ASSERT_EQ(outlines.size(), 28u);
    EXPECT_EQ(outlines[8].x, 50);
    EXPECT_EQ(outlines[8].y, 340);
    EXPECT_EQ(outlines[27].x, 130);
    EXPECT_EQ(outlines[27].y, 540);
    for (const Record& r : outlines) EXPECT_EQ(r.blendParam, 100);
    // achievements[0] = 3 draws medal row 3 in cell 0. achievements[8] = 1 below draws row 1 in
    // cell 8.
    const std::vector<Record> gold = Of(calls, "AchieveIcon#3");
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_EQ(gold[0].x, 10);
    EXPECT_EQ(gold[0].y, 300);
    EXPECT_EQ(gold[0].blendParam, 255);
    const std::vector<Record> bronze = Of(calls, "AchieveIcon#1");
    ASSERT_EQ(bronze.size(), 1u);
    EXPECT_EQ(bronze[0].x, 50);
    EXPECT_EQ(bronze[0].y, 340);

    // Right panel: the four levels with their progress markers, then the stage bonus.
    const std::vector<Record> markers = Of(calls, "BonusBarCore#0");
    ASSERT_EQ(markers.size(), 4u);
    // Marker k sits at x 670 plus progress[k]. The bonus rows are 60 apart: markers from y 65,
    // labels from 40.
    const int progress[4] = {25, 0, 50, 70};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(markers[k].x, 670 + progress[k]) << k;
        EXPECT_EQ(markers[k].y, 65 + 60 * k) << k;
        ASSERT_EQ(Of(calls, "BonusStr#" + std::to_string(k)).size(), 1u);
        EXPECT_EQ(Of(calls, "BonusStr#" + std::to_string(k))[0].y, 40 + 60 * k);
    }
    const std::vector<Number> white = Numbers(calls, "Num_White");
    ASSERT_EQ(white.size(), 6u);
    EXPECT_EQ(white[0], (Number{"2", 650, 67}));
    EXPECT_EQ(white[2], (Number{"13", 650, 187}));
    EXPECT_EQ(white[4], (Number{"2", 650, 307}));
    // Seven pips 16 apart (100 / 6): two paid in white, the rest black.
    const std::vector<Record> pips = Of(calls, "BonusBarCore#4");
    // 100 / 6 is 16 in integers. The first stageBonusCount (2) pips are white.
    ASSERT_EQ(pips.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pips[i].x, 670 + 16 * i);
        EXPECT_EQ(pips[i].y, 305);
        EXPECT_EQ(pips[i].colorR, i < 2 ? 255 : 0);
    }

    // In the field: the total, grouped by four, the life cap and three lives from 105 left of
    // the centre, the rate with its label just left of it, and the fever time.
    EXPECT_EQ(white[5], (Number{"1,2345,6789", 560, 2}));
    // 12 a digit; a comma 4 right of the pen and 6 wide.
    EXPECT_EQ(GlyphXs(calls, "Num_White", 5),
              (std::vector<int>{560, 548, 536, 524, 516, 506, 494, 482, 470, 462, 452}));
    const std::vector<Record> cap = Of(calls, "LifeCap#4");
    ASSERT_EQ(cap.size(), 1u);
    EXPECT_STREQ(cap[0].op, "DrawImageRotated");
    EXPECT_EQ(cap[0].x, 400);
    EXPECT_EQ(cap[0].y, 34);
    const std::vector<Record> lives = Of(calls, "LifeIcon#0");
    ASSERT_EQ(lives.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The lives start 105 left of the 400 centre (295), then step by 24.
        EXPECT_EQ(lives[i].x, 295 + 24 * i);
        EXPECT_EQ(lives[i].y, 19);
    }
    EXPECT_TRUE(Of(calls, "RevolutionStr#0").empty());
    const std::vector<Number> blue = Numbers(calls, "Num_Blue_L");
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_EQ(blue[0], (Number{"2,5000", 588, 34}));
    // 30 a digit; a comma 6 right of the pen and 24 wide, counting 18 in the width.
    EXPECT_EQ(GlyphXs(calls, "Num_Blue_L", 0), (std::vector<int>{588, 558, 528, 498, 474, 444}));
    const std::vector<Record> rateLabel = Of(calls, "RateStr#0");
    ASSERT_EQ(rateLabel.size(), 1u);
    // The label's right edge is 10 left of the last glyph's 588. The number's width is 5 digits of
    // 30 plus 18 for the comma, 168, so x = 578 − 168 = 410.
    EXPECT_EQ(rateLabel[0].x, 578 - (5 * 30 + 18));
    EXPECT_EQ(rateLabel[0].y, 54);
    ASSERT_EQ(Of(calls, "FeverLine#0").size(), 1u);
    EXPECT_EQ(Of(calls, "FeverLine#0")[0].x, 230);
    const std::vector<Number> red = Numbers(calls, "Num_Red");
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0], (Number{"01:00", 239, 50}));
    EXPECT_TRUE(Of(calls, "SpellFrame#0").empty());
    EXPECT_TRUE(Texts(calls).empty());
}

TEST_F(ScoreDisplayTest, FeverRevolutionAndThePlayerInTheUpperFieldChangeTheFieldDisplay) {
    struct Case {
        bool on;
        int time;
        const char* text;
        int colour;
    };
    // Each case sets feverOn and feverTime and expects this text and red channel. Only the off
    // case at 300 dims to 100.
    for (const Case& c : {Case{true, 1500, "02:49", 255}, Case{false, 300, "00:49", 100},
                          Case{false, 600, "01:00", 255}, Case{true, 5, "00:00", 255}}) {
        score.feverOn = c.on;
        score.feverTime = c.time;
        const std::vector<Number> red = Numbers(Draw(), "Num_Red");
        ASSERT_EQ(red.size(), 1u);
        EXPECT_EQ(red[0].text, c.text);
        EXPECT_EQ(red[0].colour, c.colour) << c.text;
    }

    // At the cap Revolution replaces the lives, in the cycling colour.
    score.lives = 9;
    score.revolutionBlink = 20;
    cPlayer::GetPlayerObj()->y = 249.0;
    std::vector<Record> calls = Draw();
    EXPECT_TRUE(Of(calls, "LifeCap#4").empty());
    EXPECT_TRUE(Of(calls, "LifeIcon#0").empty());
    const std::vector<Record> effect = Of(calls, "RevolutionEffect#0");
    ASSERT_EQ(effect.size(), 1u);
    // The expected colour is packed 0xRRGGBB, split here into its three channels.
    const ColorValue cycle = HsvToRgb(200, 120.0, 0.75);
    EXPECT_EQ(effect[0].colorR, static_cast<int>(cycle >> 16));
    EXPECT_EQ(effect[0].colorG, static_cast<int>((cycle >> 8) & 0xFF));
    EXPECT_EQ(effect[0].colorB, static_cast<int>(cycle & 0xFF));
    EXPECT_EQ(effect[0].x, 400);
    EXPECT_EQ(effect[0].y, 30);
    const std::vector<Record> word = Of(calls, "RevolutionStr#0");
    ASSERT_EQ(word.size(), 1u);
    EXPECT_EQ(word[0].colorR, 255);
    // The player above y 250: the field display fades to 50.
    EXPECT_EQ(Of(calls, "ScoreLine#0")[0].blendParam, 50);
    EXPECT_EQ(word[0].blendParam, 50);
    EXPECT_EQ(Numbers(calls, "Num_Red")[0].blendParam, 50);
    EXPECT_EQ(Of(calls, "StrFrame#0")[0].blendParam, 255) << "the side panels do not fade";
    // The fade needs y below 250 strictly: 249 fades, 250 does not.
    cPlayer::GetPlayerObj()->y = 250.0;
    EXPECT_EQ(Of(Draw(), "ScoreLine#0")[0].blendParam, 255);
}

TEST_F(ScoreDisplayTest, ABossSpellShowsItsCardTheHistoryAndThePercentRate) {
    params.section = 6;
    score.StartSection(6);
    score.SetBossSection(true, 5);
    g_Difficulty = 1;
    // Row 0 of the history for difficulty 1, section 6 holds {7, 3, 254321}. The 254321 appears as
    // "MAX:2543.21%", since rates are kept in hundredths of a percent.
    auto& history = cPlayData::GetInstance().spellHistory[1][6];
    history.fill(SpellHistoryEntry{});
    history[0] = {7, 3, 254321};
    score.spellRate[0] = 12345;
    // Outcome 1 draws the captured star with its glow, 0 the plain star, 2 no star. Rows beyond
    // the three set here keep outcome 0.
    score.spellOutcome[0] = 1;
    score.spellRate[1] = 0;
    score.spellOutcome[1] = 0;
    score.spellRate[2] = 9000;
    score.spellOutcome[2] = 2;
    score.bossPhase = 40.0;
    score.spellActive = 1;
    score.spellName = "Vell Concerto";
    score.spellBonus = 6000000000;
    score.spellNorma = 60000;
    score.spellCaptures = 3;
    score.spellAttempts = 7;
    score.current->rate = 12345;
    const std::vector<Record> calls = Draw();

    EXPECT_TRUE(Of(calls, "BonusBar#0").empty()) << "no bonus levels in a boss section";
    ASSERT_EQ(Of(calls, "HistorySpell#0").size(), 1u);
    const std::vector<Record> lines = Of(calls, "HistoryLine#0");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].x, 665);
    EXPECT_EQ(lines[4].y, 220);

    // Captured: the star and its glow, fading and shrinking with the boss phase.
    const std::vector<Record> captured = Of(calls, "HistoryStar#5");
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(captured[0].scale, 1.0);
    EXPECT_EQ(captured[0].blendMode, BlendAlpha);
    EXPECT_EQ(captured[1].blendMode, BlendAdd);
    // The glow is blended additively at 153 of 255, at scale 1.1.
    EXPECT_EQ(captured[1].blendParam, 153);
    EXPECT_DOUBLE_EQ(captured[1].scale, 1.1);
    EXPECT_EQ(captured[1].x, 655);
    EXPECT_EQ(captured[1].y, 60);
    // Not played: "0.00%" and the plain star; failed: no star.
    const std::vector<Record> plain = Of(calls, "HistoryStar#0");
    // Rows are 40 apart from y 60, so rows 1 and 3 are at 100 and 180.
    ASSERT_EQ(plain.size(), 3u);  // rows 1, 3 and 4
    EXPECT_EQ(plain[0].y, 100);
    EXPECT_EQ(plain[1].y, 180);

    const std::vector<Record> texts = Texts(calls);
    struct Text {
        const char* text;
        int font, right, y;
    };
    // Each of the five rows gives a rate line (font 15) and a MAX line (font 14), 40 apart. Then
    // come the card name and three card lines. spellBonus 6000000000 is grouped by four, and
    // spellNorma 60000 reads 600.00%.
    const Text expected[] = {
        {"123.45%", 15, 780, 47},
        {"MAX:2543.21%", 14, 780, 66},
        {"0.00%", 15, 780, 87},
        {"MAX:000.00%", 14, 780, 106},
        {"90.00%", 15, 780, 127},
        {"MAX:000.00%", 14, 780, 146},
        {"0.00%", 15, 780, 167},
        {"MAX:000.00%", 14, 780, 186},
        {"0.00%", 15, 780, 207},
        {"MAX:000.00%", 14, 780, 226},
        {"Vell Concerto", 16, 535, 98},
        {"Bonus : 60,0000,0000", 14, 600, 122},
        {"Norma : 600.00%", 14, 600, 134},
        {"History : 3/7", 14, 600, 146},
    };
    ASSERT_EQ(texts.size(), std::size(expected));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_EQ(texts[i].handle, cFontSystem::GetInstance().Get(expected[i].font)) << i;
        EXPECT_EQ(RightEdge(texts[i]), expected[i].right) << expected[i].text;
        EXPECT_EQ(texts[i].y, expected[i].y) << expected[i].text;
        EXPECT_EQ(texts[i].color, 0xFFFFFFu);
    }
    const std::vector<Record> frame = Of(calls, "SpellFrame#0");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].x, 155);
    EXPECT_EQ(frame[0].y, 80);

    // The rate as a percent, with "%" after it.
    const std::vector<Number> blue = Numbers(calls, "Num_Blue_L");
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_EQ(blue[0], (Number{"123.45", 556, 34}));
    // The digits 5 and 4 are at 556 and 526. The pen is then at 496: the '.' is drawn 6 right of
    // it at 502, and the pen steps 24 to 472 for 3, 2 and 1.
    EXPECT_EQ(GlyphXs(calls, "Num_Blue_L", 0), (std::vector<int>{556, 526, 502, 472, 442, 412}));
    ASSERT_EQ(Of(calls, "PerStr#0").size(), 1u);
    EXPECT_EQ(Of(calls, "PerStr#0")[0].x, 582);
    EXPECT_TRUE(Of(calls, "RateStr#0").empty());
}

TEST_F(ScoreDisplayTest, TheExtraPanelsAreDrawnApartAndLaidOverThroughTheMosaic) {
    params.level = 3;
    params.section = 8;
    params.lifeCapCode = 5;
    score.ResetRecords();
    score.StartSection(8);
    score.SetBossSection(true, 10);
    score.StartGame(&params, 3);
    // StartGame at level 3 must have given the Extra mosaic a draw target.
    ASSERT_GT(score.extraQuad.target, 0);
    score.extraCounter = 30;
    score.extraFactor = 3.0;
    headless::ClearShaderDraws();
    std::vector<Record> calls = Draw();

    // Black sides on the frame, then everything of the panels in the Extra target.
    ASSERT_GE(calls.size(), 3u);
    // The black side rectangles go onto the back buffer before any panel drawing: 0 to 174 and
    // from 626.
    EXPECT_STREQ(calls[0].op, "DrawRect");
    EXPECT_EQ(calls[0].x2, 174);
    EXPECT_EQ(calls[0].blendMode, BlendNone);
    EXPECT_EQ(calls[0].target, kBackBuffer);
    EXPECT_EQ(calls[1].x, 626);
    // The Extra target is cleared before the panels are drawn into it.
    EXPECT_STREQ(calls[2].op, "ClearDrawTarget");
    EXPECT_EQ(calls[2].target, score.extraQuad.target);
    EXPECT_EQ(Name(calls[3]), "ScoreFrame4#0");
    EXPECT_EQ(calls[3].target, score.extraQuad.target);
    const std::vector<Record> texts = Texts(calls);
    // Every Extra panel text reads "unknown." and is drawn into the Extra target, not the frame.
    ASSERT_EQ(texts.size(), 28u);
    for (const Record& t : texts) {
        EXPECT_EQ(t.text, "unknown.");
        EXPECT_EQ(t.target, score.extraQuad.target);
    }
    EXPECT_EQ(Of(calls, "HistoryLine#0").size(), 14u);
    EXPECT_EQ(Of(calls, "HistoryLine#0").back().y, 580);

    // The mosaic lays the panels over the frame, adding.
    size_t mosaic = 0;
    // Finds the first indexed shader draw. It must exist, or the ASSERT stops the test before
    // indexing past the end.
    while (mosaic < calls.size() && std::string(calls[mosaic].op) != "DrawShaderPrimitiveIndexed")
        ++mosaic;
    ASSERT_LT(mosaic, calls.size());
    EXPECT_EQ(calls[mosaic].text, "PS_Mosaic");
    EXPECT_EQ(calls[mosaic].handle, score.extraQuad.target);
    EXPECT_EQ(calls[mosaic].target, kBackBuffer);
    EXPECT_EQ(calls[mosaic].blendMode, BlendAdd);
    EXPECT_EQ(calls[mosaic].x2, 800);
    EXPECT_EQ(calls[mosaic].y2, 600);
    ASSERT_EQ(headless::ShaderDraws().size(), 1u);
    const headless::ShaderDrawCall& shader = headless::ShaderDraws()[0];
    EXPECT_EQ(shader.Constant("alpha"), 1.0f);
    // The expected value is the float cast of the same expression, so the constant must match it
    // exactly. The sine term is at its peak here, giving 2.75 + 3 = 5.75.
    EXPECT_EQ(shader.Constant("mosLv"),
              static_cast<float>(2.75 * KitSin(90.0 * 0.01745277777777778) + 3.0));
    // The field display after it is on the frame again, with Revolution always on.
    for (size_t i = mosaic + 1; i < calls.size(); ++i) EXPECT_EQ(calls[i].target, kBackBuffer);
    EXPECT_EQ(Of(calls, "RevolutionStr#0").size(), 1u);
    // Drawing has to end on the back buffer, or later drawing would land in the Extra target.
    EXPECT_EQ(GetDrawTarget(), kBackBuffer);

    // With only the frames asked for, drawing still comes back to the frame.
    score.sidePanelInfoShown = 0;
    calls = Draw();
    EXPECT_TRUE(Texts(calls).empty());
    EXPECT_EQ(GetDrawTarget(), kBackBuffer);
    EXPECT_EQ(calls.back().target, kBackBuffer);
}

}  // namespace

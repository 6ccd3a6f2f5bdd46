// Everything a running game counts: one record per section, lives, the spell gauge, fever time,
// Revolution and the boss spell cards; also the image table of the score display.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/img_library.h"
#include "core/shader_quad.h"

struct PlayParams;

// The result of one section; stored unchanged in replays and ranking entries.
struct StageRecord {
    int64_t score = 0;
    int32_t clearRank = 10;
    int32_t routeFlag = 0;
    int32_t livesAtStart = 0;
    int32_t damage = 0;
    int32_t erased = 0;
    int32_t itemPoints = 0;
    int32_t rate = 1;  // hundredths of a percent, never below 1
    int32_t kills = 0;
    int32_t misses = 0;
    int32_t creditsUsed = 0;
    int32_t extends = 0;
    int32_t reserved = 0;
};
static_assert(sizeof(StageRecord) == 56, "StageRecord is a 56-byte file record");
static_assert(offsetof(StageRecord, clearRank) == 8 && offsetof(StageRecord, damage) == 20 &&
              offsetof(StageRecord, rate) == 32 && offsetof(StageRecord, creditsUsed) == 44 &&
              offsetof(StageRecord, reserved) == 52);

// One boss spell card: its name, the capture bonus before the difficulty factor, and the rate
// (hundredths of a percent) it must reach to count as captured.
struct SpellCardInfo {
    const char* name;
    int64_t bonus;
    int32_t norma;
};

// The spell cards of a boss section (2, 4, 6 or 7); empty for every other section.
std::span<const SpellCardInfo> GetSpellCardTable(int section);

// Grade 0 (best) to 10 of a section's score. Difficulty 3 is Extra. Sections and difficulties
// outside the table have a reference of 0, so any score that is not negative grades 0.
int GetClearRank(int difficulty, int section, int64_t score);

class cScoreSystem : public cImgLibrary {
public:
    static constexpr int kSectionCount = 11;
    static constexpr int kMaxSpellCards = 10;
    static constexpr int kSpellGaugeMax = 1200;
    static constexpr int kFeverTimeStart = 600;  // one second: the display shows 600 units a second
    static constexpr int kExtraFeverTime = 59400;
    static constexpr int kExtraRevolutionStart = 100;
    static constexpr int kAchievementCells = 28;

    static cScoreSystem& GetInstance();

    cScoreSystem();
    // The Extra quad frees its own render target.
    ~cScoreSystem() override = default;

    // Game start: lives, gauges and fever from the parameters; the Extra game starts without
    // lives, with Revolution at 100 and its full-screen effect.
    void StartGame(PlayParams* params, int level);
    void ResetRecords();
    void ResetRecord(int section);
    // The section's record starts afresh and becomes current; gauges full again.
    void StartSection(int section);
    void SetBossSection(bool boss, int spellCount);
    // After a credit only the running section's record survives; its score shows the credits
    // used so far.
    void ContinueAfterCredit();
    // Once per game update, last of all steps.
    void Update();
    // The score display: side panels and the in-field display, once per displayed frame.
    void Draw();

    void StartSpellCard(int spellIndex);
    // Judges the running spell card against its norma and queues its award; false (and nothing
    // else) when no card runs.
    bool EndSpellCard();
    // A boss's spell card begins: marked running, then started.
    void OpenSpellCard(int spellIndex);
    // A boss's spell card closes: judged, no longer running, then one extend (none for the final
    // boss's last card).
    void CloseSpellCard(bool extend = true);
    // Time spent in a boss's spells and scripted scenes: the damage and erased counts each rise by
    // amount, and the rate with them.
    void CountBossTime(int amount);
    // A familiar of the extra boss shot down: one of the counts rises by amount, and the rate
    // with it.
    void RaiseDamageCount(int amount);
    void RaiseErasedCount(int amount);
    // A boss section's opening gift of item points: the fever ceiling grows with them and the
    // fever time is filled to it.
    void GiveItemGift(int points);
    // A miss takes a tenth of the damage and erased counts, and so of the rate.
    void ApplyMissPenalty();
    // A miss outside the tutorial costs a life and the Revolution count and is counted in the
    // section's record.
    void TakeMissLife();
    // The player starts or ends fever; a spent fever time ends it in Update too.
    void StartFever();
    void EndFever();
    // Takes a spell's cost from the gauge when the gauge still holds it.
    void SpendSpellGauge(int cost);
    // A collected item's points go to the section's record; every ten of them raise the fever
    // ceiling by 6 over its 600.
    void CollectItem(int value);
    // One extend: a life, or a step of the Revolution bonus while the lives are at their cap.
    // Both arguments are ignored.
    void Extend(int = 0, int = 0);
    void UpdateRate();
    // Life an enemy lost this frame: counted as damage, which raises the rate, then paid at the
    // new rate times 10.
    void ScoreDamage(int damage);
    // An enemy killed: its kill score at the current rate, and one more kill.
    void ScoreKill(int killScore);
    // An enemy bullet ended by touching the player: one more erased in the current record.
    void CountErasedBullet();
    bool IsRevolution() const;
    bool IsFeverReady() const;
    // Whether the gauge pays for a spell of the type (0 BOMB, 1 THUNDER, 2 KAIHOU).
    bool CanCastSpell(int spellType) const;
    // Place 1..10 that the game's total would take in the ranking of its level; 0 for none.
    int GetRankingPosition() const;
    void EntryRanking(const char* name);
    int GetCreditsUsed() const;
    int GetTotalCreditsUsed() const;
    // Sum of the 11 records' scores.
    int64_t GetTotalScore() const;
    void SetFieldHudVisible(bool visible);
    // The display's four switches at once: shown gives the side panels (plain style) and the
    // field display, sidePanelInfo the figures on the side panels.
    void ShowDisplay(bool shown, bool sidePanelInfo);
    // The side panels beside the play area in a style of their own (1: coloured by the level).
    void ShowSidePanels(int style);
    // No side panels and none of their figures: the play area has taken the whole screen. The
    // field display stays as it is.
    void HideSidePanels();
    // The section is over: the gauges stand still and fever ends.
    void FreezeGauges();

    // Number texts in the display's glyph sets, drawn from the last character leftwards from x.
    void DrawNumberWhite(int x, int y, const std::string& text);
    // At y 34; the width drawn.
    int DrawNumberBlue(int x, const std::string& text);
    void DrawNumberRed(int x, int y, const std::string& text, bool centre);

    StageRecord* current = nullptr;
    std::array<StageRecord, kSectionCount> records{};
    // Display switches of the score display.
    uint8_t sidePanelsShown = 1;
    int sidePanelStyle = 0;
    uint8_t fieldHudShown = 0;
    uint8_t sidePanelInfoShown = 0;
    cImgData* scoreFrame = nullptr;
    ColorValue rainbowColour = 0xFFFFFF;
    int rainbowStep = 0;
    int revolutionCount = 0;
    int revolutionBlink = 0;
    uint8_t gaugesFrozen = 0;
    PlayParams* params = nullptr;
    int lives = 2;
    int spellGauge = kSpellGaugeMax;
    int feverTime = kFeverTimeStart;
    int feverMax = kFeverTimeStart;
    uint8_t feverOn = 0;
    int feverExtends = 0;
    uint8_t bossSection = 0;
    uint8_t spellActive = 0;
    int spellIndex = 0;
    std::string spellName;
    int64_t spellBonus = 0;
    int spellNorma = 0;
    int spellAttempts = 0;
    int spellCaptures = 0;
    int spellCount = 0;
    std::array<int, kMaxSpellCards> spellRate{};
    std::array<int, kMaxSpellCards> spellOutcome{};  // 0 not played, 1 captured, 2 failed
    double bossPhase = 0.0;
    uint8_t extraMode = 0;
    cShaderQuad extraQuad;
    ImageHandle extraSavedTarget = 0;
    int extraCounter = 0;
    double extraFactor = 3.0;
    double extraFactorNext = 3.0;

private:
    // The score display's parts, in drawing order.
    bool DrawSideFrames();
    void DrawLeftPanel();
    void DrawBonusPanel();
    void DrawSpellHistory();
    void FinishExtraPanels();
    void DrawFieldHud();
    // A glyph of a number set; 0 (draws nothing) when the table lacks it.
    ImageHandle GetGlyph(const char* key, int glyph);
    // Cell (row, variant 0, frame 0) of an entry; 0 when the table lacks it.
    ImageHandle GetCell(const char* key, int row);
};

// Everything a running game counts: one record per section, lives, the spell gauge, fever time,
// Revolution and the boss spell cards; also the image table of the score display.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/img_library.h"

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

class cScoreSystem : public cImgLibrary {
public:
    static constexpr int kSectionCount = 11;

    static cScoreSystem& GetInstance();

    cScoreSystem();
    ~cScoreSystem() override = default;

    // Game start: lives, gauges and fever from the parameters; the Extra game starts without
    // lives and with Revolution at 100.
    void StartGame(PlayParams* params, int level);
    void ResetRecords();
    void ResetRecord(int section);
    // The section's record starts afresh and becomes current; gauges full again.
    void StartSection(int section);
    void SetBossSection(bool boss, int spellCount);
    // After a credit only the running section's record survives; its score shows the credits
    // used so far.
    void ContinueAfterCredit();
    void Update();
    // The score display: side panels and the in-field display, once per displayed frame.
    void Draw();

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
    int spellGauge = 1200;
    int feverTime = 600;
    int feverMax = 600;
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
    std::array<int, 10> spellRate{};
    std::array<int, 10> spellOutcome{};  // 0 not played, 1 captured, 2 failed
    double bossPhase = 0.0;
    uint8_t extraMode = 0;
    int extraCounter = 0;
    double extraFactor = 3.0;
    double extraFactorNext = 3.0;
};

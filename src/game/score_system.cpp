#include "game/score_system.h"

#include <algorithm>

#include "game/game_system.h"

cScoreSystem& cScoreSystem::GetInstance() {
    static cScoreSystem instance;
    return instance;
}

cScoreSystem::cScoreSystem() {
    current = &records[0];
}

void cScoreSystem::StartGame(PlayParams* newParams, int level) {
    params = newParams;
    lives = params->lives;
    spellGauge = 1200;
    feverTime = 600;
    feverMax = 600;
    feverOn = 0;
    extraMode = 0;
    feverExtends = 0;
    // The side-panel frame of the level and the Extra game's full-screen effect come with the
    // score display.
    (void)level;
    if (params->level >= 3) {
        lives = 0;
        extraMode = 1;
        feverTime = 59400;
        feverMax = 59400;
        revolutionCount = 100;
    }
}

void cScoreSystem::ResetRecords() {
    records.fill(StageRecord{});
    current = &records[0];
}

void cScoreSystem::ResetRecord(int section) {
    records.at(section) = StageRecord{};
}

void cScoreSystem::StartSection(int section) {
    records.at(section) = StageRecord{};
    current = &records[section];
    spellGauge = 1200;
    feverTime = 600;
    feverMax = 600;
    feverOn = 0;
    feverExtends = 0;
    revolutionCount = 0;
    gaugesFrozen = 0;
}

void cScoreSystem::SetBossSection(bool boss, int count) {
    bossSection = boss ? 1 : 0;
    spellActive = 0;
    spellCount = count;
    spellRate.fill(0);
    spellOutcome.fill(0);
    bossPhase = 0.0;
}

void cScoreSystem::ContinueAfterCredit() {
    const StageRecord kept = *current;
    const int section = params->section;
    ResetRecords();
    records.at(section) = kept;
    current = &records[section];
    int creditsUsed = 0;
    for (const StageRecord& record : records) creditsUsed += record.creditsUsed;
    current->score = std::min(creditsUsed, 9);
    lives = params->lives;
    feverOn = 0;
}

// The per-frame step (gauges, fever, Revolution pay, the display's colour cycle) comes with the
// rest of the scoring rules.
void cScoreSystem::Update() {}

// The side panels and the in-field display come with the score display.
void cScoreSystem::Draw() {}

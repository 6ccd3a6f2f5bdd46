#include "game/bonus_award.h"

cGameBonus& cGameBonus::GetInstance() {
    static cGameBonus instance;
    return instance;
}

cGameBonus::~cGameBonus() {
    Reset();
}

void cGameBonus::Reset() {
    awards.clear();
    bannerFrame = 0;
    levels.fill(0);
    stageBonusCount = 0;
    stageBonusSlots = 2;
}

void cGameBonus::CheckLevels() {}

void cGameBonus::Step() {}

void cGameBonus::Draw() {}

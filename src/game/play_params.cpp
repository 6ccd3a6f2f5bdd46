#include "game/play_params.h"

bool IsOfferedStockChoice(PlayMode mode, int choice) {
    const int last = mode == PlayMode::Practice ? kMostPracticeLives : kLastLifeCapChoice;
    return choice >= 0 && choice <= last;
}

StartStock GetStartStock(PlayMode mode, int choice) {
    if (mode == PlayMode::Practice) return {choice, kPracticeLifeCap};
    // The lives follow the code as chosen: only the 1-life cap starts without a spare. The Extra
    // keeps no cap, whatever code the player select held.
    return {choice != 0 ? 2 : 1, mode == PlayMode::Extra ? kExtraLifeCap : choice};
}

void SetStartChoices(PlayParams& params, int speedCode, int shotType, int lives, int lifeCapCode,
                     int spellType) {
    params.speedCode = speedCode;
    params.shotType = shotType;
    params.lives = lives;
    params.lifeCapCode = lifeCapCode;
    params.spellType = spellType;
    params.settings = cSystemConf::GetInstance();
}

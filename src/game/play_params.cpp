#include "game/play_params.h"

void SetStartChoices(PlayParams& params, int speedCode, int shotType, int lives, int lifeCapCode,
                     int spellType) {
    params.speedCode = speedCode;
    params.shotType = shotType;
    params.lives = lives;
    params.lifeCapCode = lifeCapCode;
    params.spellType = spellType;
    params.settings = cSystemConf::GetInstance();
}

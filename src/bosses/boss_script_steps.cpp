/*
 * Thin wrappers that hand the boss scripts' shared steps to the sound and score singletons and the
 * section steps. The player is placed at (play centre x, 500).
 */
#include "bosses/boss_script_steps.h"

#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "enemies/section_steps.h"
#include "game/score_system.h"

namespace {

constexpr int kOpeningGift = 510;
constexpr double kPlayerY = 500.0;

}  // namespace

void PlayBossMusic(int music) {
    cSoundSystem::GetInstance().PlayBgm(music, 0, false, true);
}

void GiveOpeningGift() {
    cScoreSystem::GetInstance().GiveItemGift(kOpeningGift);
}

void CloseLastSpell() {
    cScoreSystem::GetInstance().CloseSpellCard();
}

void PlacePlayerForBoss() {
    PlacePlayer(cScreenGeometry::GetInstance().GetPlayCenterX(), kPlayerY);
}

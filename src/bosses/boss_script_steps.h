// Steps that every boss section's script takes the same way.
#pragma once

// The section's music from its beginning, once, in step with the stage frame.
void PlayBossMusic(int music);
// The opening gift of item points: the fever ceiling grows with them and fever fills to it.
void GiveOpeningGift();
// The boss's last spell, closed by the script once the boss is gone: judged, ended, one extend.
void CloseLastSpell();
// The ship at the bottom centre of the play area.
void PlacePlayerForBoss();

// The spell banners: when a boss starts a spell, its cut-in sweeps across the play area over the
// speed-line overlay, the spell's name plate stands under it and the screen shakes lightly until
// the banner ends. The first boss's banner runs on the stage frame; the others on their own
// counters with the shared banner timing, each with its own cut-in.
#pragma once

#include "events/spell_banner_timing.h"
#include "game/game_event.h"

// The first boss's banner for spell 0 to 2, timed on absolute stage frames: set up at the
// spell's start frame, in over ten frames, resting, out over ten frames, gone at its end frame.
class cEventBoss1Spell : public cEventBase {
public:
    cEventBoss1Spell(const int* stageFrame, int spell) : cEventBase(stageFrame), spell(spell) {}

    bool Update() override;
    void Draw() override;

    int spell;
    int alpha = 0;
    int x = -100;  // the cut-in's position; not reset at the start frame
    double scaleX = 0.0;
    double scaleY = 0.0;
    int age = 0;  // updates since creation: the overlay's flicker
};

// The second boss's banner (spells 0 to 3): its cut-in rests at 450, over caution bands with a
// glowing copy that breathes every 60 frames, and a siren at its start.
class cEventBoss2Spell : public cEventBase {
public:
    cEventBoss2Spell(int spell, int showFrames);

    bool Update() override;
    void Draw() override;

    int spell;
    SpellBannerTiming timing;
    int scroll = 0;  // pixels the caution bands have travelled
    int pulse = 0;   // alpha of the glowing copies
    int age = 0;
};

// The sisters' banner (spells 0 to 4): each solo spell shows its sister with two trailing copies
// in her colour, the ensemble spells all three together.
class cEventBoss3Spell : public cEventBase {
public:
    cEventBoss3Spell(int spell, int showFrames);

    bool Update() override;
    void Draw() override;

    int spell;
    SpellBannerTiming timing;
    int age = 0;
};

// The final boss's banner (spells 0 to 7): her cut-in rests at 600 with two red trailing copies.
class cEventBossFinalSpell : public cEventBase {
public:
    cEventBossFinalSpell(int spell, int showFrames);

    bool Update() override;
    void Draw() override;

    int spell;
    SpellBannerTiming timing;
    int age = 0;
};

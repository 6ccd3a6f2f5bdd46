// A fingerprint of the play after a game update, for replay and determinism checks: all that a
// later update reads and two games could hold differently, so that a game that went another way
// shows at the next hash, not thousands of updates later when its objects part.
//  - The stage runner: the stage frame, every wave's counters, the scripts' work fields and bonus
//    counters, the route and the tutorial's end; what the running section's script keeps beside
//    it from its first update on (whether it has asked for its result, Session1's lane counts).
//  - The game: whether it plays; its play parameters (mode, level, section, speed, shot, spell,
//    life cap, seed, the settings it plays with) and the level the enemies read (g_Difficulty);
//    where the last update left the generator; the input it reads (the mask, the hold counts and
//    the counts kept for the next section); the play area; the result the section asked for.
//  - The score system: every section's record, which record is current, lives, the spell gauge,
//    fever (time, ceiling, on, extends), the Revolution count, whether the gauges stand still, a
//    boss section or the Extra; the section's spell cards (how many, each one's rate and outcome)
//    and the card in play (whether one runs; which, its bonus and norma while it does).
//  - The bonuses: the awards queued, the banner paying them (its frame; its kind, count and
//    amount while it runs), the levels and the stage bonuses.
//  - The current ship's counters: invincibility, shot cooldown, volley, the fever sound's arming,
//    input locked or disabled, and the tutorial's hold on it.
//  - Manager by manager in update order, every object, live or waiting to join: its standing,
//    position, motion (velocity, heading, speed, turn, acceleration), hit shape, hits, life, age,
//    alpha and scale; whether bullets and lasers are being erased; whether space shows behind
//    the clouds; how many presentation events run.
// Left out:
//  - what no update reads before writing it again: the wave last selected, a card's or a banner's
//    figures from before, the enemies a spell listed at its last cast, the updates a frame runs,
//    a script's memory before its first update and that of the sections not running;
//  - what only a start reads: the lives and the section the game started with;
//  - what only the drawing, the sound and the menus read: the score display's switches and
//    animations, the ship's ring and wind, the banner's place, an object's layer, picture,
//    colour, blend mode and animation step, the background's colours, the screen's size, the
//    colour override, the laser flicker, the sound's switch, the live settings (the game plays
//    with its own copy above; the music's keeping in step reads them), the menus' own fields;
//  - what a recording and its playback hold differently by design: the credits, the spell
//    history's counts from the play data, whether the game plays back, and where the input comes
//    from (the devices, the keys, the replay logs and their place), which shows as the input;
//  - what is the same in every game of a section: the image tables and pictures, the scripts,
//    the motion modifiers' lists the scripts define;
//  - the families' own fields (a boss's phase, an enemy's timers), which show in the objects
//    once they move or fire by them.
// tests/game/state_hash_fields_test.cpp changes every field of the classes read here, and every
// global an update reads, in a running game and plays on: a field left out must change no later
// hash. A field added to one of those classes fails there until it is named, hashed or not.
#pragma once

#include <cstdint>

uint64_t HashGameState();

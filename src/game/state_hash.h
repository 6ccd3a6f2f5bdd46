// A fingerprint of the play after a game update, for replay and determinism checks: all that a
// later update reads and two games could hold differently, so that a game that went another way
// shows at the next hash, not thousands of updates later when its objects part.
//  - The stage runner: the stage frame, every wave's counters, the scripts' work fields and bonus
//    counters, the route and the tutorial's end.
//  - The game: its play parameters (mode, level, section, speed, shot, spell, seed, the settings
//    it plays with), where the last update left the generator, and the input it reads (the mask
//    and the hold counts).
//  - The score system: every section's record, which record is current, lives, the spell gauge,
//    fever (time, ceiling, on, extends), the Revolution count, whether the gauges stand still, a
//    boss section or the Extra; the section's spell cards (how many, each one's rate and outcome)
//    and the card in play (whether one runs; which, its bonus and norma while it does). The
//    bonuses: the awards queued, the banner paying them (its frame; its kind, count and amount
//    while it runs), the levels and the stage bonuses.
//  - The current ship's counters: invincibility, shot cooldown, volley, the fever sound's arming,
//    input locked or disabled, and the tutorial's hold on it.
//  - Manager by manager in update order, every live object's standing, position, motion
//    (velocity, heading, speed, turn, acceleration), hit shape, hits, life and age; whether
//    bullets and lasers are being erased; how many presentation events run.
// Left out is what no update reads before writing it again (the wave last selected, a card's or a
// banner's figures from before), what only the drawing reads (the score display's animations, the
// ship's ring and wind, the banner's place), what differs between a recording and its playback by
// design (the credits, the spell history's counts from the play data), and the families' own
// fields (a boss's phase, an enemy's timers), which show in the objects once they move or fire by
// them.
#pragma once

#include <cstdint>

uint64_t HashGameState();

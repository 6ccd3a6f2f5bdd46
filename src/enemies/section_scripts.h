// The section scripts: each is called once per game update, before any object moves, with what
// the stage runner lets the scripts work on. The runner installs them per section.
#pragma once

#include <cstdint>

#include "game/stage_work.h"

class cBGObj_Forest;
class cBGObj_StoneTailLoad;

// Section 0 and every section without a script of its own: the tutorial or the ending scene.
void RunDefaultScript(StageWork& stage);
void RunSession1Script(StageWork& stage);
void RunBoss1Script(StageWork& stage);
void RunSession2Script(StageWork& stage);
void RunBoss2Script(StageWork& stage);
void RunSession3Script(StageWork& stage);
void RunBoss3Script(StageWork& stage);
void RunFinalBossScript(StageWork& stage);
void RunExtraScript(StageWork& stage);

// Session1's own memory beside the stage work, reset at its frame 0: the stage-clear request was
// made; the enemies each of the twelve lanes has sent; the forest it steers all section long.
inline constexpr int kSession1Lanes = 12;
extern uint8_t g_Session1ClearRequested;
extern int g_Session1LaneCounts[kSession1Lanes];
extern cBGObj_Forest* g_Session1Forest;
// Grows (or shrinks) the Session1 forest's picture.
void AddForestScale(double delta);

// Session3's own memory beside the stage work, set at its frame 0: the stage-clear request was
// made; the stone road it turns and reshapes.
extern uint8_t g_Session3ClearRequested;
extern cBGObj_StoneTailLoad* g_Session3StoneTailLoad;
// Set once Session2 has asked for its stage clear, so that it asks once; cleared at its frame 0.
extern uint8_t g_Session2ClearRequested;

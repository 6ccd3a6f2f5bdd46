// The boss sections' scripts: each sets its scene at frame 0, plays the boss's opening, makes the
// boss at a fixed frame and hands it what its phases read, closes the boss's last spell after its
// death and asks for the stage clear. The fight itself is the boss's. Called once per game update
// with the stage runner's work, before any object moves.
#pragma once

#include "game/stage_work.h"

void RunBoss1Script(StageWork& stage);
void RunBoss2Script(StageWork& stage);
void RunBoss3Script(StageWork& stage);
void RunFinalBossScript(StageWork& stage);
void RunExtraScript(StageWork& stage);

// The stage sections' scripts: each is called once per game update, before any object moves, with
// what the stage runner lets the scripts work on. The runner installs them per section. The boss
// sections' scripts are the bosses' (bosses/boss_section_scripts.h).
#pragma once

#include "game/stage_work.h"

// Section 0 and every section without a script of its own: the tutorial or the ending scene.
void RunDefaultScript(StageWork& stage);
void RunSession1Script(StageWork& stage);
void RunSession2Script(StageWork& stage);
void RunSession3Script(StageWork& stage);

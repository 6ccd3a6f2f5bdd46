// The boss sections' scripts come with the section scripts; until then the sections run empty.
#include "game/stage_system.h"

void cStageSystem::ScriptBoss1(cStageSystem&) {}

void cStageSystem::ScriptBoss2(cStageSystem&) {}

void cStageSystem::ScriptBoss3(cStageSystem&) {}

void cStageSystem::ScriptFinalBoss(cStageSystem&) {}

void cStageSystem::ScriptExtra(cStageSystem&) {}

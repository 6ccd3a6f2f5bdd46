// The Session1 script comes with the section scripts; until then the section runs empty.
#include "game/stage_system.h"

void cStageSystem::ScriptSession1(cStageSystem&) {}

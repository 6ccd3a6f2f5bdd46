// The boss sections' scripts come with the section scripts; until then the sections run empty.
#include "enemies/section_scripts.h"

void RunBoss1Script(StageWork&) {}

void RunBoss2Script(StageWork&) {}

void RunBoss3Script(StageWork&) {}

void RunFinalBossScript(StageWork&) {}

void RunExtraScript(StageWork&) {}

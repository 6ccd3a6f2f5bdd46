// The Session2 script comes with the section scripts; until then the section runs empty.
#include "enemies/section_scripts.h"

void RunSession2Script(StageWork&) {}

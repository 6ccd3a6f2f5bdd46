// The script of section 0 and of every section without one of its own: the tutorial or the
// ending scene. It comes with the section scripts; until then the section runs empty.
#include "enemies/section_scripts.h"

void RunDefaultScript(StageWork&) {}

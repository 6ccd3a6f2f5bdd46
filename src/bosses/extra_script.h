// The Extra section's own memory beside the stage work.
#pragma once

class cBGObj_CloudEscapeEx;

// The cloud stream made at frame 0, handed to the extra boss.
extern cBGObj_CloudEscapeEx* g_ExtraCloudEscapeEx;

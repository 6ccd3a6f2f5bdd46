// The events the event list, the section scripts and the bosses start, each made by its own
// creator in events/. The list sits below the events, so it knows them only through these.
#pragma once

#include <memory>

class cEventBase;

// The Session1 opening, timed on the stage frame read through the pointer.
std::unique_ptr<cEventBase> MakeEventStage1Start(const int* stageFrame);
// The fever banner: shown for showFrames updates (then one more to leave), its glow in colour
// (0xRRGGBB).
std::unique_ptr<cEventBase> MakeEventStage1Keep(int showFrames, int colour);
// The Session2 opening and its cloud warning; both count their own frames and only keep the
// stage-frame pointer they are given.
std::unique_ptr<cEventBase> MakeEventStage2Start(const int* stageFrame);
std::unique_ptr<cEventBase> MakeEventSt2_Warning(const int* stageFrame);

// The events the event list, the section scripts and the bosses start, each made by its own
// creator in events/. The list sits below the events, so it knows them only through these.
#pragma once

#include <cstdint>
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
// The tutorial: keeps the stage-frame pointer without reading it and sets *doneFlag once its
// closing transition has covered the screen.
std::unique_ptr<cEventBase> MakeEventTutorial(const int* stageFrame, uint8_t* doneFlag);
// The Session3 opening: the Session2 opening's band and caption on a shorter timeline; counts
// its own frames.
std::unique_ptr<cEventBase> MakeEventStage3Start();

// The first boss's opening, timed on the stage frame: bars, flickering name plates, the cut-in.
std::unique_ptr<cEventBase> MakeEventBoss1Start(const int* stageFrame);
// The first boss's spell banner for spell 0 to 2, timed on the stage frame.
std::unique_ptr<cEventBase> MakeEventBoss1Spell(const int* stageFrame, int spell);
// The second boss's opening and its name card; both count their own frames and only keep the
// stage-frame pointer.
std::unique_ptr<cEventBase> MakeEventBoss2Start(const int* stageFrame);
std::unique_ptr<cEventBase> MakeEventBoss2Name(const int* stageFrame);
// The second boss's spell banner (spell 0 to 3), resting for showFrames updates.
std::unique_ptr<cEventBase> MakeEventBoss2Spell(int spell, int showFrames);
// The three sisters' name cards, timed on the stage frame.
std::unique_ptr<cEventBase> MakeEventBoss3Name(const int* stageFrame);
// The sisters' spell banner (spell 0 to 4), resting for showFrames updates.
std::unique_ptr<cEventBase> MakeEventBoss3Spell(int spell, int showFrames);
// The Extra section's opening; counts its own frames.
std::unique_ptr<cEventBase> MakeEventBossExStart();
// The final boss's opening; counts its own frames.
std::unique_ptr<cEventBase> MakeEventBossFStart();
// The final boss's spell banner (spell 0 to 7), resting for showFrames updates.
std::unique_ptr<cEventBase> MakeEventBossFinalSpell(int spell, int showFrames);
// The title before the final boss's last spell.
std::unique_ptr<cEventBase> MakeEventBossFinal_LastSpell();
// The final boss's ending: the screen fades to black and back.
std::unique_ptr<cEventBase> MakeEventBossFinal_Ora();
// A boss's defeat: white flash and smiling portrait; bossType 1 first, 2 second, 3 third (one
// per sister), 4 final, 5 extra.
std::unique_ptr<cEventBase> MakeEventBossEnd(int bossType);

// The extra boss's familiars, all drawn as the saucer "Boss_UFO": a spiralling swarm, roaming
// laser gunners, divers that drag a laser behind them, marching rows, the six laser turrets of
// the finale (reborn when shot down) and side-firing streamers. Only the extra boss makes them,
// handing each to the enemy manager with AddObj; they join no wave, follow no parent and drop no
// items. Those that keep the time read the stage runner's frame through the pointer they are
// given, never the boss itself, so they keep their schedule whatever becomes of the boss; without
// a frame they keep none. Shooting one down (but the swarm) raises a count of the section's
// record, so the rate, before its kill score is paid.
#pragma once

#include <cstdint>

#include "core/vec2.h"
#include "enemies/zako_obj_base.h"

// The spiralling swarm: speeds up by 0.15 a frame and turns by turn degrees a frame.
class cZakoObjEx_01 : public cZakoObjBase {
public:
    cZakoObjEx_01(cVec2 pos, double heading, double turn);
    void Pattern() override;
};

// The roaming laser gunner: hops about the upper field firing lasers down and at the player until
// stage frame 4170, then sprays bullets until all of them leave together at 4230.
class cZakoObjEx_02 : public cZakoObjBase {
public:
    cZakoObjEx_02(const int* stageFrame, cVec2 pos);
    void Pattern() override;

    const int* stageFrame;

private:
    void Roam();
    // The charge before the spray, the spray, and the leaving.
    void Finale(int f);
};

// The diver: flies straight on, dragging a backward laser that travels with it.
class cZakoObjEx_03 : public cZakoObjBase {
public:
    cZakoObjEx_03(cVec2 pos, double heading, double speed);
    void Pattern() override;
};

// A member of a marching row: it never moves by itself but jumps on fixed stage frames, across
// along its heading or down, with every other live member.
class cZakoObjEx_04 : public cZakoObjBase {
public:
    cZakoObjEx_04(const int* stageFrame, cVec2 pos, double heading);
    void Pattern() override;

    const int* stageFrame;
};

// One of the six laser turrets of the finale, in slot index (0..5) of the row along the top; its
// lasers and sprays follow one schedule by stage frame, partly by index. Shot down, it comes back
// at once in the same place, fading in. The row leaves at 9500; one shot down in that frame or
// later comes back all the same and, never meeting 9500 again, stays until the section ends.
class cZakoObjEx_05 : public cZakoObjBase {
public:
    cZakoObjEx_05(const int* stageFrame, int index, bool reborn, cVec2 pos);
    void Pattern() override;

    // One laser of the schedule, fired only by the turret of index1 or index2 (-1: none): at
    // frame a beam, aimed or straight down; a ring as the beam starts, and from 8080 on a faster
    // one a frame later.
    void LaserStep(int frame, int duration, int delay, bool aimed, int index1, int index2);

    const int* stageFrame;
    int index;

private:
    void FadeIn();
    void RunSchedule(int f);
    // One bullet of key at a random speed of 15 to 20 (drawn first) and a random heading.
    void Spray(const char* key);
    // A new turret of the same index, reborn where this one fell.
    void ComeBack();
};

// The streamer: flies straight on, firing a bullet to each side every 6 frames and flickering
// through its picture rows.
class cZakoObjEx_06 : public cZakoObjBase {
public:
    cZakoObjEx_06(const int* stageFrame, int unused, cVec2 pos, double heading);
    void Pattern() override;

    const int* stageFrame;  // kept, never read
    int unused;
};

// The extra boss's saucers, each made and handed to the enemy manager, live from the next flush.
// The boss's phases make them only through these.
#pragma once

#include "core/vec2.h"

// A spiralling swarm member: heading and turn in degrees.
void AddExSwarm(cVec2 pos, double heading, double turn);
// A roaming laser gunner, on the stage frame.
void AddExGunner(const int* stageFrame, cVec2 pos);
// A diving carrier of a trailing laser.
void AddExDiver(cVec2 pos, double heading, double speed);
// A marching row member (heading 0 marches right, 180 left), on the stage frame.
void AddExMarcher(const int* stageFrame, cVec2 pos, double heading);
// One of the six turrets of the finale (index 0..5), gliding to its slot.
void AddExTurret(const int* stageFrame, int index, cVec2 pos);
// A side-firing streamer, on the stage frame.
void AddExStreamer(const int* stageFrame, cVec2 pos, double heading);

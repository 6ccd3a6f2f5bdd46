// The final boss's familiars as its phases make them: each joins the enemy manager's pending list
// and acts from the next frame. Those of the middle phases read the stage frame through frame.
#pragma once

#include "core/vec2.h"

// A pillar that flies on along its heading.
void AddFinalPillar(cVec2 pos, double heading);
// A hidden turret that appears and sprays at random.
void AddFinalTurret(const int* frame, cVec2 pos);
// A stone that sinks and lays mines.
void AddFinalSinker(const int* frame, cVec2 pos);
// A rocket that spreads out and flies off along workAngle (999 or more: at the player).
void AddFinalRocket(const int* frame, cVec2 pos, double heading, double workAngle);
// A hidden turret that bursts once.
void AddFinalBurster(const int* frame, cVec2 pos);
// A falling carrier of a laser wall along wallAngle.
void AddFinalWallCarrier(const int* frame, cVec2 pos, double wallAngle);
// A smoking satellite that circles.
void AddFinalSatellite(cVec2 pos, double heading);
// A stone that roams about the centre firing at the player.
void AddFinalRoamer(const int* frame, cVec2 pos, double heading);
// A stone that strikes from 600 pixels out along angle onto centre and fires once: along angle, or
// at the player when aimed.
void AddFinalStriker(bool aimed, cVec2 centre, double angle);

// What the second stage's enemy types share beyond the enemy base's own helpers: the magic
// circle with its own end, the downward heading, children from the enemy's position and a few
// guarded sums.
#pragma once

#include <memory>

#include "enemies/zako_obj_base.h"

namespace zako02 {

// Magic circle k, lifted at endAge.
void SetMagicCircle(cZakoObjBase& enemy, double k, int endAge);
// Straight down at speed; the heading is given in radians as the game always gave it, and the
// angle and speed fields stay.
void HeadDown(cZakoObjBase& enemy, double speed);

// A child by the enemy manager's adder, from the enemy's position.
std::shared_ptr<cZakoObjBase> AddChild(const cZakoObjBase& enemy, int waveIndex, int typeId,
                                       double angle, double speed, const char* imageKey, int row,
                                       int minLife, double param, int variant);

// Frames of a turn of degrees at rate degrees a frame (whole frames, cut). A rate of 0 turns
// nothing and takes no frames; a rate too small to finish within any section is capped.
int TurnFrames(double degrees, double rate);
// 0..1 along the glide curve of the gliding body and the spiralling caster (control points 0, 1,
// 1, 1), at elapsed / duration clamped to 0..1.
double GlideCurve(int elapsed, int duration);
// True when age is start + k x period for some k in 0..last; never for a period of 0 or less
// (a difficulty that fires nothing).
bool IsRepeat(int age, int start, int period, int last);
// The angle from the enemy to the play-area centre, in degrees.
double AngleToCentre(const cZakoObjBase& enemy);

}  // namespace zako02

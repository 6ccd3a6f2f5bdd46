// Degree trigonometry, random ranges on the kit's generator, difficulty selectors and the easing
// curve that scripted moves follow.
#pragma once

#include <cstdint>

#include "platform/kit.h"

// The game converts with 3.1415 rather than pi; positions in replays depend on it.
inline constexpr double kDegToRad = 0.01745277777777778;
inline constexpr double kRadToDeg = 57.29746936176985;

// 0 Easy, 1 Normal, 2 Lunatic, 3 Extra.
extern int g_Difficulty;

double SinDeg(double angle);
double CosDeg(double angle);

// Each of these draws exactly one value from the kit's generator.
int RandRange(int a, int b);
double RandRangeReal(double a, double b);
double RandAngle();  // 0.000 to 360.000 inclusive
// One of the values, picked with GetRandomInt(count - 1). count is the number of values at every
// call; should it say more, the last value stands for the ones that are missing.
template <typename... Rest>
int RandPick(int count, int first, Rest... rest) {
    const int values[] = {first, static_cast<int>(rest)...};
    constexpr int kValues = 1 + static_cast<int>(sizeof...(Rest));
    const int i = GetRandomInt(count - 1);
    if (i < 1) return values[0];
    if (i >= kValues) return values[kValues - 1];
    return values[i];
}

// The value for Easy, Normal or Lunatic; zero for any other difficulty (Extra included).
int ByDifficulty(int easy, int normal, int lunatic);
double ByDifficultyReal(double easy, double normal, double lunatic);
uint8_t ByDifficultyByte(uint8_t easy, uint8_t normal, uint8_t lunatic);

double Lerp(double elapsed, double duration, double from, double to);
// 0..1 along a Bezier-style curve: startPreset shapes the start, endPreset the end and the
// curve's degree. Presets 0..4 ease in and out, 5 is almost linear, 6..10 overshoot towards the
// middle; presets outside 0..10 are taken as the nearest of them.
double Ease(int startPreset, int endPreset, int elapsed, int duration);

// The transcendental functions of the game's own arithmetic. The C library picks one of several
// builds of sin, cos, atan2 and pow by the CPU it finds (with FMA or without), and builds on other
// systems differ again, each in the last bit of a few results in a thousand; a replay then plays
// another game on another machine. These give the same bits on every CPU, compiler and C library,
// within one unit in the last place of the exact result. sqrt, fabs, floor and the like are exact
// everywhere and stay the C library's; so do the sound decoder and the drawing, which no game
// state depends on.
#pragma once

double KitSin(double x);
double KitCos(double x);
double KitAtan2(double y, double x);
double KitPow(double x, double y);

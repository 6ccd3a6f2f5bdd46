/*
 * Defines the lasers' brightness factor, starting at 1.0.
 */
#include "game/play_draw.h"

double g_LaserFlicker = 1.0;

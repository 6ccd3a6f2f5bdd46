// What a draw of the play hands down to the objects it draws.
#pragma once

// The lasers' brightness factor of the frame, drawn anew by every draw of the play.
extern double g_LaserFlicker;

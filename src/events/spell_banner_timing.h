// The timeline the boss spell banners share: the cut-in comes in wide and flat, rests at its
// target, then leaves stretching sideways while it flattens and fades. It also shakes the screen
// lightly from its first frame to its last.
#pragma once

struct SpellBannerTiming {
    int counter = 0;     // c, 0 at creation
    int showFrames = 0;  // S: frames between the end of the intro and the start of the outro
    int alpha = 0;
    int x = -100;    // the cut-in's position
    int target = 0;  // T: where the cut-in rests
    double scaleX = 0.0;
    double scaleY = 0.0;
    double restScale = 0.0;  // s: the scale it rests at on both axes
};

// One game frame of a banner. The banner fixes target and restScale before its first step.
// False once the banner has run S + 16 updates: the counter is back at 0 and the shake is off.
bool StepSpellBanner(SpellBannerTiming& banner);

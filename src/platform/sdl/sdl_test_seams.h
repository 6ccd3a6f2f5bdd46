// What the tests of the real backend need to happen and cannot bring about from outside. The game
// never calls these.
#pragma once

namespace kit::sdl {

// The desktop's measurement before the window exists fails, as it now and then does on a display
// that is there; the game is then told the guessed 1920 x 1080. Before the first measurement.
void FailDesktopMeasurement();

}  // namespace kit::sdl

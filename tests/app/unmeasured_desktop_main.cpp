// The game, started as the program starts it, but with the desktop's measurement before the
// window failing: for the program test of where its window opens then.
#include "app/program.h"
#include "platform/sdl/sdl_test_seams.h"

int main() {
    kit::sdl::FailDesktopMeasurement();
    return RunProgram();
}

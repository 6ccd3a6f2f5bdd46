// The program on the headless backend, run as the main loop runs it: the replay checker's ground,
// and that of the tests that set the checker's verdict beside the program's own.
#pragma once

#include <string>

#include "game/game_control.h"

class cScratchGameFolder;

// Starts the program as it starts for a player (settings, play data, the kit, the game's data,
// shaders and screen), in a scratch folder with the game folder's data, and leaves out the boot
// splash. No draw records are kept: nothing reads them, and over a whole game they would pile up.
// false with a message in error.
bool StartHeadlessProgram(const std::string& gameFolder, cScratchGameFolder* folder,
                          std::string* error);

// A start screen hands the game over from its own update, once its cover is complete: the game
// starts in the menus' part of one pass of the main loop, which runs no game update, and plays
// from the next. Whether the game took the start (a playback can be refused).
bool StartAsStartScreenDoes(const MenuGameStart& start);

// What came of starting a replay's playback.
enum class PlaybackStart { Started, CannotOpen, Invalid, Refused };

// The replay in the slot played back as its detail screen starts it, through the screen's own
// steps: its records read as the screen opens, the start from the section chosen (a full game's;
// the screen's cursor starts at Session1) refused where the screen refuses OK, its logs read into
// emptied ones, and the game started from the menus' update as the screen starts it once covered.
PlaybackStart StartPlaybackAsDetailScreenDoes(int slot, int chosenSection);

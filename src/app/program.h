// The program from start to end: the start-up, the main loop and the shutdown. The game-wide
// objects are built on first use and destroyed at process exit in the reverse order, so the
// start-up's order of first uses is also the exit order (settings last, after the play data).
#pragma once

#include "game/quit_request.h"

// Kit set-up, folders, settings and play data, the screen mode, the kit start, the archive
// reader, sounds, image tables, shaders, the game screen and the boot splash. 0 on success; -1
// when the player cancels the screen-mode question or the kit cannot start.
int StartProgram();
// The archive reader, the sounds (at the settings' volumes) and the image tables, from the data
// folder under the current one. Part of the start-up; also what a headless tool plays with.
void LoadGameData();
// One pass of the main loop: input, menus and game, then the frame drawn, presented and paced.
void RunMainLoopPass();
// Passes until the window closes or g_QuitRequest is set. With the variable below set to n > 0
// the process ends right after its n-th presented frame (for the start-up bench).
inline constexpr const char* kExitAfterFramesVariable = "TOVRA_EXIT_AFTER_FRAMES";
void RunMainLoop();
// Tears the game down and ends the kit after the loop.
void EndProgram();
// The whole run; the process's exit code (0, or -1 as StartProgram gives it).
int RunProgram();

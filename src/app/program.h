// The program from start to end: kit set-up, the main loop and the shutdown.
#pragma once

// Configures and starts the kit; 0 on success, -1 when the kit cannot start.
int StartProgram();
// One pass per displayed frame until the window closes.
void RunMainLoop();
// Ends the kit after the loop.
void EndProgram();
// The whole run; the process's exit code.
int RunProgram();

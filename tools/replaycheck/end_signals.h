// The signals that end the checker from outside: Ctrl-C (SIGINT), a kill (SIGTERM), a closed
// terminal (SIGHUP), a reader that went away (SIGPIPE, as in "replaycheck play x | head"). Their
// handlers only note the signal, on whichever thread the system runs them (the checker loads its
// data through worker threads); the checker looks at the note between frames and once more just
// before its recording takes the place of the file at its path, stops, removes its scratch folder,
// and only then ends by the signal, with its default action, so that whoever sent it sees the end
// they asked for and nothing is left behind.
//
// What a signal does to the recording, by when it is noted:
// - before that last look (during the game, or while the recording is written beside its path):
//   the recording is dropped and the file at the path stays as it was, nothing beside it;
// - after it: the rename goes ahead, the path holds the whole new recording, and the checker still
//   ends by the signal once it has cleaned up.
// Either way the path holds one whole file, the old or the new.
#pragma once

#include <signal.h>

#include <string>

// Installs the handlers; a signal ignored when the checker starts (as under nohup) stays ignored.
// Called first thing in main. A process that never calls it never sees a signal noted.
void InstallEndSignalHandlers();

// The signal noted, 0 while none has come. The first one to come is kept.
int GetEndSignal();

// The last look before a recording takes its path's place (a WholeFileLastLook): empty while no
// signal has come, else the signal that stops the write.
std::string EndSignalBeforeRename();

// Ends the process by the signal noted, as if its handler had never been installed; returns when
// none was noted.
void RaiseEndSignal();

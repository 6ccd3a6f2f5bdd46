// The signals that end the checker from outside: Ctrl-C (SIGINT), a kill (SIGTERM), a closed
// terminal (SIGHUP), a reader that went away (SIGPIPE, as in "replaycheck play x | head"). Their
// handlers only note the signal; the checker looks at the note between frames and before it
// writes its output, stops, removes its scratch folder, and only then ends by the signal, with its
// default action, so that whoever sent it sees the end they asked for and nothing is left behind.
#pragma once

#include <signal.h>

// Installs the handlers; a signal ignored when the checker starts (as under nohup) stays ignored.
// Called first thing in main. A process that never calls it never sees a signal noted.
void InstallEndSignalHandlers();

// The signal noted, 0 while none has come. The first one to come is kept.
int GetEndSignal();

// Ends the process by the signal noted, as if its handler had never been installed; returns when
// none was noted.
void RaiseEndSignal();

// Holds the signals off in this thread while it lives, so that a look at GetEndSignal and the step
// it allows are one: a signal that comes between them is noted once the object goes.
class cEndSignalsHeld {
public:
    cEndSignalsHeld();
    ~cEndSignalsHeld();
    cEndSignalsHeld(const cEndSignalsHeld&) = delete;
    cEndSignalsHeld& operator=(const cEndSignalsHeld&) = delete;

private:
    sigset_t m_Before;
};

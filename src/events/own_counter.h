// The end of every update of an event that counts its own frames.
#pragma once

// Once the counter has reached lastFrame it goes back to 0 and the event ends (false);
// otherwise it counts on. Reached, not equal, so that no counter runs past its end for ever.
inline bool AdvanceOwnCounter(int& counter, int lastFrame) {
    if (counter >= lastFrame) {
        counter = 0;
        return false;
    }
    ++counter;
    return true;
}

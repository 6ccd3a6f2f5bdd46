// A watch on the kit's generator for the headless backend's tests: it sees every GetRandomInt
// call (bound and result) and cannot change the sequence. The real backend never sets it.
#pragma once

namespace kit {

using RandomObserver = void (*)(int max, int result);
// nullptr stops watching.
void SetRandomObserver(RandomObserver observer);

}  // namespace kit

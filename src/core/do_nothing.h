// The empty operation behind every hook that has nothing to do by default.
#pragma once

inline void DoNothing() {}

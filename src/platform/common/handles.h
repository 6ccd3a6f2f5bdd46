// Kit handle values: the kind in bits 24..27, a table index + 1 below. Always positive, so never
// the game's 0 (none), the kit's -1 (failure) or -2 (the back buffer).
#pragma once

#include <cstdint>

namespace kit {

enum class HandleKind : int { Image = 1, Font = 2, Sound = 3, Shader = 4 };

inline int32_t MakeHandle(HandleKind kind, int index) {
    return (static_cast<int32_t>(kind) << 24) | (index + 1);
}
inline bool IsHandleOfKind(int32_t handle, HandleKind kind) {
    return handle > 0 && (handle >> 24) == static_cast<int32_t>(kind) && (handle & 0xFFFFFF) != 0;
}
inline int HandleIndex(int32_t handle) {
    return (handle & 0xFFFFFF) - 1;
}

// DeleteHandle dispatches by kind; each family registers how its handles are freed.
using HandleDeleter = int (*)(int32_t handle);
void RegisterHandleDeleter(HandleKind kind, HandleDeleter deleter);

}  // namespace kit

// Kit handle values: the kind in bits 24..27, a table index + 1 below. Always positive, so never
// the game's 0 (none), the kit's -1 (failure) or -2 (the back buffer).
#pragma once

#include <cstddef>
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

// The handle tables keep their entries, each with a `live` flag, at their HandleIndex.

// The live entry a handle of the kind names, or nullptr.
template <typename Entries>
auto FindLiveEntry(Entries& entries, int32_t handle, HandleKind kind) -> decltype(&entries[0]) {
    if (!IsHandleOfKind(handle, kind)) return nullptr;
    const int index = HandleIndex(handle);
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return nullptr;
    auto& entry = entries[static_cast<size_t>(index)];
    return entry.live ? &entry : nullptr;
}

// The index for a new entry, reset to a fresh one; -1 when the table is full. Indices are not
// reused until every one has been handed out once, and then round from where the last reuse
// left off, so a stale handle names a newer entry as late as possible.
template <typename Entries>
int AllocateEntryIndex(Entries& entries, int& reuseCursor, int maxIndex) {
    if (static_cast<int>(entries.size()) < maxIndex) {
        entries.emplace_back();
        return static_cast<int>(entries.size()) - 1;
    }
    const int size = static_cast<int>(entries.size());
    for (int step = 0; step < size; ++step) {
        const int index = (reuseCursor + step) % size;
        if (!entries[static_cast<size_t>(index)].live) {
            reuseCursor = (index + 1) % size;
            entries[static_cast<size_t>(index)] = typename Entries::value_type{};
            return index;
        }
    }
    return -1;
}

}  // namespace kit

// Handle tables. Kit handle values: the kind in bits 24..27, a table index + 1 below. Always
// positive, so never the game's 0 (none), the kit's -1 (failure) or -2 (the back buffer).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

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

// The tables of open files, streams and searches: they own their entries, and a handle is its
// slot + 1, so never 0. A new entry takes the lowest free slot. Safe to use from several threads.
template <typename T>
class cHandleTable {
public:
    explicit cHandleTable(size_t capacity = SIZE_MAX - 1) : m_Capacity(capacity) {}

    // The new entry's handle; 0 when every slot is taken.
    uint32_t Add(std::unique_ptr<T> item) {
        std::lock_guard<std::mutex> lock(m_Lock);
        size_t slot = m_FirstFree;
        while (slot < m_Slots.size() && m_Slots[slot]) ++slot;
        if (slot == m_Slots.size()) {
            if (slot >= m_Capacity) return 0;
            m_Slots.emplace_back();
        }
        m_Slots[slot] = std::move(item);
        m_FirstFree = slot + 1;
        ++m_InUse;
        return static_cast<uint32_t>(slot + 1);
    }
    T* Get(uint64_t handle) {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (handle == 0 || handle > m_Slots.size()) return nullptr;
        return m_Slots[handle - 1].get();
    }
    std::unique_ptr<T> Take(uint64_t handle) {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (handle == 0 || handle > m_Slots.size() || !m_Slots[handle - 1]) return nullptr;
        --m_InUse;
        m_FirstFree = std::min<size_t>(m_FirstFree, handle - 1);
        return std::move(m_Slots[handle - 1]);
    }
    bool IsFull() {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_InUse >= m_Capacity;
    }

private:
    std::mutex m_Lock;
    std::vector<std::unique_ptr<T>> m_Slots;
    size_t m_Capacity;
    size_t m_InUse = 0;
    size_t m_FirstFree = 0;  // every slot below it is taken
};

}  // namespace kit

// What the kit's loaders of outside data share: reading a file whole within a bound, and refusing
// a file the same way everywhere. A damaged file, or one whose load does not fit in memory, gives
// the loader's failure value and a line in the kit's log; a failed allocation never leaves a
// loader.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

namespace kit {

// Files larger than this are not read whole (no picture, sound or shader of the game comes near).
inline constexpr int64_t kMaxWholeFileBytes = 256LL * 1024 * 1024;

// Reads a whole file through the installed file-access table; false when it cannot be read, is
// larger than kMaxWholeFileBytes or ends before the size its table answers. Room is taken as the
// bytes arrive, so a table claiming more than the file holds costs nothing.
bool ReadWholeFile(const char* path, std::vector<uint8_t>* out);

// True when the file opens through the installed file-access table and holds at least one byte;
// nothing more of it is read.
bool FileHoldsBytes(const char* path);

// "<reason> : <path>" as a line of the kit's log.
void LogDamagedFile(const char* path);
void LogFileTooLargeForMemory(const char* path);

// Runs a loader; when an allocation inside it fails, the file is refused with a log line and the
// loader's failure value instead.
template <typename Result, typename Load>
Result LoadWithinMemory(const char* path, Result failure, Load&& load) {
    try {
        return load();
    } catch (const std::bad_alloc&) {
        LogFileTooLargeForMemory(path);
        return failure;
    }
}

}  // namespace kit

// The game's own small files ("Save\System.vorn", "Save/Key.vorn" and the like): read and
// written whole with the C library, under the paths the game writes ("\" or "/", any case).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The disk path a game path names: separators turned to "/", each existing component matched
// case-insensitively, a missing last component kept as written.
std::string ResolveSaveFilePath(const char* path);

// Reads the file, at most maxBytes + 1 bytes, so that a caller can tell a file longer than its
// record. false when the file does not open.
bool ReadSaveFile(const char* path, size_t maxBytes, std::vector<uint8_t>* out);

// Writes the bytes whole or not at all (platform/common/whole_file.h): the old file stays as it
// was until the new one is complete. false when nothing was replaced, with the path and why in the
// log.
bool WriteSaveFile(const char* path, const void* data, size_t size);

// Little-endian fields of the game's records.
inline int32_t ReadLe32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}

inline void WriteLe32(uint8_t* p, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

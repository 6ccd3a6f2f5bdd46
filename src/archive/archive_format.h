// Layout of a data archive, versions 0 to 6: header, head block (name table, file table,
// directory table) and the data area. All integers are little-endian; the head-block records are
// read into 64-bit fields whatever their width on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr uint16_t kArchiveMagic = 0x5844;
constexpr int kArchiveNewestVersion = 6;
constexpr uint64_t kArchiveAttributeDirectory = 0x10;
constexpr uint64_t kArchiveAttributeFile = 0x20;
// "Stored, not compressed" in the compressed-size field, and "no parent" in a directory record;
// all ones in the field's own width, read as all ones in 64 bits.
constexpr uint64_t kArchiveAllOnes = ~0ull;
// Longest header (version 6).
constexpr int kArchiveMaxHeaderSize = 48;

struct ArchiveHeader {
    uint16_t magic = 0;
    uint16_t version = 0;
    uint32_t headSize = 0;
    uint64_t dataStart = 0;
    uint64_t nameTableStart = 0;  // file offset of the head block
    uint64_t fileTableStart = 0;  // from the head block
    uint64_t dirTableStart = 0;   // from the head block
    uint64_t codePage = 0;        // as stored (versions 4..6)
};

struct ArchiveFileEntry {
    uint64_t nameOffset = 0;
    uint64_t attributes = 0;
    uint64_t creationTime = 0;
    uint64_t lastAccessTime = 0;
    uint64_t lastWriteTime = 0;
    uint64_t dataOffset = 0;  // file: from the data start; directory: its directory record
    uint64_t size = 0;
    uint64_t compressedSize = kArchiveAllOnes;
};

struct ArchiveDirEntry {
    uint64_t ownOffset = 0;
    uint64_t parent = kArchiveAllOnes;
    uint64_t entryCount = 0;
    uint64_t firstEntry = 0;
};

inline int ArchiveHeaderSize(int version) {
    return version <= 3 ? 24 : version <= 5 ? 28 : 48;
}
inline int ArchiveFileEntrySize(int version) {
    return version <= 1 ? 40 : version <= 5 ? 44 : 64;
}
inline int ArchiveDirEntrySize(int version) {
    return version <= 5 ? 16 : 32;
}

inline bool IsArchiveDirectory(const ArchiveFileEntry& entry) {
    return (entry.attributes & kArchiveAttributeDirectory) != 0;
}
inline bool IsArchiveMemberCompressed(int version, const ArchiveFileEntry& entry) {
    return version >= 2 && entry.compressedSize != kArchiveAllOnes;
}
// Bytes a member occupies in the data area.
inline uint64_t ArchiveStoredLength(int version, const ArchiveFileEntry& entry) {
    return IsArchiveMemberCompressed(version, entry) ? entry.compressedSize : entry.size;
}

// Key position of the first byte of a member's stored bytes (at file offset fileOffset).
// Versions 5 and 6 start at the member's size, so equal members scramble alike.
inline uint64_t ArchiveMemberKeyPosition(int version, uint64_t fileOffset, uint64_t size) {
    return version <= 4 ? fileOffset : size;
}
// Key position of the head block's first byte.
inline uint64_t ArchiveHeadKeyPosition(int version, uint64_t headStart) {
    return version <= 4 ? headStart : 0;
}

// ---- little-endian fields ----

inline uint64_t ReadLittleEndian(const uint8_t* p, int width) {
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}
inline void WriteLittleEndian(uint8_t* p, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Reads the fields of a descrambled header of the given length (at least the version's header
// size); false when too short.
bool ParseArchiveHeader(const uint8_t* bytes, size_t length, ArchiveHeader* out);
// Writes the header in its version's layout (ArchiveHeaderSize bytes).
void WriteArchiveHeader(const ArchiveHeader& header, uint8_t* out);

// Records inside a head block of headSize bytes; false when the record does not lie wholly in it.
bool ReadArchiveFileEntry(const uint8_t* head, uint64_t headSize, int version, uint64_t offset,
                          ArchiveFileEntry* out);
void WriteArchiveFileEntry(const ArchiveFileEntry& entry, int version, uint8_t* out);
bool ReadArchiveDirEntry(const uint8_t* head, uint64_t headSize, int version, uint64_t offset,
                         ArchiveDirEntry* out);
void WriteArchiveDirEntry(const ArchiveDirEntry& entry, int version, uint8_t* out);

// True when [offset, offset + length) lies within [0, limit), without overflow.
inline bool IsRangeInside(uint64_t offset, uint64_t length, uint64_t limit) {
    return offset <= limit && length <= limit - offset;
}

/*
 * Converts the archive header and the head block's file and directory records between their
 * little-endian layouts on disk and the 64-bit structs. The layout hangs on the version: versions
 * 0 to 5 store offsets and record fields in 4 bytes, version 6 in 8, and the header gains a code
 * page from version 4. The readers check the bytes given before reading them and write their
 * output only on success; the writers expect a buffer of the version's full size. A 4-byte
 * all-ones field is widened to 64-bit all ones, so the stored-member and no-parent markers compare
 * alike in every version.
 */
#include "archive/archive_format.h"

bool ParseArchiveHeader(const uint8_t* bytes, size_t length, ArchiveHeader* out) {
    // Four bytes give the magic and the version, and the version then fixes how many more bytes
    // the header needs.
    if (length < 4) return false;
    ArchiveHeader h;
    h.magic = static_cast<uint16_t>(ReadLittleEndian(bytes, 2));
    h.version = static_cast<uint16_t>(ReadLittleEndian(bytes + 2, 2));
    if (h.version > kArchiveNewestVersion) return false;
    // Example: versions 0 to 3 need 24 bytes, versions 4 and 5 need 28 (the code page ends at
    // offset 28), and version 6 needs 48.
    if (length < static_cast<size_t>(ArchiveHeaderSize(h.version))) return false;
    h.headSize = static_cast<uint32_t>(ReadLittleEndian(bytes + 4, 4));
    if (h.version <= 5) {
        h.dataStart = ReadLittleEndian(bytes + 8, 4);
        h.nameTableStart = ReadLittleEndian(bytes + 12, 4);
        h.fileTableStart = ReadLittleEndian(bytes + 16, 4);
        h.dirTableStart = ReadLittleEndian(bytes + 20, 4);
        // Versions below 4 have no code-page field and get 932.
        h.codePage = h.version >= 4 ? ReadLittleEndian(bytes + 24, 4) : 932;
    } else {
        h.dataStart = ReadLittleEndian(bytes + 8, 8);
        h.nameTableStart = ReadLittleEndian(bytes + 16, 8);
        h.fileTableStart = ReadLittleEndian(bytes + 24, 8);
        h.dirTableStart = ReadLittleEndian(bytes + 32, 8);
        h.codePage = ReadLittleEndian(bytes + 40, 8);
    }
    *out = h;
    return true;
}

void WriteArchiveHeader(const ArchiveHeader& h, uint8_t* out) {
    // Zero-fills the version's whole header size first; out must hold ArchiveHeaderSize(version)
    // bytes.
    memset(out, 0, ArchiveHeaderSize(h.version));
    WriteLittleEndian(out, h.magic, 2);
    WriteLittleEndian(out + 2, h.version, 2);
    WriteLittleEndian(out + 4, h.headSize, 4);
    if (h.version <= 5) {
        WriteLittleEndian(out + 8, h.dataStart, 4);
        WriteLittleEndian(out + 12, h.nameTableStart, 4);
        WriteLittleEndian(out + 16, h.fileTableStart, 4);
        WriteLittleEndian(out + 20, h.dirTableStart, 4);
        // Versions 0 to 3 write no code page, just as the parser reads none for them.
        if (h.version >= 4) WriteLittleEndian(out + 24, h.codePage, 4);
    } else {
        WriteLittleEndian(out + 8, h.dataStart, 8);
        WriteLittleEndian(out + 16, h.nameTableStart, 8);
        WriteLittleEndian(out + 24, h.fileTableStart, 8);
        WriteLittleEndian(out + 32, h.dirTableStart, 8);
        WriteLittleEndian(out + 40, h.codePage, 8);
    }
}

namespace {

// A field of the given width, widened so that all ones stays all ones.
uint64_t ReadField(const uint8_t* p, int width) {
    const uint64_t value = ReadLittleEndian(p, width);
    // Example: a compressed size of 0xFFFFFFFF in a version 3 record becomes ~0, equal to
    // kArchiveAllOnes, so IsArchiveMemberCompressed sees a stored member; 8-byte fields need no
    // widening.
    if (width == 4 && value == 0xFFFFFFFFull) return kArchiveAllOnes;
    return value;
}

}  // namespace

bool ReadArchiveFileEntry(const uint8_t* head, uint64_t headSize, int version, uint64_t offset,
                          ArchiveFileEntry* out) {
    // The check uses the version's record size (40, 44 or 64 bytes) through IsRangeInside, so an
    // offset near the top of the 64-bit range from a damaged table is rejected rather than
    // wrapping.
    if (!IsRangeInside(offset, ArchiveFileEntrySize(version), headSize)) return false;
    const uint8_t* p = head + offset;
    ArchiveFileEntry e;
    if (version == 6) {
        uint64_t f[8];
        for (int i = 0; i < 8; ++i) f[i] = ReadLittleEndian(p + 8 * i, 8);
        // The eight fields fill the struct in declaration order, so ArchiveFileEntry's member
        // order must stay the same as the on-disk order.
        e = {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
    } else {
        e.nameOffset = ReadLittleEndian(p, 4);
        e.attributes = ReadLittleEndian(p + 4, 4);
        e.creationTime = ReadLittleEndian(p + 8, 8);
        e.lastAccessTime = ReadLittleEndian(p + 16, 8);
        e.lastWriteTime = ReadLittleEndian(p + 24, 8);
        e.dataOffset = ReadLittleEndian(p + 32, 4);
        e.size = ReadLittleEndian(p + 36, 4);
        // Versions 0 and 1 have no compressed-size field (their records end at 40 bytes), so every
        // member counts as stored.
        e.compressedSize = version >= 2 ? ReadField(p + 40, 4) : kArchiveAllOnes;
    }
    *out = e;
    return true;
}

void WriteArchiveFileEntry(const ArchiveFileEntry& e, int version, uint8_t* out) {
    if (version == 6) {
        const uint64_t f[8] = {e.nameOffset,    e.attributes, e.creationTime, e.lastAccessTime,
                               e.lastWriteTime, e.dataOffset, e.size,         e.compressedSize};
        for (int i = 0; i < 8; ++i) WriteLittleEndian(out + 8 * i, f[i], 8);
        return;
    }
    WriteLittleEndian(out, e.nameOffset, 4);
    WriteLittleEndian(out + 4, e.attributes, 4);
    WriteLittleEndian(out + 8, e.creationTime, 8);
    WriteLittleEndian(out + 16, e.lastAccessTime, 8);
    WriteLittleEndian(out + 24, e.lastWriteTime, 8);
    WriteLittleEndian(out + 32, e.dataOffset, 4);
    WriteLittleEndian(out + 36, e.size, 4);
    // Writing ~0 in 4 bytes gives 0xFFFFFFFF, which ReadField widens back, so a stored member
    // round-trips.
    if (version >= 2) WriteLittleEndian(out + 40, e.compressedSize, 4);
}

bool ReadArchiveDirEntry(const uint8_t* head, uint64_t headSize, int version, uint64_t offset,
                         ArchiveDirEntry* out) {
    // Four 4-byte fields (16 bytes) up to version 5, four 8-byte fields (32 bytes) in version 6.
    const int width = version == 6 ? 8 : 4;
    if (!IsRangeInside(offset, ArchiveDirEntrySize(version), headSize)) return false;
    const uint8_t* p = head + offset;
    // Through ReadField, a 4-byte all-ones parent reads as kArchiveAllOnes, the "no parent"
    // marker.
    out->ownOffset = ReadField(p, width);
    out->parent = ReadField(p + width, width);
    out->entryCount = ReadField(p + 2 * width, width);
    out->firstEntry = ReadField(p + 3 * width, width);
    return true;
}

void WriteArchiveDirEntry(const ArchiveDirEntry& e, int version, uint8_t* out) {
    const int width = version == 6 ? 8 : 4;
    WriteLittleEndian(out, e.ownOffset, width);
    WriteLittleEndian(out + width, e.parent, width);
    WriteLittleEndian(out + 2 * width, e.entryCount, width);
    WriteLittleEndian(out + 3 * width, e.firstEntry, width);
}

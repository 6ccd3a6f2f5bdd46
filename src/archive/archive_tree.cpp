/*
 * Reads records from the open archive's head block and resolves paths to them, checking each
 * offset against headSize before a record is decoded. Directory records are addressed by byte
 * offset into the directory table, with the root at 0, and each directory's file records are
 * consecutive from its firstEntry byte offset. WalkDirectories turns the leading path components
 * into a directory offset through FindInDirectory, and FindMemberEntry finishes the walk with a
 * file lookup. ReadAt reads bytes from the archive file itself.
 */
#include "archive/archive_tree.h"

#include <cstring>

#include "archive/archive_codepage.h"
#include "platform/common/path_text.h"

namespace archive {

using u128 = unsigned __int128;

bool ReadDir(const ArchiveContext& c, uint64_t dirOffset, ArchiveDirEntry* out) {
    // The sum is taken in 128 bits so that a huge offset cannot wrap back into range. An offset
    // past headSize fails here, before the decoder is given the head and its size.
    const u128 at = static_cast<u128>(c.header.dirTableStart) + dirOffset;
    if (at > c.header.headSize) return false;
    return ReadArchiveDirEntry(c.head, c.header.headSize, c.header.version,
                               static_cast<uint64_t>(at), out);
}

bool ReadEntry(const ArchiveContext& c, const ArchiveDirEntry& dir, uint64_t index,
               ArchiveFileEntry* out) {
    if (index >= dir.entryCount) return false;
    // firstEntry is already a byte offset into the file table, and the index is scaled by the
    // version's record size. With 40-byte records, index 2 lands 80 bytes past firstEntry.
    const u128 at = static_cast<u128>(c.header.fileTableStart) + dir.firstEntry +
                    static_cast<u128>(index) * ArchiveFileEntrySize(c.header.version);
    if (at > c.header.headSize) return false;
    return ReadArchiveFileEntry(c.head, c.header.headSize, c.header.version,
                                static_cast<uint64_t>(at), out);
}

bool ReadName(const ArchiveContext& c, uint64_t nameOffset, NameRecord* out) {
    const uint64_t headSize = c.header.headSize;
    // The four-byte header is a two-byte unit count and a two-byte check. It is checked first;
    // then the 4 * units bytes of upper-case key and the 4 * units bytes of written name are
    // checked together.
    if (!IsRangeInside(nameOffset, 4, headSize)) return false;
    const uint8_t* p = c.head + nameOffset;
    out->units = static_cast<uint16_t>(ReadLittleEndian(p, 2));
    out->check = static_cast<uint16_t>(ReadLittleEndian(p + 2, 2));
    if (!IsRangeInside(nameOffset + 4, uint64_t{8} * out->units, headSize)) return false;
    out->upper = p + 4;
    out->written = p + 4 + 4 * out->units;
    return true;
}

std::string WrittenName(const ArchiveContext& c, const NameRecord& name) {
    // The written field fills its whole 4 * units slot, zero-padded by the writer.
    // ArchiveNameLength finds how much of it the name really uses before conversion.
    const size_t length = ArchiveNameLength(name.written, size_t{4} * name.units, c.codePage);
    std::string utf8;
    ConvertArchiveTextToUtf8(std::string_view(reinterpret_cast<const char*>(name.written), length),
                             c.codePage, &utf8);
    return utf8;
}

namespace {

// First entry of the directory whose name and kind match; false when there is none.
bool FindInDirectory(const ArchiveContext& c, uint64_t dirOffset, std::string_view name,
                     bool directory, ArchiveFileEntry* out) {
    // The name goes through the same conversion and key that the writer stores. A name that cannot
    // be encoded in the archive's code page therefore matches nothing.
    std::string encoded;
    ArchiveNameKey key;
    if (!ConvertUtf8ToArchiveText(name, c.codePage, &encoded) ||
        !MakeArchiveNameKey(encoded, c.codePage, &key)) {
        return false;
    }
    ArchiveDirEntry dir;
    if (!ReadDir(c, dirOffset, &dir)) return false;
    for (uint64_t i = 0; i < dir.entryCount; ++i) {
        ArchiveFileEntry entry;
        NameRecord record;
        // A record that cannot be read ends the search as not found, the same as an absent name.
        if (!ReadEntry(c, dir, i, &entry) || !ReadName(c, entry.nameOffset, &record)) return false;
        if (IsArchiveDirectory(entry) != directory) continue;
        // Matching on unit count, check and the upper-case bytes is what makes a lookup ignore
        // case.
        if (record.units == key.units && record.check == key.check &&
            memcmp(record.upper, key.upper.data(), key.upper.size()) == 0) {
            *out = entry;
            return true;
        }
    }
    return false;
}

}  // namespace

bool WalkDirectories(const ArchiveContext& c, const std::vector<std::string_view>& parts,
                     size_t count, uint64_t* dirOffset) {
    uint64_t dir = *dirOffset;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view name = parts[i];
        if (i == 0 && name.empty()) {
            dir = 0;  // a leading separator: the root
        } else if (name == ".") {
        } else if (name == "..") {
            ArchiveDirEntry entry;
            // The root's parent is all ones, so ".." at the root fails the whole walk.
            if (!ReadDir(c, dir, &entry) || entry.parent == kArchiveAllOnes) return false;
            dir = entry.parent;
        } else {
            ArchiveFileEntry entry;
            if (!FindInDirectory(c, dir, name, true, &entry)) return false;
            // For a directory entry, dataOffset holds its record's byte offset in the directory
            // table, which the next step reads.
            dir = entry.dataOffset;
        }
    }
    *dirOffset = dir;
    return true;
}

bool FindMemberEntry(const ArchiveContext& c, std::string_view path, ArchiveFileEntry* out) {
    const std::vector<std::string_view> parts = kit::SplitPath(path);
    uint64_t dir = c.currentDirectory;
    // With parts a, b and c.txt, a and b are walked from the current directory and c.txt must be a
    // file in b.
    if (!WalkDirectories(c, parts, parts.size() - 1, &dir)) return false;
    const std::string_view name = parts.back();
    if (name.empty() || name == "." || name == "..") return false;
    return FindInDirectory(c, dir, name, false, out);
}

bool ReadAt(PlainFileState* file, uint64_t offset, void* buffer, uint64_t length) {
    if (PlainFileSeek(file, static_cast<int64_t>(offset), 0) != 0) return false;
    return PlainFileRead(file, buffer, length) == length;
}

}  // namespace archive

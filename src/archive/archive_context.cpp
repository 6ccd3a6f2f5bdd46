#include "archive/archive_context.h"

#include <algorithm>
#include <compare>
#include <ctime>
#include <exception>
#include <new>
#include <set>
#include <string_view>

#include "archive/archive_codepage.h"
#include "archive/archive_lz.h"
#include "archive/archive_tree.h"

namespace {

using u128 = unsigned __int128;

void LogDamagedArchive(const std::string& path, const char* what) {
    const std::string line =
        "アーカイブファイルが壊れています(" + std::string(what) + ") : " + path + "\n";
    WriteLog(line.c_str());
}

void ResetContext(ArchiveContext* c) {
    c->oldFormat = 0;
    c->header = ArchiveHeader{};
    c->codePage = 932;
    c->file = PlainFileState{};
    c->fileOpen = false;
    c->archiveSize = 0;
    c->image = nullptr;
    std::vector<uint8_t>().swap(c->ownedImage);
    c->head = nullptr;
    std::vector<uint8_t>().swap(c->headCopy);
    c->currentDirectory = 0;
    c->path.clear();
    c->key = ArchiveKey{};
    c->memoryMode = c->callerImage = c->copiedImage = c->scrambledImage = false;
    c->memberRanges.clear();
    c->memberKeyPositions.clear();
}

// ---- opening ----

// The header from the archive's first bytes: the magic under the key, else under the fallback
// key (which then becomes the context's key).
bool ReadHeader(ArchiveContext* c, const uint8_t* first, size_t length) {
    uint8_t copy[kArchiveMaxHeaderSize];
    length = std::min<size_t>(length, sizeof(copy));
    if (length < 4) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 1) c->key = MakeFallbackArchiveKey();
        memcpy(copy, first, length);
        DescrambleBytes(copy, length, 0, c->key);
        if (ReadLittleEndian(copy, 2) == kArchiveMagic) {
            if (!ParseArchiveHeader(copy, length, &c->header)) return false;
            c->oldFormat = c->header.version <= 5 ? 1 : 0;
            c->codePage = ArchiveCodePageFromHeader(c->header.codePage, c->header.version);
            return true;
        }
    }
    return false;
}

// The head block lies in the archive and the tables in the head block.
bool CheckLayout(const ArchiveContext& c) {
    const ArchiveHeader& h = c.header;
    return IsRangeInside(h.nameTableStart, h.headSize, c.archiveSize) &&
           h.dataStart <= c.archiveSize && h.fileTableStart <= h.headSize &&
           h.dirTableStart <= h.headSize;
}

struct MemberRange {
    uint64_t start;
    uint64_t length;
    uint64_t keyPosition;

    auto operator<=>(const MemberRange&) const = default;
};

// A file record's bytes lie inside the archive, and a compressed member claims no more than its
// block can unpack to. Its range (none when empty) goes to ranges.
bool CheckMemberRecord(const ArchiveContext& c, const ArchiveFileEntry& entry,
                       std::vector<MemberRange>* ranges) {
    const int version = c.header.version;
    const uint64_t length = ArchiveStoredLength(version, entry);
    if (IsArchiveMemberCompressed(version, entry)) {
        if (length < kLzHeadSize || entry.size > 0xFFFFFFFFull ||
            entry.size > static_cast<u128>(length - kLzHeadSize) * kLzMaxExpansion) {
            return false;
        }
    }
    const u128 start = static_cast<u128>(c.header.dataStart) + entry.dataOffset;
    if (start > c.archiveSize ||
        !IsRangeInside(static_cast<uint64_t>(start), length, c.archiveSize)) {
        return false;
    }
    if (length) {
        ranges->push_back(
            {static_cast<uint64_t>(start), length,
             ArchiveMemberKeyPosition(version, static_cast<uint64_t>(start), entry.size)});
    }
    return true;
}

// Walks the whole tree once: every directory and file record and every name must lie inside the
// head block; a directory reached twice (a loop) or a parent that is not the directory above
// makes the archive damaged. The members' ranges are collected on the way.
bool WalkTree(const ArchiveContext& c, std::vector<MemberRange>* ranges) {
    const uint64_t maxEntries = c.header.headSize / ArchiveFileEntrySize(c.header.version);
    uint64_t entriesSeen = 0;
    std::vector<uint64_t> queue{0};
    std::set<uint64_t> seen{0};
    std::vector<uint64_t> parents{kArchiveAllOnes};
    for (size_t q = 0; q < queue.size(); ++q) {
        ArchiveDirEntry dir;
        if (!archive::ReadDir(c, queue[q], &dir)) return false;
        // ".." follows the parent, so it must lead back where the walk came from.
        if (dir.parent != parents[q]) return false;
        if (dir.entryCount > maxEntries - entriesSeen) return false;
        entriesSeen += dir.entryCount;
        for (uint64_t i = 0; i < dir.entryCount; ++i) {
            ArchiveFileEntry entry;
            archive::NameRecord name;
            if (!archive::ReadEntry(c, dir, i, &entry) ||
                !archive::ReadName(c, entry.nameOffset, &name)) {
                return false;
            }
            if (!IsArchiveDirectory(entry)) {
                if (!CheckMemberRecord(c, entry, ranges)) return false;
                continue;
            }
            ArchiveDirEntry child;
            if (!seen.insert(entry.dataOffset).second) return false;
            if (!archive::ReadDir(c, entry.dataOffset, &child)) return false;
            queue.push_back(entry.dataOffset);
            parents.push_back(queue[q]);
        }
    }
    return true;
}

// Members may not share bytes with each other (identical ones aside, which are kept once) nor
// with the head block (it is descrambled on its own).
bool CheckMemberRanges(const ArchiveContext& c, std::vector<MemberRange>* ranges) {
    std::sort(ranges->begin(), ranges->end());
    ranges->erase(std::unique(ranges->begin(), ranges->end()), ranges->end());
    for (size_t i = 1; i < ranges->size(); ++i) {
        const MemberRange& a = (*ranges)[i - 1];
        if (a.start + a.length > (*ranges)[i].start) return false;
    }
    const uint64_t headStart = c.header.nameTableStart;
    const uint64_t headEnd = headStart + c.header.headSize;
    for (const MemberRange& r : *ranges) {
        if (r.start < headEnd && headStart < r.start + r.length) return false;
    }
    return true;
}

// The whole tree and the members' ranges; false when the archive is damaged.
bool CheckTree(const ArchiveContext& c, std::vector<MemberRange>* ranges) {
    ranges->clear();
    return WalkTree(c, ranges) && CheckMemberRanges(c, ranges);
}

void DescrambleMembers(ArchiveContext* c) {
    for (size_t i = 0; i < c->memberRanges.size(); ++i) {
        DescrambleBytes(c->image + c->memberRanges[i].first, c->memberRanges[i].second,
                        c->memberKeyPositions[i], c->key);
    }
}

// The head block copied out of the archive (streaming, and images kept scrambled): descrambled
// and checked.
bool CheckHeadCopy(ArchiveContext* c, std::vector<MemberRange>* ranges) {
    const ArchiveHeader& h = c->header;
    DescrambleBytes(c->headCopy.data(), h.headSize,
                    ArchiveHeadKeyPosition(h.version, h.nameTableStart), c->key);
    c->head = c->headCopy.data();
    return CheckTree(*c, ranges);
}

// In place, versions 0..4 scramble the whole image by file offset, 5 and 6 the head block from 0
// (and each member from its size). Its own inverse, so it also scrambles the image back.
void DescrambleImageHead(ArchiveContext* c) {
    const ArchiveHeader& h = c->header;
    if (h.version <= 4) {
        DescrambleBytes(c->image, c->archiveSize, 0, c->key);
    } else {
        DescrambleBytes(c->image + h.nameTableStart, h.headSize, 0, c->key);
    }
}

// Descrambles the caller's image where it lies, the members only once the tree is known to be
// sound; false (the image as it was) when the tree is damaged.
bool OpenInPlace(ArchiveContext* c) {
    DescrambleImageHead(c);
    c->head = c->image + c->header.nameTableStart;
    std::vector<MemberRange> ranges;
    if (!CheckTree(*c, &ranges)) {
        DescrambleImageHead(c);
        return false;
    }
    if (c->header.version > 4) {
        for (const MemberRange& r : ranges) {
            c->memberRanges.emplace_back(r.start, r.length);
            c->memberKeyPositions.push_back(r.keyPosition);
        }
        DescrambleMembers(c);
    }
    return true;
}

// Opens the context's image (header, layout, head block, tree); the image is the caller's, a
// copy or a whole file read in.
int OpenImage(ArchiveContext* c) {
    c->memoryMode = true;
    if (!ReadHeader(c, c->image, c->archiveSize)) {
        ResetContext(c);
        return -1;
    }
    const ArchiveHeader& h = c->header;
    const char* fault = nullptr;
    if (!CheckLayout(*c)) {
        fault = "header";
    } else if (c->scrambledImage) {
        try {
            c->headCopy.assign(c->image + h.nameTableStart,
                               c->image + h.nameTableStart + h.headSize);
        } catch (const std::exception&) {
            ResetContext(c);
            return -1;
        }
        std::vector<MemberRange> ranges;
        if (!CheckHeadCopy(c, &ranges)) fault = "table";
    } else if (!OpenInPlace(c)) {
        fault = "table";
    }
    if (fault) {
        LogDamagedArchive(c->path, fault);
        ResetContext(c);
        return -1;
    }
    return 0;
}

}  // namespace

int OpenArchiveStream(ArchiveContext* c, const char* path, const char* keyText) {
    if (c->fileOpen || c->image) return -1;
    ResetContext(c);
    if (PlainFileOpen(&c->file, path, 0, 1, 0) != 0) return -1;
    c->fileOpen = true;
    c->path = path;
    c->archiveSize = static_cast<uint64_t>(std::max<int64_t>(c->file.size, 0));
    DeriveArchiveKey(keyText, &c->key);
    uint8_t first[kArchiveMaxHeaderSize];
    const uint64_t firstLength = std::min<uint64_t>(sizeof(first), c->archiveSize);
    if (!archive::ReadAt(&c->file, 0, first, firstLength) || !ReadHeader(c, first, firstLength)) {
        CloseArchive(c);
        return -1;
    }
    const ArchiveHeader& h = c->header;
    const char* fault = nullptr;
    std::vector<MemberRange> ranges;
    if (!CheckLayout(*c)) {
        fault = "header";
    } else {
        try {
            c->headCopy.resize(h.headSize);
        } catch (const std::exception&) {
            CloseArchive(c);
            return -1;
        }
        if (!archive::ReadAt(&c->file, h.nameTableStart, c->headCopy.data(), h.headSize)) {
            fault = "read";
        } else if (!CheckHeadCopy(c, &ranges)) {
            fault = "table";
        }
    }
    if (fault) {
        LogDamagedArchive(c->path, fault);
        CloseArchive(c);
        return -1;
    }
    return 0;
}

int OpenArchiveWholeFile(ArchiveContext* c, const char* path, const char* keyText, int) {
    if (c->fileOpen || c->image) return -1;
    ResetContext(c);
    PlainFileState file;
    if (PlainFileOpen(&file, path, 0, 1, 0) != 0) return -1;
    const uint64_t size = static_cast<uint64_t>(std::max<int64_t>(file.size, 0));
    bool ok = true;
    try {
        c->ownedImage.resize(size);
    } catch (const std::exception&) {
        ok = false;
    }
    ok = ok && archive::ReadAt(&file, 0, c->ownedImage.data(), size);
    PlainFileClose(&file);
    if (!ok) {
        ResetContext(c);
        return -1;
    }
    c->path = path;
    DeriveArchiveKey(keyText, &c->key);
    c->image = c->ownedImage.data();
    c->archiveSize = size;
    return OpenImage(c);
}

int OpenArchiveMemory(ArchiveContext* c, void* image, uint64_t imageSize, int copyFlag,
                      int keepScrambled, const char* keyText, const char* path) {
    if (c->fileOpen || c->image || !image) return -1;
    ResetContext(c);
    if (path) c->path = path;
    DeriveArchiveKey(keyText, &c->key);
    if (copyFlag) {
        try {
            const auto* bytes = static_cast<const uint8_t*>(image);
            c->ownedImage.assign(bytes, bytes + imageSize);
        } catch (const std::exception&) {
            ResetContext(c);
            return -1;
        }
        c->image = c->ownedImage.data();
        c->copiedImage = true;
    } else {
        c->image = static_cast<uint8_t*>(image);
        c->callerImage = true;
        c->scrambledImage = keepScrambled != 0;
    }
    c->archiveSize = imageSize;
    return OpenImage(c);
}

int CloseArchive(ArchiveContext* c) {
    if (c->callerImage && !c->scrambledImage && c->image && c->head) {
        // Give the caller its bytes back as they were (versions 0..4 keep no member ranges).
        DescrambleMembers(c);
        DescrambleImageHead(c);
    }
    if (c->fileOpen) PlainFileClose(&c->file);
    ResetContext(c);
    return 0;
}

const void* GetArchiveImage(const ArchiveContext* c) {
    return c->memoryMode ? c->image : nullptr;
}

int LocateArchiveMember(ArchiveContext* c, const char* path, uint64_t* dataOffset, uint64_t* size) {
    if (!c->head || !path) return -1;
    ArchiveFileEntry entry;
    if (!archive::FindMemberEntry(*c, path, &entry)) return -1;
    *dataOffset = c->header.dataStart + entry.dataOffset;
    *size = entry.size;
    return 0;
}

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
#include "platform/common/path_text.h"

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

// ---- the head block, every access checked against its size ----

bool ReadDir(const ArchiveContext& c, uint64_t dirOffset, ArchiveDirEntry* out) {
    const u128 at = static_cast<u128>(c.header.dirTableStart) + dirOffset;
    if (at > c.header.headSize) return false;
    return ReadArchiveDirEntry(c.head, c.header.headSize, c.header.version,
                               static_cast<uint64_t>(at), out);
}

bool ReadEntry(const ArchiveContext& c, const ArchiveDirEntry& dir, uint64_t index,
               ArchiveFileEntry* out) {
    if (index >= dir.entryCount) return false;
    const u128 at = static_cast<u128>(c.header.fileTableStart) + dir.firstEntry +
                    static_cast<u128>(index) * ArchiveFileEntrySize(c.header.version);
    if (at > c.header.headSize) return false;
    return ReadArchiveFileEntry(c.head, c.header.headSize, c.header.version,
                                static_cast<uint64_t>(at), out);
}

struct NameRecord {
    uint16_t units = 0;
    uint16_t check = 0;
    const uint8_t* upper = nullptr;
    const uint8_t* written = nullptr;
};

bool ReadName(const ArchiveContext& c, uint64_t nameOffset, NameRecord* out) {
    const uint64_t headSize = c.header.headSize;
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
    const size_t length = ArchiveNameLength(name.written, size_t{4} * name.units, c.codePage);
    std::string utf8;
    ConvertArchiveTextToUtf8(std::string_view(reinterpret_cast<const char*>(name.written), length),
                             c.codePage, &utf8);
    return utf8;
}

// First entry of the directory whose name and kind match; false when there is none.
bool FindInDirectory(const ArchiveContext& c, uint64_t dirOffset, std::string_view name,
                     bool directory, ArchiveFileEntry* out) {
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
        if (!ReadEntry(c, dir, i, &entry) || !ReadName(c, entry.nameOffset, &record)) return false;
        if (IsArchiveDirectory(entry) != directory) continue;
        if (record.units == key.units && record.check == key.check &&
            memcmp(record.upper, key.upper.data(), key.upper.size()) == 0) {
            *out = entry;
            return true;
        }
    }
    return false;
}

// Walks directory components from dirOffset: "." stays, ".." goes up (not above the root), any
// other name must be a subdirectory.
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
            if (!ReadDir(c, dir, &entry) || entry.parent == kArchiveAllOnes) return false;
            dir = entry.parent;
        } else {
            ArchiveFileEntry entry;
            if (!FindInDirectory(c, dir, name, true, &entry)) return false;
            dir = entry.dataOffset;
        }
    }
    *dirOffset = dir;
    return true;
}

// A file member by its path from the current directory. Every component but the last must be a
// directory, the last a file.
bool FindMemberEntry(const ArchiveContext& c, std::string_view path, ArchiveFileEntry* out) {
    const std::vector<std::string_view> parts = kit::SplitPath(path);
    uint64_t dir = c.currentDirectory;
    if (!WalkDirectories(c, parts, parts.size() - 1, &dir)) return false;
    const std::string_view name = parts.back();
    if (name.empty() || name == "." || name == "..") return false;
    return FindInDirectory(c, dir, name, false, out);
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

// Walks the whole tree once: every directory and file record, every name, and every member's
// bytes must lie inside the head block and the archive; a directory reached twice (a loop), a
// parent that is not the directory above, and members sharing bytes with each other (identical
// ones aside) or with the head block make the archive damaged.
bool CheckTree(const ArchiveContext& c, std::vector<MemberRange>* ranges) {
    const int version = c.header.version;
    const uint64_t maxEntries = c.header.headSize / ArchiveFileEntrySize(version);
    uint64_t entriesSeen = 0;
    std::vector<uint64_t> queue{0};
    std::set<uint64_t> seen{0};
    ranges->clear();
    std::vector<uint64_t> parents{kArchiveAllOnes};
    for (size_t q = 0; q < queue.size(); ++q) {
        ArchiveDirEntry dir;
        if (!ReadDir(c, queue[q], &dir)) return false;
        // ".." follows the parent, so it must lead back where the walk came from.
        if (dir.parent != parents[q]) return false;
        if (dir.entryCount > maxEntries - entriesSeen) return false;
        entriesSeen += dir.entryCount;
        for (uint64_t i = 0; i < dir.entryCount; ++i) {
            ArchiveFileEntry entry;
            NameRecord name;
            if (!ReadEntry(c, dir, i, &entry) || !ReadName(c, entry.nameOffset, &name)) {
                return false;
            }
            if (IsArchiveDirectory(entry)) {
                ArchiveDirEntry child;
                if (!seen.insert(entry.dataOffset).second) return false;
                if (!ReadDir(c, entry.dataOffset, &child)) return false;
                queue.push_back(entry.dataOffset);
                parents.push_back(queue[q]);
                continue;
            }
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
        }
    }
    std::sort(ranges->begin(), ranges->end());
    ranges->erase(std::unique(ranges->begin(), ranges->end()), ranges->end());
    for (size_t i = 1; i < ranges->size(); ++i) {
        const MemberRange& a = (*ranges)[i - 1];
        if (a.start + a.length > (*ranges)[i].start) return false;
    }
    // Nor may a member share bytes with the head block (it is descrambled on its own).
    const uint64_t headStart = c.header.nameTableStart;
    const uint64_t headEnd = headStart + c.header.headSize;
    for (const MemberRange& r : *ranges) {
        if (r.start < headEnd && headStart < r.start + r.length) return false;
    }
    return true;
}

bool ReadAt(PlainFileState* file, uint64_t offset, void* buffer, uint64_t length) {
    if (PlainFileSeek(file, static_cast<int64_t>(offset), 0) != 0) return false;
    return PlainFileRead(file, buffer, length) == length;
}

void DescrambleMembers(ArchiveContext* c) {
    for (size_t i = 0; i < c->memberRanges.size(); ++i) {
        DescrambleBytes(c->image + c->memberRanges[i].first, c->memberRanges[i].second,
                        c->memberKeyPositions[i], c->key);
    }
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
    std::vector<MemberRange> ranges;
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
        DescrambleBytes(c->headCopy.data(), h.headSize,
                        ArchiveHeadKeyPosition(h.version, h.nameTableStart), c->key);
        c->head = c->headCopy.data();
        if (!CheckTree(*c, &ranges)) fault = "table";
    } else {
        // In place: versions 0..4 the whole image by file offset, 5 and 6 the head block from 0
        // and each member from its size (once the tree is known to be sound).
        const bool whole = h.version <= 4;
        if (whole) {
            DescrambleBytes(c->image, c->archiveSize, 0, c->key);
        } else {
            DescrambleBytes(c->image + h.nameTableStart, h.headSize, 0, c->key);
        }
        c->head = c->image + h.nameTableStart;
        if (!CheckTree(*c, &ranges)) {
            fault = "table";
            if (whole) {
                DescrambleBytes(c->image, c->archiveSize, 0, c->key);
            } else {
                DescrambleBytes(c->image + h.nameTableStart, h.headSize, 0, c->key);
            }
        } else if (!whole) {
            for (const MemberRange& r : ranges) {
                c->memberRanges.emplace_back(r.start, r.length);
                c->memberKeyPositions.push_back(r.keyPosition);
            }
            DescrambleMembers(c);
        }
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
    if (!ReadAt(&c->file, 0, first, firstLength) || !ReadHeader(c, first, firstLength)) {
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
        if (!ReadAt(&c->file, h.nameTableStart, c->headCopy.data(), h.headSize)) {
            fault = "read";
        } else {
            DescrambleBytes(c->headCopy.data(), h.headSize,
                            ArchiveHeadKeyPosition(h.version, h.nameTableStart), c->key);
            c->head = c->headCopy.data();
            if (!CheckTree(*c, &ranges)) fault = "table";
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
    ok = ok && ReadAt(&file, 0, c->ownedImage.data(), size);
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
        // Give the caller its bytes back as they were.
        const ArchiveHeader& h = c->header;
        if (h.version <= 4) {
            DescrambleBytes(c->image, c->archiveSize, 0, c->key);
        } else {
            DescrambleMembers(c);
            DescrambleBytes(c->image + h.nameTableStart, h.headSize, 0, c->key);
        }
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
    if (!FindMemberEntry(*c, path, &entry)) return -1;
    *dataOffset = c->header.dataStart + entry.dataOffset;
    *size = entry.size;
    return 0;
}

// ---- member streams ----

namespace {

void ResetStream(ArchiveMemberStream* s) {
    s->context = nullptr;
    s->entry = ArchiveFileEntry{};
    s->compressed = false;
    std::vector<uint8_t>().swap(s->unpacked);
    s->file = PlainFileState{};
    s->fileOpen = false;
    s->fileAt = kArchiveAllOnes;
    s->endFlag = 0;
    s->position = 0;
    s->asyncFlag = 0;
}

uint64_t MemberStart(const ArchiveMemberStream& s) {
    return s.context->header.dataStart + s.entry.dataOffset;
}

uint64_t MemberKeyPosition(const ArchiveMemberStream& s, uint64_t index) {
    return ArchiveMemberKeyPosition(s.context->header.version, MemberStart(s), s.entry.size) +
           index;
}

}  // namespace

int OpenMember(ArchiveMemberStream* s, ArchiveContext* c, const char* memberPath, int asyncFlag) {
    ResetStream(s);
    if (!c->head || !memberPath) return -1;
    ArchiveFileEntry entry;
    if (!FindMemberEntry(*c, memberPath, &entry)) return -1;
    s->context = c;
    s->entry = entry;
    s->asyncFlag = asyncFlag;
    if (!c->memoryMode) {
        if (PlainFileOpen(&s->file, c->path.c_str(), 0, 1, 0) != 0) {
            ResetStream(s);
            return -1;
        }
        s->fileOpen = true;
    }
    if (!IsArchiveMemberCompressed(c->header.version, entry)) return 0;

    // A compressed member is unpacked whole now; its own file handle is not needed after that.
    const uint64_t start = MemberStart(*s);
    const uint64_t length = entry.compressedSize;
    std::vector<uint8_t> copy;
    const uint8_t* block = nullptr;
    bool ok = true;
    try {
        s->unpacked.resize(entry.size);
        if (c->memoryMode && !c->scrambledImage) {
            block = c->image + start;
        } else {
            copy.resize(length);
            if (c->memoryMode) {
                memcpy(copy.data(), c->image + start, length);
            } else {
                ok = ReadAt(&s->file, start, copy.data(), length);
            }
            DescrambleBytes(copy.data(), length, MemberKeyPosition(*s, 0), c->key);
            block = copy.data();
        }
    } catch (const std::exception&) {
        ok = false;
        block = nullptr;
    }
    if (ok && block) {
        ok = UnpackLz(block, length, s->unpacked.data(), s->unpacked.size()) >= 0;
        if (!ok) {
            const std::string line =
                "アーカイブ内のファイルが壊れています : " + c->path + " : " + memberPath + "\n";
            WriteLog(line.c_str());
        }
    }
    if (s->fileOpen) {
        PlainFileClose(&s->file);
        s->fileOpen = false;
    }
    if (!ok) {
        ResetStream(s);
        return -1;
    }
    s->compressed = true;
    return 0;
}

uint64_t ReadMember(ArchiveMemberStream* s, void* buffer, uint64_t count) {
    if (!s->context || s->endFlag || (!buffer && count)) return 0;
    const uint64_t size = s->entry.size;
    if (s->position >= size) {
        s->endFlag = 1;
        return 0;
    }
    count = std::min(count, size - s->position);
    ArchiveContext* c = s->context;
    if (s->compressed) {
        memcpy(buffer, s->unpacked.data() + s->position, count);
    } else if (c->memoryMode) {
        memcpy(buffer, c->image + MemberStart(*s) + s->position, count);
        if (c->scrambledImage) {
            DescrambleBytes(buffer, count, MemberKeyPosition(*s, s->position), c->key);
        }
    } else {
        const uint64_t at = MemberStart(*s) + s->position;
        if (s->fileAt != at) {
            if (PlainFileSeek(&s->file, static_cast<int64_t>(at), 0) != 0) {
                s->fileAt = kArchiveAllOnes;
                s->endFlag = 1;
                return 0;
            }
            s->fileAt = at;
        }
        const uint64_t got = PlainFileRead(&s->file, buffer, count);
        s->fileAt += got;
        DescrambleBytes(buffer, got, MemberKeyPosition(*s, s->position), c->key);
        if (got < count) {
            // The archive changed on disk under us: report the end rather than loop.
            s->position += got;
            s->endFlag = got == 0 ? 1 : 0;
            return got;
        }
    }
    s->position += count;
    s->endFlag = 0;
    return count;
}

int SeekMember(ArchiveMemberStream* s, int64_t offset, int origin) {
    if (!s->context) return -1;
    const uint64_t size = s->entry.size;
    __int128 base;
    switch (origin) {
        case 0:
            base = 0;
            break;
        case 1:
            base = s->position;
            break;
        case 2:
            base = size;
            break;
        default:
            return -1;
    }
    __int128 target = base + offset;
    if (target < 0) target = 0;
    if (target > static_cast<__int128>(size)) target = size;
    s->position = static_cast<uint64_t>(target);
    s->endFlag = 0;
    return 0;
}

int64_t TellMember(const ArchiveMemberStream* s) {
    return s->context ? static_cast<int64_t>(s->position) : -1;
}

int IsMemberAtEnd(const ArchiveMemberStream* s) {
    return !s->context || s->endFlag ? -1 : 0;
}

int IsMemberIdle(const ArchiveMemberStream* s) {
    return s->context ? 1 : -1;
}

int CloseMember(ArchiveMemberStream* s) {
    if (s->fileOpen) PlainFileClose(&s->file);
    ResetStream(s);
    return 0;
}

// ---- searches ----

DateRecord ConvertFileTimeToDate(uint64_t fileTime) {
    DateRecord date{};
    if (fileTime == 0) return date;
    const time_t seconds =
        static_cast<time_t>(fileTime / 10000000ull) - static_cast<time_t>(11644473600LL);
    tm local{};
    if (!localtime_r(&seconds, &local)) return date;
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
    date.hour = local.tm_hour;
    date.minute = local.tm_min;
    date.second = local.tm_sec;
    return date;
}

namespace {

void FillRecord(const std::string& name, bool directory, const ArchiveFileEntry* entry,
                FileFindRecord* out) {
    *out = FileFindRecord{};
    const size_t length = std::min(name.size(), sizeof(out->name) - 1);
    memcpy(out->name, name.data(), length);
    out->isDirectory = directory ? 1 : 0;
    if (entry) {
        out->size = entry->size;
        out->creationTime = ConvertFileTimeToDate(entry->creationTime);
        out->lastWriteTime = ConvertFileTimeToDate(entry->lastWriteTime);
    }
}

}  // namespace

ArchiveSearchState* FindFirstInArchive(ArchiveContext* c, const char* pattern,
                                       FileFindRecord* out) {
    if (!c->head || !pattern) return nullptr;
    const std::string text = pattern;
    const size_t cut = text.find_last_of("\\/:");
    uint64_t dir = c->currentDirectory;
    std::string name = text;
    if (cut != std::string::npos) {
        name = text.substr(cut + 1);
        const std::string folderPattern = text.substr(0, cut);
        const std::vector<std::string_view> parts = folderPattern.empty()
                                                        ? std::vector<std::string_view>{""}
                                                        : kit::SplitPath(folderPattern);
        if (!WalkDirectories(*c, parts, parts.size(), &dir)) return nullptr;
    }
    auto* state = new (std::nothrow) ArchiveSearchState;
    if (!state) return nullptr;
    state->context = c;
    state->pattern = name;
    state->directory = dir;
    if (FindNextInArchive(state, out) != 0) {
        delete state;
        return nullptr;
    }
    return state;
}

int FindNextInArchive(ArchiveSearchState* state, FileFindRecord* out) {
    const ArchiveContext& c = *state->context;
    ArchiveDirEntry dir;
    if (!ReadDir(c, state->directory, &dir)) return -1;
    const uint64_t total = dir.entryCount + 1 + (dir.parent != kArchiveAllOnes ? 1 : 0);
    while (state->next < total) {
        const uint64_t i = state->next++;
        if (i >= dir.entryCount) {
            const std::string name = i == dir.entryCount ? "." : "..";
            if (!kit::MatchWildcard(name, state->pattern, kit::WildcardStep::Utf8Character))
                continue;
            FillRecord(name, true, nullptr, out);
            return 0;
        }
        ArchiveFileEntry entry;
        NameRecord record;
        if (!ReadEntry(c, dir, i, &entry) || !ReadName(c, entry.nameOffset, &record)) return -1;
        const std::string name = WrittenName(c, record);
        if (!kit::MatchWildcard(name, state->pattern, kit::WildcardStep::Utf8Character)) continue;
        FillRecord(name, IsArchiveDirectory(entry), &entry, out);
        return 0;
    }
    return -1;
}

void EndArchiveSearch(ArchiveSearchState* state) {
    delete state;
}

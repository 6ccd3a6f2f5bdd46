/*
 * Implements a read stream over one archive member on top of an ArchiveContext. OpenMember finds
 * the member's entry; a stored member keeps its own file handle when streaming, while a compressed
 * member has its whole block read (from the memory image or that handle), descrambled when needed
 * and unpacked into the stream's buffer, after which the handle is closed. ReadMember serves bytes
 * from the unpacked buffer, the image or the file, descrambling each read by its key position.
 * SeekMember and TellMember only move or report the logical position, and CloseMember and every
 * failed open return the stream to its reset state.
 */
#include "archive/archive_member.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "archive/archive_lz.h"
#include "archive/archive_tree.h"

namespace {

// Swapping with an empty vector releases the unpacked buffer's storage, which clear alone would
// keep. The file handle is not closed here, so a caller that has it open closes it first.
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

// Absolute offset of the member's first byte: the archive's data area start plus the entry's
// offset inside it.
uint64_t MemberStart(const ArchiveMemberStream& s) {
    return s.context->header.dataStart + s.entry.dataOffset;
}

// The member's base key position from the format plus the byte index, so a read that starts
// mid-member descrambles with the same key bytes as a read from the start would.
uint64_t MemberKeyPosition(const ArchiveMemberStream& s, uint64_t index) {
    return ArchiveMemberKeyPosition(s.context->header.version, MemberStart(s), s.entry.size) +
           index;
}

}  // namespace

int OpenMember(ArchiveMemberStream* s, ArchiveContext* c, const char* memberPath, int asyncFlag) {
    ResetStream(s);
    if (!c->head || !memberPath) return -1;
    ArchiveFileEntry entry;
    if (!archive::FindMemberEntry(*c, memberPath, &entry)) return -1;
    s->context = c;
    s->entry = entry;
    s->asyncFlag = asyncFlag;
    if (!c->memoryMode) {
        // Streaming mode opens the archive file anew, giving each member stream its own seek
        // position.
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
        // An unscrambled memory image is unpacked in place; in every other case the block is
        // copied first so that descrambling never alters the image.
        if (c->memoryMode && !c->scrambledImage) {
            block = c->image + start;
        } else {
            copy.resize(length);
            if (c->memoryMode) {
                memcpy(copy.data(), c->image + start, length);
            } else {
                ok = archive::ReadAt(&s->file, start, copy.data(), length);
            }
            DescrambleBytes(copy.data(), length, MemberKeyPosition(*s, 0), c->key);
            block = copy.data();
        }
    } catch (const std::exception&) {
        ok = false;
        block = nullptr;
    }
    if (ok && block) {
        // UnpackLz checks the block against compressedSize and the unpacked size; a negative
        // result means a damaged member.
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
    // Once the end flag is set, reads return 0 until SeekMember clears it; a null buffer with a
    // nonzero count also returns 0.
    if (!s->context || s->endFlag || (!buffer && count)) return 0;
    const uint64_t size = s->entry.size;
    if (s->position >= size) {
        s->endFlag = 1;
        return 0;
    }
    // Clamps the request to what is left: size 100, position 90, count 50 reads 10 bytes.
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
        // Seeks only when the handle is not already at the needed offset, so consecutive reads
        // skip the seek; fileAt at all ones forces the next seek.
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
            // A short read that still got bytes leaves the end flag clear; only a read of zero
            // bytes sets it.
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
    // The sum is formed in 128 bits so a large offset cannot wrap; size 100, position 40, offset
    // -60 from the current position gives -20, clamped to 0.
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

// -1 for a stream that is not open, otherwise always 1.
int IsMemberIdle(const ArchiveMemberStream* s) {
    return s->context ? 1 : -1;
}

int CloseMember(ArchiveMemberStream* s) {
    if (s->fileOpen) PlainFileClose(&s->file);
    ResetStream(s);
    return 0;
}

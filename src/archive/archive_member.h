// Reading one member of an opened archive. A stored member is read straight from the archive
// (through a file handle of its own when streaming); a compressed one is unpacked whole when it
// is opened, its LZ block checked then. The kit's plain-file reads are synchronous, so the async
// flags are accepted and every read is complete when it returns (the idle test always answers
// "idle").
#pragma once

#include <cstdint>
#include <vector>

#include "archive/archive_context.h"
#include "archive/archive_format.h"
#include "platform/kit.h"

struct ArchiveMemberStream {
    ArchiveContext* context = nullptr;
    ArchiveFileEntry entry;
    bool compressed = false;
    std::vector<uint8_t> unpacked;  // a compressed member, whole
    PlainFileState file;            // own handle on the archive file (stored members, streaming)
    bool fileOpen = false;
    uint64_t fileAt = kArchiveAllOnes;  // where the own handle stands
    int endFlag = 0;
    uint64_t position = 0;
    int asyncFlag = 0;
};

// -1 when the member is missing or its data is damaged (the latter with a log line).
int OpenMember(ArchiveMemberStream* stream, ArchiveContext* context, const char* memberPath,
               int asyncFlag);
// Bytes read; 0 at the end (the second time at the end also sets the end flag).
uint64_t ReadMember(ArchiveMemberStream* stream, void* buffer, uint64_t count);
// origin 0 start, 1 current, 2 end; the position is clamped to 0..size. -1 for a bad origin.
int SeekMember(ArchiveMemberStream* stream, int64_t offset, int origin);
int64_t TellMember(const ArchiveMemberStream* stream);
int IsMemberAtEnd(const ArchiveMemberStream* stream);  // -1 at the end, else 0
int IsMemberIdle(const ArchiveMemberStream* stream);   // always 1
int CloseMember(ArchiveMemberStream* stream);

// One opened archive. An archive is opened from a file (streaming: members are read on demand),
// from a file read whole into memory, or from an image the caller holds. Archives are not trusted:
// the head block is checked once at open (every record, name and member range inside the archive),
// and every LZ block when its member is opened.
//
// Paths and names here are UTF-8; they are converted to the archive's code page for lookups.
// Its members are read through archive_member.h, its folders listed through archive_search.h.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "platform/kit.h"

struct ArchiveContext {
    int oldFormat = 0;  // 1 for versions 0..5
    ArchiveHeader header;
    int codePage = 932;
    PlainFileState file;  // streaming mode
    bool fileOpen = false;
    uint64_t archiveSize = 0;         // of the file or the image
    uint8_t* image = nullptr;         // memory modes
    std::vector<uint8_t> ownedImage;  // whole-file and copied images
    const uint8_t* head = nullptr;    // the descrambled head block, header.headSize bytes
    std::vector<uint8_t> headCopy;    // streaming and kept-scrambled images
    uint64_t currentDirectory = 0;    // offset in the directory table
    std::string path;
    ArchiveKey key{};
    bool memoryMode = false;
    bool callerImage = false;
    bool copiedImage = false;
    bool scrambledImage = false;  // the caller's image is left scrambled
    // Member ranges descrambled in place (versions 5 and 6), to scramble a caller's image back.
    std::vector<std::pair<uint64_t, uint64_t>> memberRanges;  // offset, length (key: size)
    std::vector<uint64_t> memberKeyPositions;

    ArchiveContext() = default;
    ArchiveContext(const ArchiveContext&) = delete;
    ArchiveContext& operator=(const ArchiveContext&) = delete;
};

// keyText null: the archive has no key (the filler key). Each open also tries the fallback key.
// 0 on success, -1 when the file is missing, not an archive, of an unknown version or damaged
// (the last with a log line).
int OpenArchiveStream(ArchiveContext* context, const char* path, const char* keyText);
int OpenArchiveWholeFile(ArchiveContext* context, const char* path, const char* keyText,
                         int asyncFlag);
// copyFlag: work on a copy; keepScrambled (the caller's own image only): leave the image as it
// is and descramble members as they are read. Otherwise the caller's image is descrambled in
// place and scrambled back by CloseArchive (and by a failed open).
int OpenArchiveMemory(ArchiveContext* context, void* image, uint64_t imageSize, int copyFlag,
                      int keepScrambled, const char* keyText, const char* path);
int CloseArchive(ArchiveContext* context);
// The memory image, or null in streaming mode.
const void* GetArchiveImage(const ArchiveContext* context);
// Absolute data offset and size of a file member; -1 when there is none.
int LocateArchiveMember(ArchiveContext* context, const char* path, uint64_t* dataOffset,
                        uint64_t* size);

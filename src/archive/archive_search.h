// Listing a folder of an opened archive with a wildcard pattern, the way the kit lists a folder
// on disk.
#pragma once

#include <cstdint>
#include <string>

#include "archive/archive_context.h"
#include "platform/kit.h"

struct ArchiveSearchState {
    ArchiveContext* context = nullptr;
    std::string pattern;  // the name pattern, UTF-8
    uint64_t directory = 0;
    uint64_t next = 0;  // the directory's entries, then "." and ".."
};

// The search state, or null when the pattern's folder is missing or nothing matches.
ArchiveSearchState* FindFirstInArchive(ArchiveContext* context, const char* pattern,
                                       FileFindRecord* out);
int FindNextInArchive(ArchiveSearchState* state, FileFindRecord* out);  // 0 / -1
void EndArchiveSearch(ArchiveSearchState* state);

// Windows FILETIME to a local date.
DateRecord ConvertFileTimeToDate(uint64_t fileTime);

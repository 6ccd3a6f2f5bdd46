// The head block of an open archive, read with every access checked against its size, and the
// walk from a path to the record it names. Shared by the contexts, the member streams and the
// searches.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_context.h"
#include "archive/archive_format.h"

namespace archive {

// A directory record by its offset in the directory table.
bool ReadDir(const ArchiveContext& c, uint64_t dirOffset, ArchiveDirEntry* out);
// The index-th file record of a directory.
bool ReadEntry(const ArchiveContext& c, const ArchiveDirEntry& dir, uint64_t index,
               ArchiveFileEntry* out);

struct NameRecord {
    uint16_t units = 0;
    uint16_t check = 0;
    const uint8_t* upper = nullptr;
    const uint8_t* written = nullptr;
};

bool ReadName(const ArchiveContext& c, uint64_t nameOffset, NameRecord* out);
// The name as written, in UTF-8.
std::string WrittenName(const ArchiveContext& c, const NameRecord& name);

// Walks the first count components from dirOffset: "." stays, ".." goes up (not above the root),
// any other name must be a subdirectory.
bool WalkDirectories(const ArchiveContext& c, const std::vector<std::string_view>& parts,
                     size_t count, uint64_t* dirOffset);
// A file member by its path from the current directory. Every component but the last must be a
// directory, the last a file.
bool FindMemberEntry(const ArchiveContext& c, std::string_view path, ArchiveFileEntry* out);

// length bytes of the archive file from offset; false when fewer are there.
bool ReadAt(PlainFileState* file, uint64_t offset, void* buffer, uint64_t length);

}  // namespace archive

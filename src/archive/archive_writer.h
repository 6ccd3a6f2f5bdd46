// Writes data archives (versions 0 to 6) from a tree of files: the other half of the reader, used
// by the packer tool, the tests and the benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ArchiveWriteEntry {
    std::string name;  // UTF-8, no separator
    bool isDirectory = false;
    std::vector<uint8_t> data;
    uint64_t writeTime = 0;  // Windows FILETIME (100 ns since 1601)
    std::vector<ArchiveWriteEntry> children;
};

enum class ArchiveKeyKind { Text, None, Fallback };

struct ArchiveWriteOptions {
    int version = 6;
    bool compress = true;  // versions 2..6 only; a member is compressed only when that is smaller
    ArchiveKeyKind keyKind = ArchiveKeyKind::Text;
    std::string keyText;  // for ArchiveKeyKind::Text
    int codePage = 0;     // 0: 932 for versions 0..3 (their fixed code page), else 65001
};

struct ArchiveWriteStats {
    uint64_t files = 0;
    uint64_t directories = 0;
    uint64_t compressedFiles = 0;
    uint64_t bytesIn = 0;    // the members' sizes
    uint64_t bytesData = 0;  // the data area
    uint64_t archiveSize = 0;
};

// The whole archive file for the root directory's children. False with a message on a name
// that cannot be stored (code page, length, two names equal but for case) or a size that does not
// fit the version.
bool BuildArchiveImage(const ArchiveWriteEntry& root, const ArchiveWriteOptions& options,
                       std::vector<uint8_t>* out, std::string* error,
                       ArchiveWriteStats* stats = nullptr);

// Reads a folder from disk into a tree (files and subfolders, sorted by name). fixedTime >= 0
// gives every entry that time (Unix seconds) instead of its own, for reproducible archives.
bool ReadArchiveFolder(const std::string& folder, int64_t fixedTime, ArchiveWriteEntry* root,
                       std::string* error);

// Writes the image at the path whole or not at all (platform/common/whole_file.h). false with the
// step that failed and why in error.
bool WriteArchiveFile(const std::string& path, const std::vector<uint8_t>& image,
                      std::string* error);

uint64_t UnixTimeToFileTime(int64_t seconds);

// Ways to make a file write fail on purpose, for the tests of the project's one writer of whole
// files and of those who write through it: a closed folder or a read-only file (which bind root too
// once it gives up its power to pass them), a full disk, a file-size limit. Each changes the
// process it is called in for good and what it starts after: call them in a child
// (child::RunInChild).
#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

class cTempFolder;

// Gives up the powers that let root pass files' permission bits (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH, CAP_FOWNER), for this process and every program it starts: from then on a
// folder without a write bit for its owner is closed to root as to anyone. A user holds none of
// them, and nothing changes. Empty, or why they could not be given up.
std::string GiveUpPermissionOverride();

// Mounts an empty file system that holds the given number of bytes (whole pages) on the folder,
// seen by this process and those it starts alone: a mount namespace of its own (and, for a user, a
// user namespace). Empty, or why it cannot be had here.
std::string MountSmallDisk(const std::string& folder, size_t bytes);

// Lowers the file-size limit (ulimit -f) of this process and those it starts. SIGXFSZ stays as it
// was. Empty, or why not.
std::string LimitFileSize(rlim_t bytes);

// A path at which no file can be written, and the why a refusal of it gives.
struct UnwritablePath {
    std::string name;  // the path within the folder
    std::string why;
};

// Makes in the folder the places a file cannot be written at: a missing folder, a folder, a file
// taken for a folder, a closed folder and a read-only file. The last two bind root only after
// GiveUpPermissionOverride. The paths, each with the why of its refusal.
std::vector<UnwritablePath> MakeUnwritablePaths(const cTempFolder& folder);

}  // namespace testsupport

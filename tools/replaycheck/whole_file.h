// A file that reaches its path whole or not at all, as the game's own saves do: written to a new
// file beside the path under a hidden name (".a.vorn.XXXXXX"), synced, and renamed over it, the
// folder synced after. A failure at any step, or an end signal noted before the rename, removes
// the new file and leaves what was at the path as it was, with nothing beside it.
#pragma once

#include <string>
#include <string_view>

// Whether a file can be written at the path, for a long run to find out before it starts: the path
// is no folder nor anything but a file, and a file can be made beside it (one is made and removed
// at once). false with a message in error naming the path, what failed and why.
bool ProbeWholeFile(const std::string& path, std::string* error);

// Writes the bytes at the path. A file replaced keeps its permission bits; a new one has 0666 less
// the umask. A symlink at the path is written through: the file it points to is replaced, the
// link stays. false with a message in error naming the path, the step that failed and why.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error);

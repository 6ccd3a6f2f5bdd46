// Every file the game and its tools write reaches its path whole or not at all: the settings, the
// keys, the play data and the replays; the packer's archives, the data set, the replay checker's
// recordings. The bytes go to a new file beside the path under a hidden name of its own
// (".a.vorn.XXXXXX", made with O_EXCL, so that two writers never share one), are synced, and the
// new file is renamed over the path; the folder is synced after.
//
// What stands at the path afterwards:
// - a write that fails at any step removes what it made, leaves a file that was there byte for
//   byte as it was, and says which step failed and why;
// - a file that was there may only be replaced where it may be written: one without a write bit
//   for this user (or on a read-only disk) is refused, as opening it for writing would be;
// - the new file takes the old one's permission bits, and its owner and group where the system
//   lets the writer give them (as root; a user can keep only a group of their own): otherwise it
//   belongs to whoever wrote it. A new file gets 0666 less the umask;
// - a symlink at the path is written through: the file it leads to is replaced (or made, where the
//   link dangles) and the link stays;
// - a file with other hard links is split from them: the path holds the new bytes, the other
//   names the old ones;
// - a write larger than the file-size limit (ulimit -f) fails as any failed write does ("File too
//   large"), before anything is written: the process is never ended by SIGXFSZ for it. A program
//   calls IgnoreFileSizeSignal as it starts, so that its other writes past the limit (a log, a
//   report on stdout) fail too rather than end it.
//
// A write cut short from outside (kill -9, a crash, a power cut) leaves the old file or the new
// one at the path, never a piece of either; at most a hidden piece stays beside it. A piece holds
// a lock while its writer lives, so the next write of the same path that goes through removes
// every piece beside it that holds bytes and no lock; a piece of a writer that died before it
// wrote anything is empty, and stays until somebody removes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Whether a file can be written at the path, for a long run to find out before it starts: the path
// is no folder nor anything but a file, a file there may be written, and a file can be made beside
// it (one is made and removed at once). false with a message in error naming the path, what failed
// and why.
bool ProbeWholeFile(const std::string& path, std::string* error);

// A caller's last word before the new file takes the path's place: empty to go on, or why not, in
// which case the new file goes and the path stays as it was.
using WholeFileLastLook = std::function<std::string()>;

// For a program's start: a write past the file-size limit then fails with EFBIG, as a full disk
// would, where SIGXFSZ would have ended the process. A handler already set for it stays.
void IgnoreFileSizeSignal();

// Writes the bytes at the path, as the header says. false with a message in error naming the
// path, the step that failed, why, and what stands at the path now.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error,
                    const WholeFileLastLook& lastLook = nullptr);

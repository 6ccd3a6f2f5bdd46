// Whole-file reads and refusals for the kit's loaders.
#include "platform/common/file_loading.h"

#include <algorithm>
#include <string>

#include "platform/kit.h"

namespace kit {
namespace {

// The first read's room; later reads double what has arrived.
constexpr int64_t kFirstReadBytes = 1 << 20;

void LogRefusal(const char* reason, const char* path) {
    std::string line = reason;
    line += " : ";
    line += path ? path : "";
    line += "\n";
    WriteLog(line.c_str());
}

}  // namespace

// Reads in growing chunks: up to 1 MiB first, then as much as has already arrived, capped by what
// remains. For a 3 MiB file, total goes 0, 1, 2, 3 MiB, so the buffer grows only as bytes actually
// come.
bool ReadWholeFile(const char* path, std::vector<uint8_t>* out) {
    if (!path || !out) return false;
    out->clear();
    const int file = OpenFileForRead(path, 0);
    if (file == 0) return false;
    const int64_t size = GetReadFileSize(file);
    bool ok = size >= 0 && size <= kMaxWholeFileBytes;
    int64_t total = 0;
    try {
        while (ok && total < size) {
            const int64_t room = std::min(size - total, std::max(total, kFirstReadBytes));
            out->resize(static_cast<size_t>(total + room));
            const int64_t got = ReadFileBytes(out->data() + total, room, file);
            // A read that returns nothing ends the loop early; the size check below then turns the
            // short read into failure.
            if (got <= 0) break;
            total += got;
        }
    } catch (const std::bad_alloc&) {
        CloseReadFile(file);
        std::vector<uint8_t>().swap(*out);
        throw;
    }
    CloseReadFile(file);
    ok = ok && total == size;
    // Swapping with an empty vector also gives back the capacity, which clear would keep.
    if (!ok) std::vector<uint8_t>().swap(*out);
    return ok;
}

bool FileHoldsBytes(const char* path) {
    if (!path) return false;
    const int file = OpenFileForRead(path, 0);
    if (file == 0) return false;
    uint8_t first = 0;
    // Asks for one byte only, so a file that opens but is empty answers false.
    const bool holds = ReadFileBytes(&first, 1, file) == 1;
    CloseReadFile(file);
    return holds;
}

void LogDamagedFile(const char* path) {
    LogRefusal("ファイルが壊れています", path);
}

void LogFileTooLargeForMemory(const char* path) {
    LogRefusal("メモリが足りずファイルを読み込めません", path);
}

}  // namespace kit

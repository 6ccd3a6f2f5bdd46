// Shared by the fuzz targets of the kit's loaders: a file-access table that serves one file from
// memory, as the archive reader serves its members, so a target reads its input through the kit's
// file layer without touching the disk; and a limit on single allocations.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/kit.h"

namespace fuzzsupport {

// A loader makes room only for what its input can hold: with inputs of a few kilobytes that is
// some 140 MB at the very most (a picture of one-bit pixels deflated as far as deflate goes, or
// a sound of one-byte packets), so a single allocation above 256 MB is room made for a claim and
// reported like a crash. Put in front of the command line's own flags (from
// LLVMFuzzerInitialize), which can still override it.
inline void LimitSingleAllocations(int* argc, char*** argv) {
    static char limit[] = "-malloc_limit_mb=256";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, limit);
    args.push_back(nullptr);
    *argv = args.data();
    *argc = static_cast<int>(args.size()) - 1;
}

class cMemoryFile {
public:
    // Installs the table; every path opens the bytes given to Serve.
    static void Install() { InstallFileAccessTable(&Table()); }
    static void Serve(const uint8_t* data, size_t size) {
        Bytes().assign(data, data + size);
        Positions().clear();
    }

private:
    static std::vector<uint8_t>& Bytes() {
        static std::vector<uint8_t> bytes;
        return bytes;
    }
    // One place per open handle (handle - 1); SIZE_MAX once closed.
    static std::vector<size_t>& Positions() {
        static std::vector<size_t> positions;
        return positions;
    }
    static size_t* Place(uint32_t handle) {
        if (handle == 0 || handle > Positions().size()) return nullptr;
        size_t& place = Positions()[handle - 1];
        return place == SIZE_MAX ? nullptr : &place;
    }

    static uint32_t Open(const char*, int, int, int) {
        Positions().push_back(0);
        return static_cast<uint32_t>(Positions().size());
    }
    static int Close(uint32_t handle) {
        size_t* place = Place(handle);
        if (!place) return -1;
        *place = SIZE_MAX;
        return 0;
    }
    static int64_t Tell(uint32_t handle) {
        const size_t* place = Place(handle);
        return place ? static_cast<int64_t>(*place) : -1;
    }
    static int Seek(uint32_t handle, int64_t offset, int origin) {
        size_t* place = Place(handle);
        if (!place || origin < 0 || origin > 2) return -1;
        const int64_t size = static_cast<int64_t>(Bytes().size());
        const int64_t base = origin == 0 ? 0 : origin == 1 ? static_cast<int64_t>(*place) : size;
        if (base + offset < 0 || base + offset > size) return -1;
        *place = static_cast<size_t>(base + offset);
        return 0;
    }
    static int64_t Read(void* buffer, size_t elementSize, size_t count, uint32_t handle) {
        size_t* place = Place(handle);
        if (!place) return -1;
        if (elementSize == 0) return 0;
        const size_t left = Bytes().size() - *place;
        const size_t elements = std::min(count, left / elementSize);
        if (elements > 0) std::memcpy(buffer, Bytes().data() + *place, elements * elementSize);
        *place += elements * elementSize;
        return static_cast<int64_t>(elements);
    }
    static int Eof(uint32_t handle) {
        const size_t* place = Place(handle);
        return !place || *place >= Bytes().size() ? -1 : 0;
    }

    static const FileAccessTable& Table() {
        static const FileAccessTable table = [] {
            FileAccessTable made = *GetPlainFileAccessTable();
            made.open = Open;
            made.close = Close;
            made.tell = Tell;
            made.seek = Seek;
            made.read = Read;
            made.eof = Eof;
            return made;
        }();
        return table;
    }
};

}  // namespace fuzzsupport

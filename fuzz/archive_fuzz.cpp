// Fuzzes the archive reader: the input is opened as an archive in every mode (a copy, the
// caller's image kept scrambled, the caller's image descrambled in place, and a file read on
// demand), and every member is read, in chunks and with seeks. The LZ decoder also gets the
// input as a block of its own.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_context.h"
#include "archive/archive_key.h"
#include "archive/archive_lz.h"
#include "archive/archive_member.h"
#include "archive/archive_search.h"

namespace {

int g_Budget = 0;  // members and folders visited per archive: duplicate names can multiply them

void ReadMemberFully(ArchiveContext* c, const std::string& path) {
    ArchiveMemberStream s;
    if (OpenMember(&s, c, path.c_str(), 0) != 0) return;
    uint8_t buffer[4099];
    size_t chunk = 1;
    while (ReadMember(&s, buffer, chunk) > 0) chunk = chunk * 3 % sizeof(buffer) + 1;
    if (IsMemberAtEnd(&s) != -1) abort();
    SeekMember(&s, -7, 2);
    ReadMember(&s, buffer, sizeof(buffer));
    SeekMember(&s, INT64_MIN, 1);
    ReadMember(&s, buffer, 5);
    CloseMember(&s);
}

void ReadFolder(ArchiveContext* c, const std::string& folder, int depth) {
    if (depth > 64) return;
    FileFindRecord record;
    ArchiveSearchState* search = FindFirstInArchive(c, (folder + "*").c_str(), &record);
    if (!search) return;
    do {
        if (--g_Budget < 0) break;
        const std::string name = record.name;
        if (name == "." || name == "..") continue;
        if (record.isDirectory) {
            ReadFolder(c, folder + name + "/", depth + 1);
        } else {
            uint64_t offset = 0, size = 0;
            LocateArchiveMember(c, (folder + name).c_str(), &offset, &size);
            ReadMemberFully(c, folder + name);
        }
    } while (FindNextInArchive(search, &record) == 0);
    EndArchiveSearch(search);
}

void ReadArchive(ArchiveContext* c) {
    g_Budget = 2000;
    ReadFolder(c, "", 0);
    ReadMemberFully(c, "../x");
    ReadMemberFully(c, "a/./../b");
    CloseArchive(c);
}

const std::string& TemporaryPath() {
    static const std::string path = [] {
        const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(folder) + "/archive_fuzz_" + std::to_string(getpid()) + ".vorn";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> input(data, data + size);
    {
        ArchiveContext c;
        std::vector<uint8_t> image = input;
        if (OpenArchiveMemory(&c, image.data(), image.size(), 1, 0, kArchiveKeyText, "fuzz") == 0) {
            ReadArchive(&c);
        }
    }
    {
        ArchiveContext c;
        std::vector<uint8_t> image = input;
        if (OpenArchiveMemory(&c, image.data(), image.size(), 0, 1, kArchiveKeyText, "fuzz") == 0) {
            ReadArchive(&c);
        }
        if (image != input) abort();
    }
    {
        // In place, and the caller's bytes must come back unchanged.
        ArchiveContext c;
        std::vector<uint8_t> image = input;
        if (OpenArchiveMemory(&c, image.data(), image.size(), 0, 0, nullptr, "fuzz") == 0) {
            ReadArchive(&c);
        }
        if (image != input) abort();
    }
    {
        FILE* file = fopen(TemporaryPath().c_str(), "wb");
        if (file) {
            fwrite(data, 1, size, file);
            fclose(file);
            ArchiveContext c;
            if (OpenArchiveStream(&c, TemporaryPath().c_str(), kArchiveKeyText) == 0) {
                ReadArchive(&c);
            }
            unlink(TemporaryPath().c_str());
        }
    }
    const int64_t unpacked = ReadLzUnpackedSize(data, size);
    if (unpacked >= 0 && unpacked <= (1 << 20)) {
        std::vector<uint8_t> out(static_cast<size_t>(unpacked));
        UnpackLz(data, size, out.data(), out.size());
    }
    return 0;
}

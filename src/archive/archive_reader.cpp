/*
 * Routes the kit's file-access operations through data archives: a path with a folder that has a
 * sibling archive file (the folder's path plus "." and the extension) is served as a member of
 * that archive, anything else as a loose file. cArchiveReader is a process-wide singleton under
 * one mutex; it keeps reference-counted archive slots, a handle table of open files, a map of
 * searches and a one-entry cache of the last archive folder matched. Open and FindFirst take a
 * slot reference through FindArchive and OpenSlot, Close and FindClose give it back, and archives
 * whose count reaches zero stay open until ReleaseIdleArchives runs at start, at end or when all
 * slots are taken. The Table functions forward each table entry to the singleton.
 */
#include "archive/archive_reader.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_context.h"
#include "archive/archive_member.h"
#include "archive/archive_search.h"
#include "platform/common/handles.h"
#include "platform/common/path_text.h"

namespace {

// Handles given to the kit carry this tag in their top four bits and the handle-table index in the
// low 28 bits.
constexpr uint32_t kHandleTag = 0xF0000000u;
constexpr uint32_t kHandleIndexMask = 0x0FFFFFFFu;

// One open archive: refCount counts the open files and searches using it, and path is the
// candidate path it was opened by, compared ignoring ASCII case.
struct ArchiveSlot {
    int refCount = 0;
    ArchiveContext context;
    std::string path;
};

// An open file is either a member stream (isMember 1, with slot holding its archive reference) or
// a loose file in plain.
struct ArchiveOpenFile {
    int isMember = 0;
    PlainFileState plain;
    int slot = -1;
    ArchiveMemberStream stream;
};

// A search uses either an archive search state with its slot reference (inArchive 1) or a plain
// find handle.
struct ArchiveFindRecord {
    int inArchive = 0;
    int slot = -1;
    intptr_t plainFind = -1;
    ArchiveSearchState* search = nullptr;
};

// Appends components, skipping "." and removing the last component for ".."; a ".." with nothing
// before it is dropped. Empty components coming from SplitPath are kept.
void SplitInto(std::string_view text, std::vector<std::string>* parts) {
    for (const std::string_view name : kit::SplitPath(text)) {
        if (name == ".") continue;
        if (name == "..") {
            if (!parts->empty()) parts->pop_back();
            continue;
        }
        parts->emplace_back(name);
    }
}

// The absolute path as components (their case kept; an empty component where two separators
// meet). There are no drives here: a drive letter is dropped, and a network path "\\x" is taken
// as "/x".
bool BuildFullPath(const char* path, std::vector<std::string>* parts) {
    const std::string text = path;
    parts->clear();
    size_t from = 0;
    bool absolute = false;
    if (text.size() >= 2 && text[1] == ':' &&
        ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'))) {
        // "C:\data\x.png" starts after the drive and its separator, at index 3; "C:x.png" starts
        // at 2 and is treated as relative.
        from = 2;
        if (from < text.size() && kit::IsPathSeparator(text[from])) {
            absolute = true;
            ++from;
        }
    } else if (!text.empty() && kit::IsPathSeparator(text[0])) {
        absolute = true;
        // Both "\x" and "\\x" start at the first character of x, so a network path reads as a path
        // from the root.
        from = text.size() > 1 && kit::IsPathSeparator(text[1]) ? 2 : 1;
    }
    // A relative path is built on the current folder, whose empty components are dropped, so only
    // the given path can yield the empty components FindArchive refuses.
    if (!absolute) {
        char current[4096];
        if (QueryCurrentDirectory(current, sizeof(current)) != 0) return false;
        std::vector<std::string> base;
        SplitInto(current, &base);
        for (std::string& folder : base) {
            if (!folder.empty()) parts->push_back(std::move(folder));
        }
    }
    SplitInto(std::string_view(text).substr(from), parts);
    return true;
}

std::string JoinPath(const std::vector<std::string>& parts, size_t begin, size_t end) {
    std::string out;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin) out += '/';
        out += parts[i];
    }
    return out;
}

// Counts UTF-16 code units of UTF-8 text: continuation bytes add nothing, a four-byte lead byte
// adds two (a surrogate pair), any other byte one. "vorn" gives 4; one four-byte character gives
// 2.
size_t CountUtf16Units(const char* text) {
    size_t units = 0;
    for (const auto* p = reinterpret_cast<const uint8_t*>(text); *p; ++p) {
        if ((*p & 0xC0) != 0x80) units += (*p & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units;
}

class cArchiveReader {
public:
    // Never destroyed: game-wide objects may still close their files while the process exits.
    static cArchiveReader& GetInstance() {
        static cArchiveReader* instance = new cArchiveReader;
        return *instance;
    }

    int SetExtension(const char* extension) {
        std::lock_guard<std::mutex> lock(m_Lock);
        // The limit is in UTF-16 units: 1 to 63 keeps the text, while null, empty or 64 and more
        // fall back to the default. The cache is dropped because its archive path was built with
        // the old extension.
        const size_t units = extension ? CountUtf16Units(extension) : 0;
        m_ExtensionSet = units > 0 && units <= 63;
        m_Extension = m_ExtensionSet ? extension : "";
        m_CacheSlot = -1;
        return 0;
    }

    int SetKey(const char* keyText) {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_KeySet = keyText != nullptr;
        // Dropping the cache only stops the cached slot being used directly; archives already in
        // slots are still found by path and keep the key they were opened with.
        m_KeyText = keyText ? std::string(keyText).substr(0, 12) : "";
        m_CacheSlot = -1;
        return 0;
    }

    int Start() {
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            if (!m_Initialised) {
                // Archives left unused are closed once per start; calling Start while started only
                // installs the table again.
                ReleaseIdleArchives();
                m_Initialised = true;
            }
        }
        InstallFileAccessTable(&kTable);
        return 0;
    }

    int End() {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Initialised) return -1;
        ReleaseIdleArchives();
        m_CacheSlot = -1;
        m_Initialised = false;
        // The kit's table is cleared only while it still points at this reader's, so a table
        // installed by other code stays in place.
        if (GetFileAccessTable() == &kTable) InstallFileAccessTable(nullptr);
        return 0;
    }

    // ---- slots 0..6: files ----

    uint32_t Open(const char* path, int cacheFlag, int asyncFlag) {
        if (!path) return 0;
        std::unique_lock<std::mutex> lock(m_Lock);
        // Both failures are logged after unlocking, so the log call never runs under the reader's
        // mutex.
        if (m_Files.IsFull()) {
            lock.unlock();
            WriteLogWide(u"同時に開けるファイルの数が限界を超えました\n");
            return 0;
        }
        std::unique_ptr<ArchiveOpenFile> file(new (std::nothrow) ArchiveOpenFile);
        if (!file) {
            lock.unlock();
            WriteLogWide(u"ファイルの情報を格納するメモリの確保に失敗しました\n");
            return 0;
        }
        std::string member;
        // When the member cannot be opened, its slot reference is given back and the path is tried
        // as a loose file, so a file missing from the archive can still come from disk.
        const int slot = FindArchive(path, &member);
        if (slot >= 0) {
            if (OpenMember(&file->stream, &m_Slots[slot]->context, member.c_str(), asyncFlag) ==
                0) {
                file->isMember = 1;
                file->slot = slot;
            } else {
                ReleaseSlot(slot);
            }
        }
        if (!file->isMember && PlainFileOpen(&file->plain, path, cacheFlag, 1, asyncFlag) != 0) {
            return 0;
        }
        // The handle stores one less than Add's result; Lookup and Close add the one back, so Add
        // returning 1 gives handle 0xF0000000.
        const uint32_t index = m_Files.Add(std::move(file)) - 1;
        return index | kHandleTag;
    }

    int Close(uint32_t handle) {
        std::lock_guard<std::mutex> lock(m_Lock);
        const std::unique_ptr<ArchiveOpenFile> file =
            m_Files.Take(uint64_t{handle & kHandleIndexMask} + 1);
        if (!file) return -1;
        if (file->isMember) {
            // Releasing first is harmless: the slot only loses a reference and its archive stays
            // open until ReleaseIdleArchives, so the stream's context is still valid inside
            // CloseMember.
            ReleaseSlot(file->slot);
            CloseMember(&file->stream);
        } else {
            PlainFileClose(&file->plain);
        }
        return 0;
    }

    int64_t Tell(uint32_t handle) {
        ArchiveOpenFile* file = Lookup(handle);
        if (!file) return -1;
        return file->isMember ? TellMember(&file->stream) : PlainFileTell(&file->plain);
    }

    int Seek(uint32_t handle, int64_t offset, int origin) {
        ArchiveOpenFile* file = Lookup(handle);
        if (!file) return -1;
        return file->isMember ? SeekMember(&file->stream, offset, origin)
                              : PlainFileSeek(&file->plain, offset, origin);
    }

    int64_t Read(void* buffer, size_t elementSize, size_t count, uint32_t handle) {
        ArchiveOpenFile* file = Lookup(handle);
        if (!file) return -1;
        if (elementSize == 0 || count == 0) return 0;
        size_t bytes;
        // An overflowing product is capped at SIZE_MAX, which a member read clamps to what
        // remains; the result counts whole elements, so 10 bytes read with elementSize 4 gives 2.
        if (__builtin_mul_overflow(elementSize, count, &bytes)) bytes = SIZE_MAX;
        const uint64_t got = file->isMember ? ReadMember(&file->stream, buffer, bytes)
                                            : PlainFileRead(&file->plain, buffer, bytes);
        return static_cast<int64_t>(got / elementSize);
    }

    int Eof(uint32_t handle) {
        ArchiveOpenFile* file = Lookup(handle);
        if (!file) return -1;
        if (file->isMember) return IsMemberAtEnd(&file->stream);
        // Both branches give -1 at the end and 0 otherwise.
        return PlainFileEof(&file->plain) ? -1 : 0;
    }

    int Idle(uint32_t handle) {
        ArchiveOpenFile* file = Lookup(handle);
        if (!file) return -1;
        return file->isMember ? IsMemberIdle(&file->stream) : PlainFileIsIdle(&file->plain);
    }

    // ---- slots 10..12: searches ----

    intptr_t FindFirst(const char* pattern, FileFindRecord* out) {
        if (!pattern || !out) return -1;
        std::lock_guard<std::mutex> lock(m_Lock);
        auto record = std::make_unique<ArchiveFindRecord>();
        std::string member;
        const int slot = FindArchive(pattern, &member);
        if (slot >= 0) {
            record->search = FindFirstInArchive(&m_Slots[slot]->context, member.c_str(), out);
            // A failed archive search returns -1 without trying the loose pattern, unlike Open.
            if (!record->search) {
                ReleaseSlot(slot);
                return -1;
            }
            record->inArchive = 1;
            record->slot = slot;
        } else {
            record->plainFind = PlainFileFindFirst(pattern, out);
            if (record->plainFind == -1) return -1;
        }
        // Search ids count up from 1 and are not handed out twice, so -1 stays free as the failure
        // value.
        const intptr_t id = m_NextFind++;
        m_Finds[id] = std::move(record);
        return id;
    }

    int FindNext(intptr_t find, FileFindRecord* out) {
        std::lock_guard<std::mutex> lock(m_Lock);
        auto it = m_Finds.find(find);
        if (it == m_Finds.end() || !out) return -1;
        ArchiveFindRecord& record = *it->second;
        return record.inArchive ? FindNextInArchive(record.search, out)
                                : PlainFileFindNext(record.plainFind, out);
    }

    int FindClose(intptr_t find) {
        std::lock_guard<std::mutex> lock(m_Lock);
        auto it = m_Finds.find(find);
        if (it == m_Finds.end()) return -1;
        ArchiveFindRecord& record = *it->second;
        if (record.inArchive) {
            EndArchiveSearch(record.search);
            ReleaseSlot(record.slot);
        } else {
            PlainFileFindClose(record.plainFind);
        }
        m_Finds.erase(it);
        return 0;
    }

    static const FileAccessTable kTable;

private:
    cArchiveReader() = default;

    // Clears the tag and adds one to reach the table's key: handle 0xF0000000 looks up key 1.
    ArchiveOpenFile* Lookup(uint32_t handle) {
        return m_Files.Get(uint64_t{handle & kHandleIndexMask} + 1);
    }

    // The archive that holds a path, and the member path inside it; -1 when none does. Under
    // the lock. Every folder of the path is a candidate, outermost first; the file name never is.
    int FindArchive(const char* path, std::string* member) {
        std::vector<std::string> parts;
        // At least one folder and the file name are needed for any archive to apply.
        if (!BuildFullPath(path, &parts) || parts.size() < 2) return -1;
        // A path with two separators together is never routed into an archive.
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            if (parts[i].empty()) return -1;
        }
        const std::string full = "/" + JoinPath(parts, 0, parts.size());
        // Cache hit: the full path must begin with the cached folder, ignoring ASCII case, and
        // continue with a separator, so "/data" matches "/data/img/x.png" but not
        // "/database/x.png". OpenSlot then takes a reference on the cached archive, reopening it
        // if it was closed.
        if (m_CacheSlot >= 0 && full.size() > m_CacheFolder.size() &&
            full[m_CacheFolder.size()] == '/' &&
            kit::StartsWithIgnoringAsciiCase(full, m_CacheFolder)) {
            const int slot = OpenSlot(m_CachePath, m_CacheSlot);
            if (slot >= 0) {
                m_CacheSlot = slot;
                *member = full.substr(m_CacheFolder.size() + 1);
                return slot;
            }
        }
        // Otherwise each folder is tried outermost first: for "/data/img/x.png" the candidates are
        // "/data.ARC" then "/data/img.ARC", and the first that opens gives member "img/x.png".
        const std::string extension = m_ExtensionSet ? m_Extension : "ARC";
        for (size_t depth = 1; depth < parts.size(); ++depth) {
            const std::string folder = "/" + JoinPath(parts, 0, depth);
            const std::string candidate = folder + "." + extension;
            const int slot = OpenSlot(candidate, -1);
            if (slot < 0) continue;
            m_CachePath = candidate;
            m_CacheFolder = folder;
            m_CacheSlot = slot;
            *member = JoinPath(parts, depth, parts.size());
            return slot;
        }
        return -1;
    }

    // An archive by its path: shared when open already, else opened into a new slot.
    int OpenSlot(const std::string& path, int hint) {
        // The hint is the cached slot index; matching it first skips the scan over all slots.
        if (hint >= 0 && hint < kMaxOpenArchives && m_Slots[hint] &&
            kit::EqualsIgnoringAsciiCase(m_Slots[hint]->path, path)) {
            ++m_Slots[hint]->refCount;
            return hint;
        }
        for (int i = 0; i < kMaxOpenArchives; ++i) {
            if (m_Slots[i] && kit::EqualsIgnoringAsciiCase(m_Slots[i]->path, path)) {
                ++m_Slots[i]->refCount;
                return i;
            }
        }
        // With every slot taken, idle archives are closed to make room; -1 when none of them are
        // idle.
        if (m_SlotsInUse >= kMaxOpenArchives) {
            ReleaseIdleArchives();
            if (m_SlotsInUse >= kMaxOpenArchives) return -1;
        }
        std::unique_ptr<ArchiveSlot> slot(new (std::nothrow) ArchiveSlot);
        if (!slot) return -1;
        if (OpenArchiveStream(&slot->context, path.c_str(),
                              m_KeySet ? m_KeyText.c_str() : nullptr) != 0) {
            return -1;
        }
        // A free index exists here because m_SlotsInUse, which counts the filled slots, is below
        // the slot count.
        int index = 0;
        while (m_Slots[index]) ++index;
        slot->refCount = 1;
        slot->path = path;
        m_Slots[index] = std::move(slot);
        ++m_SlotsInUse;
        return index;
    }

    void ReleaseSlot(int index) {
        if (index >= 0 && index < kMaxOpenArchives && m_Slots[index] &&
            m_Slots[index]->refCount > 0) {
            --m_Slots[index]->refCount;
        }
    }

    // Closes every archive no file uses; they stay open until then so that their head blocks
    // are read once.
    int ReleaseIdleArchives() {
        // A closed slot frees its index for OpenSlot; a cache hint still naming it is caught by
        // OpenSlot's null and path checks.
        for (int i = 0; i < kMaxOpenArchives; ++i) {
            if (m_Slots[i] && m_Slots[i]->refCount < 1) {
                CloseArchive(&m_Slots[i]->context);
                m_Slots[i].reset();
                --m_SlotsInUse;
            }
        }
        return kMaxOpenArchives;
    }

    std::mutex m_Lock;
    bool m_Initialised = false;
    std::string m_Extension;
    bool m_ExtensionSet = false;
    std::string m_KeyText;
    bool m_KeySet = false;
    std::array<std::unique_ptr<ArchiveSlot>, kMaxOpenArchives> m_Slots;
    int m_SlotsInUse = 0;
    kit::cHandleTable<ArchiveOpenFile> m_Files{kMaxOpenArchiveFiles};  // handle: slot | tag
    std::string m_CachePath;
    std::string m_CacheFolder;
    // Index of the slot for m_CachePath, or -1 for no cache; only a hint, checked again in
    // OpenSlot.
    int m_CacheSlot = -1;
    std::map<intptr_t, std::unique_ptr<ArchiveFindRecord>> m_Finds;
    intptr_t m_NextFind = 1;
};

cArchiveReader& Reader() {
    return cArchiveReader::GetInstance();
}

// The third argument of the table's open operation is not used.
uint32_t TableOpen(const char* path, int cacheFlag, int, int asyncFlag) {
    return Reader().Open(path, cacheFlag, asyncFlag);
}
int TableClose(uint32_t handle) {
    return Reader().Close(handle);
}
int64_t TableTell(uint32_t handle) {
    return Reader().Tell(handle);
}
int TableSeek(uint32_t handle, int64_t offset, int origin) {
    return Reader().Seek(handle, offset, origin);
}
int64_t TableRead(void* buffer, size_t elementSize, size_t count, uint32_t handle) {
    return Reader().Read(buffer, elementSize, count, handle);
}
int TableEof(uint32_t handle) {
    return Reader().Eof(handle);
}
int TableIdle(uint32_t handle) {
    return Reader().Idle(handle);
}
// The current folder is never looked for in archives.
int TableChangeDirectory(const char* path) {
    return ChangeCurrentDirectory(path);
}
int TableGetDirectory(char* buffer) {
    // This form takes the buffer to hold 1024 bytes.
    return QueryCurrentDirectory(buffer, 1024);
}
int TableGetDirectorySized(char* buffer, size_t size) {
    return QueryCurrentDirectory(buffer, size);
}
intptr_t TableFindFirst(const char* pattern, FileFindRecord* out) {
    return Reader().FindFirst(pattern, out);
}
int TableFindNext(intptr_t find, FileFindRecord* out) {
    return Reader().FindNext(find, out);
}
int TableFindClose(intptr_t find) {
    return Reader().FindClose(find);
}

}  // namespace

// Aggregate initialisation fills FileAccessTable's members in declaration order, so this list must
// keep the order of its fields.
const FileAccessTable cArchiveReader::kTable = {TableOpen,         TableClose,
                                                TableTell,         TableSeek,
                                                TableRead,         TableEof,
                                                TableIdle,         TableChangeDirectory,
                                                TableGetDirectory, TableGetDirectorySized,
                                                TableFindFirst,    TableFindNext,
                                                TableFindClose};

int SetArchiveExtension(const char* extension) {
    return Reader().SetExtension(extension);
}
int SetArchiveKey(const char* keyText) {
    return Reader().SetKey(keyText);
}
int StartArchiveReader() {
    return Reader().Start();
}
int EndArchiveReader() {
    return Reader().End();
}
const FileAccessTable* GetArchiveFileAccessTable() {
    return &cArchiveReader::kTable;
}

// The file layer: loose files, the file-access table every kit load goes through, and the kit's
// own read streams on top of it. Game paths were written for Windows ("\" separators, any
// letter case), so loose paths are resolved against the disk one component at a time.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/handles.h"
#include "platform/common/path_text.h"
#include "platform/kit.h"

namespace {

// ---- paths ----

bool Exists(const std::string& path) {
    // Any kind of entry counts, folder or file, and stat follows symbolic links.
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // An empty folder stands for the current directory, so the name is used unchanged.
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Finds the entry of folder whose name equals name but for ASCII case. Several candidates
// ("a" and "A" side by side) resolve to the smallest in byte order, so the choice never
// depends on the directory's listing order.
bool FindEntryIgnoringCase(const std::string& folder, const std::string& name, std::string* out) {
    // An empty folder is listed as the current directory.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        // Keeps the smallest matching name in byte order: "Data" beats "data" because 'D' sorts
        // before 'd'.
        if (kit::EqualsIgnoringAsciiCase(entry->d_name, name) && (!found || *out > entry->d_name)) {
            *out = entry->d_name;
            found = true;
        }
    }
    closedir(dir);
    return found;
}

// Resolves a path that already uses "/" separators. Empty components (doubled or trailing
// separators) are dropped.
bool ResolveSlashedPath(const std::string& path, std::string* out) {
    if (path.empty()) return false;
    // An exact match needs no directory scans.
    if (Exists(path)) {
        *out = path;
        return true;
    }
    // An absolute path starts resolving from the root, so the first join gives "/name".
    std::string current = path[0] == '/' ? "/" : "";
    for (const std::string_view part : kit::SplitPath(path)) {
        if (part.empty()) continue;
        const std::string component(part);
        std::string joined = JoinPath(current, component);
        // "." and ".." are taken literally, and a component that already exists in the given case
        // is kept without a scan.
        if (component != "." && component != ".." && !Exists(joined)) {
            std::string match;
            if (!FindEntryIgnoringCase(current, component, &match)) {
                *out = path;
                // On failure the caller still gets the unresolved path in out.
                return false;
            }
            joined = JoinPath(current, match);
        }
        current = joined;
    }
    *out = current;
    // The final check also covers paths whose "." or ".." components were never looked up.
    return Exists(current);
}

void FillDate(time_t when, DateRecord* out) {
    struct tm local {};
    // A zero time or a failed conversion gives an all-zero record.
    if (when == 0 || !localtime_r(&when, &local)) {
        *out = DateRecord{};
        return;
    }
    *out = DateRecord{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour,        local.tm_min,     local.tm_sec};
}

// ---- directory searches ----

struct FindState {
    std::vector<FileFindRecord> entries;
    size_t next = 0;
};

kit::cHandleTable<PlainFileState>& PlainFiles() {
    // Created on first use, so loose files and searches need no setup call.
    static kit::cHandleTable<PlainFileState> table;
    return table;
}

kit::cHandleTable<FindState>& Finds() {
    static kit::cHandleTable<FindState> table;
    return table;
}

// ---- the loose-file table ----

uint32_t PlainOpen(const char* path, int cacheFlag, int, int asyncFlag) {
    // If the open fails, the unique_ptr frees the state and 0 tells the caller no handle was made.
    auto state = std::make_unique<PlainFileState>();
    if (PlainFileOpen(state.get(), path, cacheFlag, 1, asyncFlag) != 0) return 0;
    return PlainFiles().Add(std::move(state));
}

int PlainClose(uint32_t handle) {
    // Take removes the entry, so a second close of the same handle gives -1.
    std::unique_ptr<PlainFileState> state = PlainFiles().Take(handle);
    if (!state) return -1;
    PlainFileClose(state.get());
    return 0;
}

int64_t PlainTell(uint32_t handle) {
    PlainFileState* state = PlainFiles().Get(handle);
    return state ? PlainFileTell(state) : -1;
}

int PlainSeek(uint32_t handle, int64_t offset, int origin) {
    PlainFileState* state = PlainFiles().Get(handle);
    return state ? PlainFileSeek(state, offset, origin) : -1;
}

int64_t PlainRead(void* buffer, size_t elementSize, size_t count, uint32_t handle) {
    PlainFileState* state = PlainFiles().Get(handle);
    if (!state) return -1;
    // Returning early on zero sizes keeps the division below away from zero.
    if (elementSize == 0 || count == 0) return 0;
    // Capping count keeps elementSize * count from overflowing size_t. Only whole elements are
    // counted: 10 bytes read with elementSize 4 gives 2.
    count = std::min(count, SIZE_MAX / elementSize);
    return static_cast<int64_t>(PlainFileRead(state, buffer, elementSize * count) / elementSize);
}

int PlainEof(uint32_t handle) {
    PlainFileState* state = PlainFiles().Get(handle);
    // Answers -1 at the end of the file or for an unknown handle, and 0 otherwise.
    return (!state || PlainFileEof(state)) ? -1 : 0;
}

int PlainIdle(uint32_t handle) {
    PlainFileState* state = PlainFiles().Get(handle);
    return state ? PlainFileIsIdle(state) : -1;
}

int PlainGetDirectory(char* buffer) {
    // The buffer is taken to hold at least 1024 bytes, terminator included.
    return QueryCurrentDirectory(buffer, 1024);
}

// Positional initialisation, so the entries must follow the field order of FileAccessTable.
const FileAccessTable kPlainTable = {
    PlainOpen,          PlainClose,
    PlainTell,          PlainSeek,
    PlainRead,          PlainEof,
    PlainIdle,          ChangeCurrentDirectory,
    PlainGetDirectory,  QueryCurrentDirectory,
    PlainFileFindFirst, PlainFileFindNext,
    PlainFileFindClose,
};

// While this is null, GetFileAccessTable answers with the loose-file table.
const FileAccessTable* g_InstalledTable = nullptr;

// ---- kit read streams ----

// A kit stream reads ahead through its table so that lines come cheaply; the position the game
// sees is the table's minus what is still buffered. It keeps the table it was opened through,
// so a table installed later does not strand it.
struct KitStream {
    const FileAccessTable* table = nullptr;
    uint32_t handle = 0;
    char buffer[4096];
    size_t position = 0;
    size_t length = 0;

    // Bytes already read from the table but not yet handed to the game.
    size_t Buffered() const { return length - position; }

    // False at the end of the file.
    bool Fill() {
        // The table is read only once the buffer is used up, and each read replaces the buffer's
        // contents.
        if (position < length) return true;
        position = length = 0;
        // A table without a read function behaves like a file that is already at its end.
        if (!table->read) return false;
        const int64_t got = table->read(buffer, 1, sizeof(buffer), handle);
        if (got <= 0) return false;
        length = static_cast<size_t>(got);
        return true;
    }
};

kit::cHandleTable<KitStream>& Streams() {
    static kit::cHandleTable<KitStream> table;
    return table;
}

KitStream* FindStream(int handle) {
    // Stream handles are positive, so 0 and negatives never reach the table.
    return handle > 0 ? Streams().Get(handle) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void InstallFileAccessTable(const FileAccessTable* table) {
    // Installing null goes back to the loose-file table; streams already open keep the table they
    // were opened with.
    g_InstalledTable = table;
}

const FileAccessTable* GetFileAccessTable() {
    return g_InstalledTable ? g_InstalledTable : &kPlainTable;
}

const FileAccessTable* GetPlainFileAccessTable() {
    return &kPlainTable;
}

bool ResolveLoosePath(const char* path, char* out, size_t outSize) {
    if (!path || !out || outSize == 0) return false;
    std::string resolved;
    const bool found = ResolveSlashedPath(kit::ToForwardSlashes(path), &resolved);
    // A result too long for out is cut to outSize - 1 bytes and terminated, and the call then
    // answers false even though the path was found.
    const size_t length = std::min(resolved.size(), outSize - 1);
    memcpy(out, resolved.data(), length);
    out[length] = '\0';
    return found && length == resolved.size();
}

int PlainFileOpen(PlainFileState* state, const char* path, int, int, int) {
    if (!state || !path) return -1;
    // Opening again on a state that already holds a file closes that file first.
    if (state->file) PlainFileClose(state);
    std::string resolved;
    if (!ResolveSlashedPath(kit::ToForwardSlashes(path), &resolved)) return -1;
    FILE* file = fopen(resolved.c_str(), "rb");
    if (!file) return -1;
    struct stat info;
    // A folder opens on Linux but is no file to read.
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        fclose(file);
        return -1;
    }
    state->file = file;
    // The size is recorded once, at open, for PlainFileEof.
    state->size = info.st_size;
    return 0;
}

int PlainFileClose(PlainFileState* state) {
    if (!state || !state->file) return -1;
    fclose(static_cast<FILE*>(state->file));
    state->file = nullptr;
    state->size = 0;
    return 0;
}

int64_t PlainFileTell(PlainFileState* state) {
    if (!state || !state->file) return -1;
    return ftello(static_cast<FILE*>(state->file));
}

int PlainFileSeek(PlainFileState* state, int64_t offset, int origin) {
    if (!state || !state->file) return -1;
    // Origins 0, 1 and 2 mean start, current position and end; any other value fails.
    const int whence = origin == 0   ? SEEK_SET
                       : origin == 1 ? SEEK_CUR
                       : origin == 2 ? SEEK_END
                                     : -1;
    if (whence < 0) return -1;
    return fseeko(static_cast<FILE*>(state->file), offset, whence) == 0 ? 0 : -1;
}

size_t PlainFileRead(PlainFileState* state, void* buffer, size_t bytes) {
    if (!state || !state->file || !buffer) return 0;
    return fread(buffer, 1, bytes, static_cast<FILE*>(state->file));
}

int PlainFileEof(PlainFileState* state) {
    if (!state || !state->file) return 1;
    // Compares against the size recorded at open, so bytes appended to the file afterwards are not
    // seen.
    return ftello(static_cast<FILE*>(state->file)) >= state->size ? 1 : 0;
}

int PlainFileIsIdle(PlainFileState*) {
    // Reads are plain blocking fread calls, so nothing is ever pending.
    return 1;
}

intptr_t PlainFileFindFirst(const char* pattern, FileFindRecord* out) {
    if (!pattern || !out) return -1;
    const std::string slashed = kit::ToForwardSlashes(pattern);
    const size_t slash = kit::FindLastPathSeparator(slashed);
    // With no separator the current directory is searched; a pattern such as "/x*" leaves an empty
    // folder, which means the root.
    std::string folder = slash == std::string::npos ? "." : slashed.substr(0, slash);
    if (folder.empty()) folder = "/";
    const std::string namePattern =
        slash == std::string::npos ? slashed : slashed.substr(slash + 1);
    // A pattern that ends in a separator names no entries.
    if (namePattern.empty()) return -1;

    std::string resolvedFolder;
    if (!ResolveSlashedPath(folder, &resolvedFolder)) return -1;
    DIR* dir = opendir(resolvedFolder.c_str());
    if (!dir) return -1;
    auto state = std::make_unique<FindState>();
    while (const dirent* entry = readdir(dir)) {
        // "." and ".." are listed like any other entry when they match the pattern.
        if (!kit::MatchWildcard(entry->d_name, namePattern, kit::WildcardStep::Byte)) continue;
        struct stat info;
        // Entries that vanish or cannot be examined between the listing and stat are skipped.
        if (stat(JoinPath(resolvedFolder, entry->d_name).c_str(), &info) != 0) continue;
        FileFindRecord record{};
        // snprintf cuts names too long for the record and always terminates them.
        snprintf(record.name, sizeof(record.name), "%s", entry->d_name);
        record.isDirectory = S_ISDIR(info.st_mode) ? 1 : 0;
        record.size = record.isDirectory ? 0 : static_cast<uint64_t>(info.st_size);
        // Linux keeps no reliable creation time; the last change stands in for it.
        FillDate(info.st_ctime < info.st_mtime ? info.st_ctime : info.st_mtime,
                 &record.creationTime);
        FillDate(info.st_mtime, &record.lastWriteTime);
        state->entries.push_back(record);
    }
    closedir(dir);
    // When nothing matches, no handle is made and FindClose is not needed.
    if (state->entries.empty()) return -1;
    // Sorted, so a listing is the same on every disk.
    std::sort(state->entries.begin(), state->entries.end(),
              [](const FileFindRecord& a, const FileFindRecord& b) {
                  return strcmp(a.name, b.name) < 0;
              });
    *out = state->entries[0];
    state->next = 1;
    return static_cast<intptr_t>(Finds().Add(std::move(state)));
}

int PlainFileFindNext(intptr_t find, FileFindRecord* out) {
    if (find <= 0) return -1;
    FindState* state = Finds().Get(static_cast<uint64_t>(find));
    // Once the listing is used up, every further call gives -1 until the search is closed.
    if (!state || !out || state->next >= state->entries.size()) return -1;
    *out = state->entries[state->next++];
    return 0;
}

int PlainFileFindClose(intptr_t find) {
    if (find <= 0) return -1;
    // Take frees the search's listing; an unknown or already closed handle gives -1.
    return Finds().Take(static_cast<uint64_t>(find)) ? 0 : -1;
}

int ChangeCurrentDirectory(const char* path) {
    if (!path) return -1;
    std::string resolved;
    // The target is resolved case-insensitively first, so a Windows-style path reaches the right
    // folder.
    if (!ResolveSlashedPath(kit::ToForwardSlashes(path), &resolved)) return -1;
    return chdir(resolved.c_str()) == 0 ? 0 : -1;
}

int QueryCurrentDirectory(char* buffer, size_t size) {
    if (!buffer || size == 0) return -1;
    // On failure, such as a buffer too small for the path, the caller gets an empty string.
    if (!getcwd(buffer, size)) {
        buffer[0] = '\0';
        return -1;
    }
    return 0;
}

// ---- kit streams ----

int OpenFileForRead(const char* path, int) {
    const FileAccessTable* table = GetFileAccessTable();
    // 0 is the failure value, and no stream ever gets 0 as its handle.
    if (!path || !table->open) return 0;
    // Kit streams read synchronously: the loaders use the bytes as soon as the call returns.
    const uint32_t handle = table->open(path, 0, 0, 0);
    if (handle == 0) return 0;
    auto stream = std::make_unique<KitStream>();
    // The table is stored so that later calls go back to it even after another table is installed.
    stream->table = table;
    stream->handle = handle;
    return static_cast<int>(Streams().Add(std::move(stream)));
}

int CloseReadFile(int handle) {
    if (handle <= 0) return -1;
    std::unique_ptr<KitStream> stream = Streams().Take(handle);
    if (!stream) return -1;
    // The table's own handle is closed through the table that opened it.
    if (stream->table->close) stream->table->close(stream->handle);
    return 0;
}

int ReadFileLine(char* buffer, int bufferSize, int handle) {
    KitStream* stream = FindStream(handle);
    if (!stream || !buffer || bufferSize <= 0) return -1;
    // -1 only when nothing is left before the line starts; an empty line answers 0.
    if (!stream->Fill()) return -1;
    int length = 0;
    while (stream->Fill()) {
        const char c = stream->buffer[stream->position++];
        if (c == '\n') break;
        if (c == '\r') {
            // CR LF, or a CR that is the last byte of the file, ends the line.
            if (!stream->Fill()) break;
            // A CR followed by anything other than LF does not end the line and is kept as a
            // character: "a\rb\n" reads as "a\rb".
            if (stream->buffer[stream->position] == '\n') {
                ++stream->position;
                break;
            }
        }
        // Characters past bufferSize - 1 are consumed and dropped, so a long line is cut off but
        // the next call still starts on the following line.
        if (length < bufferSize - 1) buffer[length++] = c;
    }
    buffer[length] = '\0';
    return length;
}

int IsReadFileAtEnd(int handle) {
    KitStream* stream = FindStream(handle);
    if (!stream) return 1;  // a bad handle has nothing left to read, so loops over it end
    // Fill may read ahead here, which is how the end is found without consuming a byte.
    return stream->Fill() ? 0 : 1;
}

int64_t ReadFileBytes(void* buffer, int64_t bytes, int handle) {
    KitStream* stream = FindStream(handle);
    if (!stream || bytes < 0 || (!buffer && bytes > 0)) return -1;
    char* out = static_cast<char*>(buffer);
    // Buffered bytes go out first, and the rest is read straight from the table into the caller's
    // buffer, bypassing the read-ahead.
    const size_t fromBuffer = std::min(stream->Buffered(), static_cast<size_t>(bytes));
    if (fromBuffer > 0) memcpy(out, stream->buffer + stream->position, fromBuffer);
    stream->position += fromBuffer;
    const int64_t rest = bytes - static_cast<int64_t>(fromBuffer);
    if (rest == 0 || !stream->table->read) return static_cast<int64_t>(fromBuffer);
    const int64_t got =
        stream->table->read(out + fromBuffer, 1, static_cast<size_t>(rest), stream->handle);
    // An error after some buffered bytes were copied still reports those bytes.
    if (got < 0) return fromBuffer > 0 ? static_cast<int64_t>(fromBuffer) : -1;
    return static_cast<int64_t>(fromBuffer) + got;
}

int64_t GetReadFileSize(int handle) {
    KitStream* stream = FindStream(handle);
    if (!stream || !stream->table->tell || !stream->table->seek) return -1;
    const FileAccessTable* table = stream->table;
    const int64_t here = table->tell(stream->handle);
    // Measures the size by seeking to the end and reading the position, then goes back to where
    // the table stood, so the read-ahead stays consistent.
    if (here < 0 || table->seek(stream->handle, 0, 2) != 0) return -1;
    const int64_t size = table->tell(stream->handle);
    table->seek(stream->handle, here, 0);
    return size;
}

int SeekReadFile(int handle, int64_t offset, int origin) {
    KitStream* stream = FindStream(handle);
    if (!stream || !stream->table->seek) return -1;
    // The table stands past the read-ahead; a relative move starts from the game's position.
    if (origin == 1) offset -= static_cast<int64_t>(stream->Buffered());
    if (stream->table->seek(stream->handle, offset, origin) != 0) return -1;
    // The read-ahead no longer matches the new position, so it is dropped and the next read fills
    // afresh.
    stream->position = stream->length = 0;
    return 0;
}

int64_t TellReadFile(int handle) {
    KitStream* stream = FindStream(handle);
    if (!stream || !stream->table->tell) return -1;
    const int64_t here = stream->table->tell(stream->handle);
    if (here < 0) return -1;
    // The game's position lags the table's by the unread buffer: one 4096-byte fill with 100 bytes
    // consumed gives 4096 - 3996 = 100.
    return here - static_cast<int64_t>(stream->Buffered());
}

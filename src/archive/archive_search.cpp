/*
 * Lists the entries of a folder inside an archive for the kit's find operations.
 * FindFirstInArchive walks to the folder named in the pattern, or uses the context's current
 * directory when the pattern names none, keeps the last part as a wildcard and fetches the first
 * match. FindNextInArchive steps state->next through the folder's entries and then "." and "..",
 * filling a FileFindRecord for each name that matches. ConvertFileTimeToDate turns an entry's
 * stored times into local calendar fields.
 */
#include "archive/archive_search.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_tree.h"
#include "platform/common/path_text.h"

DateRecord ConvertFileTimeToDate(uint64_t fileTime) {
    DateRecord date{};
    if (fileTime == 0) return date;
    // Divides 100-nanosecond ticks into seconds and moves them onto the Unix epoch used by
    // localtime_r; a zero time or a failed conversion gives an all-zero date.
    const time_t seconds =
        static_cast<time_t>(fileTime / 10000000ull) - static_cast<time_t>(11644473600LL);
    tm local{};
    if (!localtime_r(&seconds, &local)) return date;
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
    date.hour = local.tm_hour;
    date.minute = local.tm_min;
    date.second = local.tm_sec;
    return date;
}

namespace {

void FillRecord(const std::string& name, bool directory, const ArchiveFileEntry* entry,
                FileFindRecord* out) {
    *out = FileFindRecord{};
    // Longer names are cut so the last byte stays free for the terminating zero supplied by the
    // reset record.
    const size_t length = std::min(name.size(), sizeof(out->name) - 1);
    memcpy(out->name, name.data(), length);
    out->isDirectory = directory ? 1 : 0;
    if (entry) {
        out->size = entry->size;
        out->creationTime = ConvertFileTimeToDate(entry->creationTime);
        out->lastWriteTime = ConvertFileTimeToDate(entry->lastWriteTime);
    }
}

}  // namespace

ArchiveSearchState* FindFirstInArchive(ArchiveContext* c, const char* pattern,
                                       FileFindRecord* out) {
    if (!c->head || !pattern) return nullptr;
    const std::string text = pattern;
    const size_t cut = text.find_last_of("\\/:");
    uint64_t dir = c->currentDirectory;
    std::string name = text;
    if (cut != std::string::npos) {
        name = text.substr(cut + 1);
        const std::string folderPattern = text.substr(0, cut);
        // An empty folder part, as in "/x*", is walked as a single empty component.
        const std::vector<std::string_view> parts = folderPattern.empty()
                                                        ? std::vector<std::string_view>{""}
                                                        : kit::SplitPath(folderPattern);
        if (!archive::WalkDirectories(*c, parts, parts.size(), &dir)) return nullptr;
    }
    auto* state = new (std::nothrow) ArchiveSearchState;
    if (!state) return nullptr;
    state->context = c;
    state->pattern = name;
    state->directory = dir;
    // The first match is looked up at once; with none, no state is returned.
    if (FindNextInArchive(state, out) != 0) {
        delete state;
        return nullptr;
    }
    return state;
}

int FindNextInArchive(ArchiveSearchState* state, FileFindRecord* out) {
    const ArchiveContext& c = *state->context;
    ArchiveDirEntry dir;
    if (!archive::ReadDir(c, state->directory, &dir)) return -1;
    // "." is always counted, ".." only when the folder has a parent: 3 entries with a parent give
    // 5 positions, 3 being "." and 4 "..".
    const uint64_t total = dir.entryCount + 1 + (dir.parent != kArchiveAllOnes ? 1 : 0);
    while (state->next < total) {
        const uint64_t i = state->next++;
        if (i >= dir.entryCount) {
            const std::string name = i == dir.entryCount ? "." : "..";
            if (!kit::MatchWildcard(name, state->pattern, kit::WildcardStep::Utf8Character))
                continue;
            FillRecord(name, true, nullptr, out);
            return 0;
        }
        ArchiveFileEntry entry;
        archive::NameRecord record;
        // An entry or name that cannot be read ends the search with -1.
        if (!archive::ReadEntry(c, dir, i, &entry) ||
            !archive::ReadName(c, entry.nameOffset, &record))
            return -1;
        const std::string name = archive::WrittenName(c, record);
        if (!kit::MatchWildcard(name, state->pattern, kit::WildcardStep::Utf8Character)) continue;
        FillRecord(name, IsArchiveDirectory(entry), &entry, out);
        return 0;
    }
    return -1;
}

void EndArchiveSearch(ArchiveSearchState* state) {
    delete state;
}

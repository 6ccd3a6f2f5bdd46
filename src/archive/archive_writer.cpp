/*
 * Builds an archive image in memory and writes it to disk. BuildArchiveImage runs ChooseCodePage,
 * FlattenTree, PackMembers and PlanLayout in turn, and any of them can stop the build with a
 * message. After that, WriteImage lays down the header, the member data area and the head block
 * (names, file table, directory table), and ScrambleImage transforms it with the chosen key.
 * FlatTree carries state between the steps: FlattenTree fills dirs, entries and names; PackMembers
 * adds blocks, data offsets and dataSize; PlanLayout derives the offsets. ReadArchiveFolder builds
 * the input tree from a folder on disk.
 */
#include "archive/archive_writer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "archive/archive_codepage.h"
#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "archive/archive_lz.h"
#include "platform/common/path_text.h"
#include "platform/common/whole_file.h"

namespace {

// One file-table record in the making. source points into the caller's tree, which must outlive
// the build.
struct FlatEntry {
    const ArchiveWriteEntry* source = nullptr;
    uint64_t nameOffset = 0;
    uint64_t dirIndex = 0;       // directories: their directory record
    std::vector<uint8_t> block;  // compressed members
    bool compressed = false;
    uint64_t dataOffset = 0;
};

// firstEntry, entryCount and parent count records here; WriteImage scales firstEntry and parent to
// byte offsets.
struct FlatDir {
    const ArchiveWriteEntry* source;
    uint64_t parent;  // index, or kArchiveAllOnes
    uint64_t firstEntry = 0;
    uint64_t entryCount = 0;
};

// The tree as the archive stores it: directories breadth first, each one's entries consecutive,
// and the name table.
struct FlatTree {
    std::vector<FlatDir> dirs;
    std::vector<FlatEntry> entries;
    std::vector<uint8_t> names;
    uint64_t dataSize = 0;  // the data area, once the members are packed
};

// Where the parts of the archive file lie.
struct ImageLayout {
    uint64_t dataStart = 0;
    uint64_t headStart = 0;  // the head block: names, files, directories
    uint64_t headSize = 0;
    uint64_t fileTableStart = 0;  // from the head block
    uint64_t dirTableStart = 0;   // from the head block
};

// Lays out the record that ReadName parses: a two-byte unit count, a two-byte check, the
// upper-case key at 4 and the encoded name at 4 + 4 * units. The 4 + 8 * units byte slot is
// zero-filled, so a shorter name is padded.
void AppendNameRecord(const std::string& encoded, int codePage, std::vector<uint8_t>* table) {
    ArchiveNameKey key;
    MakeArchiveNameKey(encoded, codePage, &key);
    const size_t at = table->size();
    table->resize(at + 4 + 8 * key.units, 0);
    uint8_t* p = table->data() + at;
    WriteLittleEndian(p, key.units, 2);
    WriteLittleEndian(p + 2, key.check, 2);
    memcpy(p + 4, key.upper.data(), key.upper.size());
    memcpy(p + 4 + 4 * key.units, encoded.data(), encoded.size());
}

// The largest value a size or offset field of the version holds.
uint64_t FieldLimit(int version) {
    return version == 6 ? kArchiveAllOnes : 0xFFFFFFFFull;
}

// The version and code page the options ask for, if the format allows them.
bool ChooseCodePage(const ArchiveWriteOptions& options, int* codePage, std::string* error) {
    const int version = options.version;
    if (version < 0 || version > kArchiveNewestVersion) {
        *error = "version must be 0 to 6";
        return false;
    }
    *codePage = options.codePage ? options.codePage : (version <= 3 ? 932 : 65001);
    if (version <= 3 && *codePage != 932) {
        *error = "versions 0 to 3 always use code page 932";
        return false;
    }
    if (!IsAcceptedArchiveCodePage(*codePage)) {
        *error = "code page " + std::to_string(*codePage) + " is not an archive code page";
        return false;
    }
    return true;
}

// Directories breadth first; each directory's entries are consecutive in the file table.
bool FlattenTree(const ArchiveWriteEntry& root, int codePage, FlatTree* tree,
                 ArchiveWriteStats* stats, std::string* error) {
    std::vector<FlatDir>& dirs = tree->dirs;
    dirs = {{&root, kArchiveAllOnes}};
    // dirs grows while it is walked, so each subdirectory found is visited later in this same
    // loop, breadth first. Indexing by d keeps this valid across push_back. Example: a root
    // holding folder A and file f gives dirs root, A and entries A, f; A's children then start at
    // entry 2.
    for (size_t d = 0; d < dirs.size(); ++d) {
        std::vector<const ArchiveWriteEntry*> children;
        for (const ArchiveWriteEntry& child : dirs[d].source->children) children.push_back(&child);
        std::set<std::string> seen;
        // Every child of this directory is appended during this pass, so the children sit
        // consecutively from firstEntry.
        dirs[d].firstEntry = tree->entries.size();
        dirs[d].entryCount = children.size();
        for (const ArchiveWriteEntry* child : children) {
            if (child->name.empty() || child->name == "." || child->name == ".." ||
                child->name.find_first_of("\\/") != std::string::npos) {
                *error = "bad member name \"" + child->name + "\"";
                return false;
            }
            // The set is per directory, so the same name may appear in different directories.
            if (!seen.insert(kit::UpperAsciiText(child->name)).second) {
                *error = "two names differ only in case: \"" + child->name + "\"";
                return false;
            }
            std::string encoded;
            // The name must convert to the code page, and encoded.size() / 4 + 1 must fit the
            // two-byte unit count that starts each name record.
            if (!ConvertUtf8ToArchiveText(child->name, codePage, &encoded) ||
                encoded.size() / 4 + 1 > 0xFFFF) {
                *error = "name \"" + child->name + "\" does not fit code page " +
                         std::to_string(codePage);
                return false;
            }
            FlatEntry entry;
            entry.source = child;
            entry.nameOffset = tree->names.size();
            AppendNameRecord(encoded, codePage, &tree->names);
            if (child->isDirectory) {
                // The index the new directory record takes; WriteImage turns it into the entry's
                // dataOffset.
                entry.dirIndex = dirs.size();
                dirs.push_back({child, d});
                ++stats->directories;
            } else {
                ++stats->files;
            }
            tree->entries.push_back(std::move(entry));
        }
    }
    return true;
}

// Member data in file-table order, each member compressed where that makes it smaller.
bool PackMembers(const ArchiveWriteOptions& options, FlatTree* tree, ArchiveWriteStats* stats,
                 std::string* error) {
    const int version = options.version;
    uint64_t dataSize = 0;
    for (FlatEntry& entry : tree->entries) {
        // Directory entries carry no data and keep dataOffset 0 here.
        if (entry.source->isDirectory) continue;
        const std::vector<uint8_t>& data = entry.source->data;
        stats->bytesIn += data.size();
        if (data.size() > FieldLimit(version)) {
            *error = "\"" + entry.source->name + "\" is too large for version " +
                     std::to_string(version);
            return false;
        }
        // Compression is tried only from version 2 on. A block is kept only when it is strictly
        // smaller; an empty result leaves the member stored as is.
        if (version >= 2 && options.compress && !data.empty()) {
            std::vector<uint8_t> block = PackLz(data.data(), data.size());
            if (!block.empty() && block.size() < data.size()) {
                entry.block = std::move(block);
                entry.compressed = true;
                ++stats->compressedFiles;
            }
        }
        // Offsets run on in file-table order. Members of 100 and 50 bytes, with the first
        // compressed to 40, get offsets 0 and 40 and a dataSize of 90.
        entry.dataOffset = dataSize;
        dataSize += entry.compressed ? entry.block.size() : data.size();
    }
    tree->dataSize = dataSize;
    return true;
}

// Places the data area after the header and the head block after the data.
bool PlanLayout(const FlatTree& tree, int version, ImageLayout* layout, std::string* error) {
    layout->dataStart = ArchiveHeaderSize(version);
    layout->headStart = layout->dataStart + tree.dataSize;
    // Names come first in the head block. Example: 300 bytes of names, 3 file records of 40 bytes
    // and 2 directory records of 32 bytes give fileTableStart 300, dirTableStart 420 and headSize
    // 484.
    layout->fileTableStart = tree.names.size();
    layout->dirTableStart =
        layout->fileTableStart + tree.entries.size() * ArchiveFileEntrySize(version);
    layout->headSize = layout->dirTableStart + tree.dirs.size() * ArchiveDirEntrySize(version);
    const uint64_t fieldLimit = FieldLimit(version);
    // headSize is stored in 32 bits whatever the version. The data area and the head's start only
    // need to fit the version's field limit.
    if (layout->headSize > 0xFFFFFFFFull || layout->headStart > fieldLimit ||
        tree.dataSize > fieldLimit) {
        *error = "the archive is too large for version " + std::to_string(version);
        return false;
    }
    return true;
}

// The archive file in the clear: header, member data and head block.
std::vector<uint8_t> WriteImage(const FlatTree& tree, int version, int codePage,
                                const ImageLayout& layout) {
    const int fileSize = ArchiveFileEntrySize(version);
    const int dirSize = ArchiveDirEntrySize(version);
    // The image is zero-filled, so header padding and any field left unset read as zero.
    std::vector<uint8_t> image(layout.headStart + layout.headSize, 0);
    uint8_t* head = image.data() + layout.headStart;
    if (!tree.names.empty()) memcpy(head, tree.names.data(), tree.names.size());
    for (size_t i = 0; i < tree.entries.size(); ++i) {
        const FlatEntry& flat = tree.entries[i];
        ArchiveFileEntry e;
        e.nameOffset = flat.nameOffset;
        e.creationTime = e.lastAccessTime = e.lastWriteTime = flat.source->writeTime;
        if (flat.source->isDirectory) {
            e.attributes = kArchiveAttributeDirectory;
            // A directory entry's dataOffset is its record's byte offset in the directory table,
            // which is what the reader follows to enter it.
            e.dataOffset = flat.dirIndex * dirSize;
        } else {
            e.attributes = kArchiveAttributeFile;
            e.dataOffset = flat.dataOffset;
            e.size = flat.source->data.size();
            // compressedSize is set only for compressed members; size is always the original
            // length.
            if (flat.compressed) e.compressedSize = flat.block.size();
            const std::vector<uint8_t>& bytes = flat.compressed ? flat.block : flat.source->data;
            if (!bytes.empty()) {
                memcpy(image.data() + layout.dataStart + flat.dataOffset, bytes.data(),
                       bytes.size());
            }
        }
        WriteArchiveFileEntry(e, version, head + layout.fileTableStart + i * fileSize);
    }
    for (size_t d = 0; d < tree.dirs.size(); ++d) {
        const FlatDir& dir = tree.dirs[d];
        ArchiveDirEntry e;
        // Directory records hold byte offsets: own and parent in the directory table, firstEntry
        // in the file table. The root's parent stays all ones.
        e.ownOffset = d * dirSize;
        e.parent = dir.parent == kArchiveAllOnes ? kArchiveAllOnes : dir.parent * dirSize;
        e.entryCount = dir.entryCount;
        e.firstEntry = dir.firstEntry * fileSize;
        WriteArchiveDirEntry(e, version, head + layout.dirTableStart + d * dirSize);
    }
    ArchiveHeader header;
    header.magic = kArchiveMagic;
    header.version = static_cast<uint16_t>(version);
    header.headSize = static_cast<uint32_t>(layout.headSize);
    header.dataStart = layout.dataStart;
    // nameTableStart is the head block's file offset, while the file and directory table starts
    // count from the head block.
    header.nameTableStart = layout.headStart;
    header.fileTableStart = layout.fileTableStart;
    header.dirTableStart = layout.dirTableStart;
    header.codePage = codePage;
    // The header is written last, over the zeroed bytes before dataStart.
    WriteArchiveHeader(header, image.data());
    return image;
}

// The header by file offset; the head block and the members by file offset up to version 4,
// from 0 and from each member's size from version 5.
void ScrambleImage(const FlatTree& tree, const ArchiveWriteOptions& options,
                   const ImageLayout& layout, std::vector<uint8_t>* image) {
    ArchiveKey key;
    // Fallback uses its own key. Text derives the key from keyText, and None derives it with no
    // text.
    if (options.keyKind == ArchiveKeyKind::Fallback) {
        key = MakeFallbackArchiveKey();
    } else {
        DeriveArchiveKey(
            options.keyKind == ArchiveKeyKind::Text ? options.keyText.c_str() : nullptr, &key);
    }
    // Up to version 4, the whole image is one run starting at position 0.
    if (options.version <= 4) {
        DescrambleBytes(image->data(), image->size(), 0, key);
        return;
    }
    DescrambleBytes(image->data(), layout.dataStart, 0, key);
    DescrambleBytes(image->data() + layout.headStart, layout.headSize, 0, key);
    for (const FlatEntry& flat : tree.entries) {
        if (flat.source->isDirectory) continue;
        // The stored bytes of each member are transformed from a start equal to its uncompressed
        // size, whether or not the member is compressed.
        const uint64_t length = flat.compressed ? flat.block.size() : flat.source->data.size();
        DescrambleBytes(image->data() + layout.dataStart + flat.dataOffset, length,
                        flat.source->data.size(), key);
    }
}

}  // namespace

uint64_t UnixTimeToFileTime(int64_t seconds) {
    // 11644473600 is the number of seconds from 1601 to 1970, and a second is 10,000,000 ticks of
    // 100 ns. So 0 gives 116444736000000000.
    return static_cast<uint64_t>(seconds + 11644473600LL) * 10000000ull;
}

bool BuildArchiveImage(const ArchiveWriteEntry& root, const ArchiveWriteOptions& options,
                       std::vector<uint8_t>* out, std::string* error, ArchiveWriteStats* statsOut) {
    int codePage = 0;
    FlatTree tree;
    ArchiveWriteStats stats;
    ImageLayout layout;
    // The steps run in order and stop at the first failure, which has already filled error. On
    // failure, out and statsOut are left untouched.
    if (!ChooseCodePage(options, &codePage, error) ||
        !FlattenTree(root, codePage, &tree, &stats, error) ||
        !PackMembers(options, &tree, &stats, error) ||
        !PlanLayout(tree, options.version, &layout, error)) {
        return false;
    }
    std::vector<uint8_t> image = WriteImage(tree, options.version, codePage, layout);
    // Scrambling must come after WriteImage because it transforms the finished header, tables and
    // data in place.
    ScrambleImage(tree, options, layout, &image);
    // bytesData is the packed data area, against bytesIn's original sizes.
    stats.bytesData = tree.dataSize;
    stats.archiveSize = image.size();
    *out = std::move(image);
    if (statsOut) *statsOut = stats;
    return true;
}

namespace {

bool ReadFolderInto(const std::filesystem::path& folder, int64_t fixedTime, ArchiveWriteEntry* dir,
                    std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> items;
    // Listing stops at the first error, and any error fails the whole read.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        items.push_back(it->path());
    }
    if (ec) {
        *error = "cannot list " + folder.string() + ": " + ec.message();
        return false;
    }
    // Sorting the paths gives the same member order on every run.
    std::sort(items.begin(), items.end());
    for (const fs::path& item : items) {
        ArchiveWriteEntry entry;
        entry.name = item.filename().string();
        // A status that cannot be read is neither a directory nor a regular file, so such an item
        // is skipped below.
        const auto status = fs::status(item, ec);
        int64_t seconds = fixedTime;
        if (seconds < 0) {
            const auto written = fs::last_write_time(item, ec);
            // With a negative fixedTime, the item's own modification time is moved from the file
            // clock to the system clock. If it cannot be read, the time is 0, the Unix epoch.
            seconds = ec ? 0
                         : std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::file_clock::to_sys(written).time_since_epoch())
                               .count();
        }
        entry.writeTime = UnixTimeToFileTime(seconds);
        if (fs::is_directory(status)) {
            entry.isDirectory = true;
            // Subfolders get the same fixedTime, and a failure anywhere below aborts the whole
            // read.
            if (!ReadFolderInto(item, fixedTime, &entry, error)) return false;
        } else if (fs::is_regular_file(status)) {
            std::ifstream in(item, std::ios::binary);
            entry.data.assign(std::istreambuf_iterator<char>(in), {});
            // Reaching end of file is the normal way to stop; any other failure is a read error.
            if (!in.good() && !in.eof()) {
                *error = "cannot read " + item.string();
                return false;
            }
        } else {
            continue;  // sockets, broken links and the like
        }
        dir->children.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

bool ReadArchiveFolder(const std::string& folder, int64_t fixedTime, ArchiveWriteEntry* root,
                       std::string* error) {
    if (!std::filesystem::is_directory(folder)) {
        *error = folder + " is not a folder";
        return false;
    }
    *root = ArchiveWriteEntry{};
    root->isDirectory = true;
    return ReadFolderInto(folder, fixedTime, root, error);
}

bool WriteArchiveFile(const std::string& path, const std::vector<uint8_t>& image,
                      std::string* error) {
    // Whole or not at all: a failed run never leaves half an archive, nor loses the one before.
    return WriteWholeFile(path, {reinterpret_cast<const char*>(image.data()), image.size()}, error);
}

// Trees of files to pack in the archive tests, and game-like contents for them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_writer.h"

namespace archivetest {

// Copies the characters of text only, with no terminating zero.
inline std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Every entry gets the same fixed write time, so an image built from a tree does not depend on the
// clock.
inline ArchiveWriteEntry MakeFile(const std::string& name, std::vector<uint8_t> data) {
    ArchiveWriteEntry entry;
    entry.name = name;
    entry.data = std::move(data);
    entry.writeTime = UnixTimeToFileTime(1700000000);
    return entry;
}

// The root of a tree is a directory with an empty name, as the tests pass it.
inline ArchiveWriteEntry MakeDir(const std::string& name, std::vector<ArchiveWriteEntry> children) {
    ArchiveWriteEntry entry;
    entry.name = name;
    entry.isDirectory = true;
    entry.children = std::move(children);
    entry.writeTime = UnixTimeToFileTime(1700000000);
    return entry;
}

// Rows of an image table: compressible, like the game's csv files.
inline std::vector<uint8_t> MakeCsvLike(size_t size, uint32_t seed) {
    std::string text;
    uint32_t x = seed;
    while (text.size() < size) {
        // A linear congruential step. The same seed always gives the same rows, so every fixture
        // is reproducible.
        x = x * 1103515245u + 12345u;
        // Each row takes several fields from different bits of x, giving a small set of repeated
        // names and numbers that compress well.
        text += "img/Enemy/Zako" + std::to_string(x % 40) + ".png," + std::to_string(x % 7) + "," +
                std::to_string((x >> 8) % 16) + ",4,32,32," + std::to_string((x >> 16) % 9) +
                "\r\n";
    }
    // The text is cut to exactly size bytes, which can end it in the middle of a row.
    text.resize(size);
    return Bytes(text);
}

// Noise: what already compressed picture data looks like to the packer.
inline std::vector<uint8_t> MakeNoise(size_t size, uint32_t seed) {
    std::vector<uint8_t> bytes(size);
    uint32_t x = seed;
    // Shift-and-xor steps keep only the low byte of the state. A seed of 0 would stay 0 and give
    // all-zero bytes, so the callers pass nonzero seeds.
    for (uint8_t& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return bytes;
}

// Mixed-case names, nested folders, an empty file, a name that fills whole 4-byte units, a
// non-ASCII name and a member of several megabytes.
inline ArchiveWriteEntry MakeSampleTree() {
    std::vector<uint8_t> big = MakeCsvLike(3 << 20, 7);
    const std::vector<uint8_t> noise = MakeNoise(1 << 20, 9);
    // 1 MiB of noise goes in after the first MiB of the 3 MiB csv. The 4 MiB member therefore
    // mixes compressible and incompressible stretches.
    big.insert(big.begin() + (1 << 20), noise.begin(), noise.end());
    ArchiveWriteEntry root = MakeDir("", {});
    root.children = {
        MakeFile("ReadMe.TXT", Bytes("first line\r\nsecond line\r\n")),
        MakeFile("Empty.bin", {}),
        MakeFile("Abcd", Bytes("four")),
        MakeFile("弾幕.csv", MakeCsvLike(5000, 3)),
        MakeDir("Img",
                {MakeFile("Player.png", MakeNoise(70000, 1)),
                 MakeFile("Player.csv", MakeCsvLike(20000, 2)),
                 MakeDir("Sub", {MakeDir("Deep", {MakeFile("Table.CSV", MakeCsvLike(3000, 5))})})}),
        MakeDir("BGM", {MakeFile("Big.ogg", big)}),
    };
    return root;
}

// data points into an entry of the tree it was listed from, so it is valid only while that tree is
// alive and unchanged.
struct FlatFile {
    std::string path;
    const std::vector<uint8_t>* data;
};

// Walks the tree depth-first and joins names with "/". Directories add to the prefix but are not
// listed themselves. Start with prefix "" at the root.
inline void ListFiles(const ArchiveWriteEntry& dir, const std::string& prefix,
                      std::vector<FlatFile>* out) {
    for (const ArchiveWriteEntry& child : dir.children) {
        if (child.isDirectory) {
            ListFiles(child, prefix + child.name + "/", out);
        } else {
            out->push_back({prefix + child.name, &child.data});
        }
    }
}

// The builder's error text is discarded, and an empty image is the only sign of failure.
inline std::vector<uint8_t> BuildImage(const ArchiveWriteEntry& root,
                                       const ArchiveWriteOptions& options) {
    std::vector<uint8_t> image;
    std::string error;
    if (!BuildArchiveImage(root, options, &image, &error)) image.clear();
    return image;
}

}  // namespace archivetest

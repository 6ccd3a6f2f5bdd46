// The data archive: speed of the LZ decoder on a 16 MB member of game-like data (PNG pictures
// and csv tables) beside a plain copy of the same bytes, and the packer's compression ratio on
// the data set (build/run/data when it exists, else a generated one of the same kind).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_lz.h"
#include "archive/archive_writer.h"

namespace {

// Writes one PNG chunk: the data's length as four big-endian bytes, the four-byte type, the data,
// then a big-endian CRC-32 over the type and data but not the length.
void AppendChunk(std::vector<uint8_t>* out, const char* type, const std::vector<uint8_t>& data) {
    const uint32_t length = static_cast<uint32_t>(data.size());
    for (int i = 3; i >= 0; --i) out->push_back(static_cast<uint8_t>(length >> (8 * i)));
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    // The CRC is started on the type and carried on over the data; for IEND the data is empty, so
    // only the type counts.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    for (int i = 3; i >= 0; --i) out->push_back(static_cast<uint8_t>(crc >> (8 * i)));
}

// A sprite sheet as the game's pictures are: soft shapes on a transparent ground, some grain.
std::vector<uint8_t> MakePng(int width, int height, uint32_t seed) {
    // Each scanline is one filter byte followed by four bytes per pixel, so raw ends up height *
    // (1 + 4 * width) bytes long.
    std::vector<uint8_t> raw;
    uint32_t x = seed;
    for (int row = 0; row < height; ++row) {
        raw.push_back(0);  // no filter
        for (int col = 0; col < width; ++col) {
            // A linear congruential step; only its top two bits feed the grain, giving 0..3.
            x = x * 1664525u + 1013904223u;
            // The shape repeats every 64 pixels, centred at (32, 32) of each tile. At col 0, row
            // 0, d = 1024 + 1024 = 2048, so that pixel is transparent.
            const int cx = col % 64 - 32, cy = row % 64 - 32;
            const int d = cx * cx + cy * cy;
            // Inside the disc alpha falls from 255 at the centre to 255 - 699 / 3 = 22 at its
            // edge.
            const uint8_t alpha = d < 700 ? static_cast<uint8_t>(255 - d / 3) : 0;
            const uint8_t grain = static_cast<uint8_t>((x >> 28) & 3);
            // Colour bytes wrap modulo 256 through the cast. Transparent pixels are all zero,
            // which gives the long runs a packer can use.
            raw.push_back(alpha ? static_cast<uint8_t>(col * 3 + grain) : 0);
            raw.push_back(alpha ? static_cast<uint8_t>(row * 2 + seed) : 0);
            raw.push_back(alpha ? static_cast<uint8_t>(200 - grain) : 0);
            raw.push_back(alpha);
        }
    }
    // compressBound sizes the buffer for the worst case. compress2 at level 6 writes the real
    // length back into packedLength, and resize trims to it.
    uLongf packedLength = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedLength);
    compress2(packed.data(), &packedLength, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedLength);
    // The eight-byte PNG signature.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // IHDR holds width and height as four-byte big-endian values (only the low two bytes are set
    // here), then bit depth 8 and colour type 6. Compression, filter and interlace stay 0.
    std::vector<uint8_t> header(13, 0);
    header[2] = static_cast<uint8_t>(width >> 8);
    header[3] = static_cast<uint8_t>(width);
    header[6] = static_cast<uint8_t>(height >> 8);
    header[7] = static_cast<uint8_t>(height);
    header[8] = 8;
    header[9] = 6;  // RGBA
    AppendChunk(&png, "IHDR", header);
    AppendChunk(&png, "IDAT", packed);
    AppendChunk(&png, "IEND", {});
    return png;
}

// A header line, then one CRLF-ended row per LCG step. Each field comes from different bits of the
// state; for example the width is ((x >> 12) % 4 + 1) * 16, which is 16..64.
std::vector<uint8_t> MakeCsv(size_t rows, uint32_t seed) {
    std::string text = "// name,kind,across,down,width,height,wait\r\n";
    uint32_t x = seed;
    for (size_t i = 0; i < rows; ++i) {
        x = x * 1103515245u + 12345u;
        text += "Zako" + std::to_string(x % 60) + ",img/Enemy/Zako" + std::to_string(x % 12) +
                ".png," + std::to_string(x % 5) + "," + std::to_string((x >> 8) % 8 + 1) + ",1," +
                std::to_string(((x >> 12) % 4 + 1) * 16) + ",32," + std::to_string((x >> 20) % 9) +
                "\r\n";
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

// 16 MB: pictures and tables one after the other (kind 0), or tables alone (kind 1).
std::vector<uint8_t> MakeMember(int kind) {
    std::vector<uint8_t> bytes;
    // Appends items until the member reaches at least 16 MiB (16,777,216 bytes). Picture widths
    // cycle 128..384 with i % 5, heights 128..320 with i % 7, and table rows 150..270 with i % 4.
    for (uint32_t i = 0; bytes.size() < (16u << 20); ++i) {
        if (kind == 0) {
            const std::vector<uint8_t> png = MakePng(128 + 64 * (i % 5), 128 + 32 * (i % 7), i);
            bytes.insert(bytes.end(), png.begin(), png.end());
        }
        const std::vector<uint8_t> csv = MakeCsv(150 + 40 * (i % 4), i);
        bytes.insert(bytes.end(), csv.begin(), csv.end());
    }
    // Cuts back to exactly 16 MiB, so the last item may end partway through.
    bytes.resize(16u << 20);
    return bytes;
}

const std::vector<uint8_t>& GameLikeMember(int kind = 0) {
    // Built once on the first call; both kinds are made even if only one is asked for. kind must
    // be 0 or 1.
    static const std::vector<uint8_t> members[2] = {MakeMember(0), MakeMember(1)};
    return members[kind];
}

void BM_UnpackLz(benchmark::State& state) {
    const std::vector<uint8_t>& member = GameLikeMember(static_cast<int>(state.range(0)));
    state.SetLabel(state.range(0) ? "tables" : "pictures and tables");
    // Packing happens outside the timed loop, so only decoding is measured.
    const std::vector<uint8_t> block = PackLz(member.data(), member.size());
    std::vector<uint8_t> out(member.size());
    for (auto _ : state) {
        // A negative result is taken as a decode failure.
        if (UnpackLz(block.data(), block.size(), out.data(), out.size()) < 0) {
            state.SkipWithError("damaged block");
        }
        // These two calls keep the compiler from dropping the writes to out.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // The whole output is compared with the source once, after timing ends.
    if (out != member) state.SkipWithError("round trip differs");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(member.size()));
    // Packed size over unpacked size; a 4 MiB block from the 16 MiB member gives 0.25.
    state.counters["block_ratio"] = static_cast<double>(block.size()) / member.size();
}
BENCHMARK(BM_UnpackLz)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state) {
    // The copy baseline uses the kind 0 member, as the first BM_UnpackLz case does.
    const std::vector<uint8_t>& member = GameLikeMember();
    std::vector<uint8_t> out(member.size());
    for (auto _ : state) {
        memcpy(out.data(), member.data(), member.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(member.size()));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_PackLz(benchmark::State& state) {
    const std::vector<uint8_t>& member = GameLikeMember();
    // Each iteration also pays for allocating the packed result.
    for (auto _ : state) benchmark::DoNotOptimize(PackLz(member.data(), member.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(member.size()));
}
BENCHMARK(BM_PackLz)->Unit(benchmark::kMillisecond)->Iterations(2);

// The data set as it ships: every folder under data/ packed into its own archive (the font files
// beside them stay loose). Without a built data set, one of the same kind is made up.
std::vector<ArchiveWriteEntry> DataSetFolders(bool* generated) {
    std::vector<ArchiveWriteEntry> folders;
    const std::filesystem::path data = std::filesystem::path(TOVRA_DATA_DIR) / "data";
    std::error_code ec;
    // The error_code form stops at a missing or unreadable folder instead of throwing.
    for (std::filesystem::directory_iterator it(data, ec), end; !ec && it != end;
         it.increment(ec)) {
        // Plain files, such as the fonts, are left out.
        if (!it->is_directory()) continue;
        ArchiveWriteEntry folder;
        std::string error;
        // Folders that ReadArchiveFolder rejects are skipped; their error text is dropped.
        if (ReadArchiveFolder(it->path().string(), 0, &folder, &error)) {
            folders.push_back(std::move(folder));
        }
    }
    *generated = folders.empty();
    if (*generated) {
        ArchiveWriteEntry img;
        img.isDirectory = true;
        // Forty pictures of 256..448 by 256..384 pixels; a table goes with each i divisible by 3
        // (0, 3, ..., 39), so there are 14 tables.
        for (uint32_t i = 0; i < 40; ++i) {
            ArchiveWriteEntry png, csv;
            png.name = "Pic" + std::to_string(i) + ".png";
            png.data = MakePng(256 + 64 * (i % 4), 256 + 64 * (i % 3), i);
            csv.name = "Table" + std::to_string(i) + ".csv";
            csv.data = MakeCsv(60, i);
            img.children.push_back(std::move(png));
            // The csv is moved only when it is kept; otherwise it is discarded at the end of the
            // iteration.
            if (i % 3 == 0) img.children.push_back(std::move(csv));
        }
        folders.push_back(std::move(img));
    }
    return folders;
}

void BM_PackDataSet(benchmark::State& state) {
    bool generated = false;
    const std::vector<ArchiveWriteEntry> folders = DataSetFolders(&generated);
    uint64_t in = 0, out = 0;
    for (auto _ : state) {
        in = out = 0;
        for (const ArchiveWriteEntry& folder : folders) {
            ArchiveWriteOptions options;
            options.keyText = "bench";
            std::vector<uint8_t> image;
            std::string error;
            ArchiveWriteStats stats;
            if (!BuildArchiveImage(folder, options, &image, &error, &stats)) {
                // The first failure reports the writer's message and ends the benchmark.
                state.SkipWithError(error.c_str());
                return;
            }
            in += stats.bytesIn;
            out += stats.archiveSize;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in));
    // Sizes are reported in MiB.
    state.counters["input_MB"] = in / 1048576.0;
    state.counters["archive_MB"] = out / 1048576.0;
    // Guards against an empty input.
    state.counters["ratio"] = in ? static_cast<double>(out) / in : 0;
    state.SetLabel(generated ? "generated data set" : "build/run/data");
}
// A single pass, since one pass already packs the whole data set.
BENCHMARK(BM_PackDataSet)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Provides main, which runs every benchmark registered above.
BENCHMARK_MAIN();

/*
 * Gives tests files, processes and pictures to work with: a recorder hooked into the kit's
 * random-draw observer, a temporary folder that removes itself, a scoped change of the current
 * folder, a child run under an address-space cap, and plain file reads and writes. Most failures
 * come back as an empty vector, false or an empty path, because the filesystem calls pass an
 * ignored error_code. Pictures go out through EncodePng, which converts RGBA to the target layout
 * before any libpng call, and come back as RGBA through ReadPngFile, so tests can compare them
 * with ChangedShare.
 */
#include "support/test_support.h"

#include <malloc.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "child_process.h"
#include "platform/kit.h"

namespace testsupport {

namespace {

// Links the capture-less observer lambda to the live recorder's vector, which is why only one
// recorder can exist at a time.
std::vector<std::pair<int, int>>* g_RecordedDraws = nullptr;

}  // namespace

cRandomDrawRecorder::cRandomDrawRecorder() {
    g_RecordedDraws = &draws;
    SetRandomDrawObserver([](int max, int result) { g_RecordedDraws->emplace_back(max, result); });
}

cRandomDrawRecorder::~cRandomDrawRecorder() {
    // Unhooks the observer before clearing the pointer, so no draw lands on a null vector.
    SetRandomDrawObserver(nullptr);
    g_RecordedDraws = nullptr;
}

// One entry per draw, in order, with repeats kept.
std::vector<int> cRandomDrawRecorder::Bounds() const {
    std::vector<int> bounds;
    for (const auto& d : draws) bounds.push_back(d.first);
    return bounds;
}

std::vector<int> cRandomDrawRecorder::ResultsOfBound(int bound) const {
    std::vector<int> results;
    for (const auto& [max, result] : draws) {
        if (max == bound) results.push_back(result);
    }
    return results;
}

cTempFolder::cTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovra-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place; on failure m_Path stays empty.
    if (mkdtemp(pattern.data())) m_Path = pattern;
}

cTempFolder::~cTempFolder() {
    // An empty path means mkdtemp failed, so there is nothing to remove.
    if (m_Path.empty()) return;
    std::error_code ignored;
    // Removal errors go to ignored instead of becoming an exception.
    std::filesystem::remove_all(m_Path, ignored);
}

std::string cTempFolder::MakeFolder(const std::string& name) const {
    const std::string path = File(name);
    std::error_code ignored;
    // Errors are ignored and the path is returned either way, so a failure only shows when the
    // caller uses it.
    std::filesystem::create_directories(path, ignored);
    return path;
}

cScopedCurrentFolder::cScopedCurrentFolder(const std::string& path) {
    std::error_code ignored;
    // Saved first so the destructor can go back there; if path cannot be entered, the current
    // folder stays as it was.
    m_Previous = std::filesystem::current_path(ignored).string();
    std::filesystem::current_path(path, ignored);
}

cScopedCurrentFolder::~cScopedCurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(m_Previous, ignored);
}

bool CanLimitAddressSpace() {
    return !SanitizerAllocates();
}

bool RunsWithinAddressSpace(size_t extraBytes, const std::function<bool()>& body) {
    const child::ChildEnd end = child::RunInChild([extraBytes, &body] {
        // What earlier tests freed stays in the heap, counted in the address space and free to
        // take again: it would give the body room beyond the extra bytes. It goes back first.
        malloc_trim(0);
        // The first field of statm is the whole address space in pages: 2000 pages of 4096 bytes
        // hold 8192000 bytes, and 1048576 extra bytes make the cap 9240576.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        // Exit code 2 marks a failed setup and 1 a false body; both give false.
        if (pages <= 0) return 2;
        const rlim_t held = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        // The soft and hard limits are equal, so the body cannot raise the cap again.
        const rlimit limit{held + extraBytes, held + extraBytes};
        if (setrlimit(RLIMIT_AS, &limit) != 0) return 2;
        return body() ? 0 : 1;
    });
    return end.exitCode == 0;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // An empty vector skips fwrite and leaves an empty file.
    const bool ok =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose flushes buffered bytes and can fail there, for example on a full disk, so its result
    // counts too.
    return std::fclose(file) == 0 && ok;
}

bool WriteFileText(const std::string& path, const std::string& text) {
    return WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> ReadFileBytesOrEmpty(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    uint8_t buffer[65536];
    size_t got;
    // Reads in 64 KiB chunks until fread gives 0, so a read error and end of file look alike and
    // return the bytes read so far.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return bytes;
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code failed;
    // With an error_code, a folder that cannot be opened yields the end iterator, so no names.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
        names.push_back(entry.path().filename().string());
    // Sorted because directory order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    // The io pointer is &out, set by png_set_write_fn in EncodePng; libpng calls this for each
    // piece of output.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes into a vector, so there is nothing to flush.
void FlushNothing(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba,
                               PngKind kind) {
    std::vector<uint8_t> out;
    // rgba must hold at least width*height*4 bytes, for example 24 for 2 x 3; extra bytes are
    // ignored.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return out;

    // Convert first, so nothing with a destructor lives across the libpng calls that may jump.
    int colorType = PNG_COLOR_TYPE_RGBA;
    int channels = 4;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    std::vector<uint8_t> pixels;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    switch (kind) {
        case PngKind::Rgba:
            pixels = rgba;
            break;
        case PngKind::Rgb:
            colorType = PNG_COLOR_TYPE_RGB;
            channels = 3;
            for (size_t i = 0; i < count; ++i)
                pixels.insert(pixels.end(), &rgba[i * 4], &rgba[i * 4 + 3]);
            break;
        case PngKind::Gray:
            colorType = PNG_COLOR_TYPE_GRAY;
            channels = 1;
            for (size_t i = 0; i < count; ++i) pixels.push_back(rgba[i * 4]);
            break;
        case PngKind::GrayAlpha:
            colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
            channels = 2;
            for (size_t i = 0; i < count; ++i) {
                pixels.push_back(rgba[i * 4]);
                pixels.push_back(rgba[i * 4 + 3]);
            }
            break;
        case PngKind::Palette: {
            colorType = PNG_COLOR_TYPE_PALETTE;
            channels = 1;
            std::map<uint32_t, int> index;
            for (size_t i = 0; i < count; ++i) {
                // Packs RGBA into one key, so two pixels share an entry only when all four
                // channels match.
                const uint32_t key = (uint32_t(rgba[i * 4]) << 24) |
                                     (uint32_t(rgba[i * 4 + 1]) << 16) |
                                     (uint32_t(rgba[i * 4 + 2]) << 8) | rgba[i * 4 + 3];
                auto found = index.find(key);
                if (found == index.end()) {
                    // A 257th distinct colour gives an empty result; with at most 256 entries,
                    // each index fits the byte pushed below.
                    if (palette.size() == 256) return out;
                    found = index.emplace(key, static_cast<int>(palette.size())).first;
                    palette.push_back({rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]});
                    paletteAlpha.push_back(rgba[i * 4 + 3]);
                }
                pixels.push_back(static_cast<uint8_t>(found->second));
            }
            break;
        }
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = pixels.data() + static_cast<size_t>(y) * width * channels;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    // libpng longjmps back here on any error; the partial output is dropped so the failure reads
    // as empty.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, AppendToVector, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (kind == PngKind::Palette) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        // tRNS carries each palette entry's alpha, index for index with PLTE.
        png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()),
                     nullptr);
    }
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  PngKind kind) {
    const std::vector<uint8_t> bytes = EncodePng(width, height, rgba, kind);
    return !bytes.empty() && WriteFileBytes(path, bytes);
}

bool ReadPngFile(const std::string& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set after begin_read so that finish_read converts to 8-bit RGBA and PNG_IMAGE_SIZE counts 4
    // bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed with no gap.
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

Picture PlaceSideBySide(const std::vector<Picture>& pictures) {
    Picture row;
    for (const Picture& p : pictures) {
        row.width += p.width;
        row.height = std::max(row.height, p.height);
    }
    // The widths add up and the height is the tallest, so 2 x 2 and 3 x 1 give 5 x 2; bytes not
    // copied stay zero.
    row.rgba.assign(static_cast<size_t>(row.width) * row.height * 4, 0);
    int left = 0;
    for (const Picture& p : pictures) {
        for (int y = 0; y < p.height; ++y) {
            const auto from = p.rgba.begin() + static_cast<std::ptrdiff_t>(y) * p.width * 4;
            const auto to =
                row.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * row.width + left) * 4;
            std::copy(from, from + static_cast<std::ptrdiff_t>(p.width) * 4, to);
        }
        left += p.width;
    }
    // Alpha is forced to 255 after the copy, so a zeroed gap shows as black.
    for (size_t i = 3; i < row.rgba.size(); i += 4) row.rgba[i] = 255;
    return row;
}

double ChangedShare(const Picture& a, const Picture& b, int tolerance) {
    size_t changed = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            // break counts a pixel once however many channels differ; with tolerance 2, red 10
            // against 13 differs by 3 and counts.
            if (std::abs(int{a.rgba[i + c]} - int{b.rgba[i + c]}) > tolerance) {
                ++changed;
                break;
            }
        }
    }
    // Divides by a's pixel count, and b is read at a's offsets.
    return static_cast<double>(changed) / (static_cast<double>(a.width) * a.height);
}

std::vector<uint8_t> MakeCoordinatePicture(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // The casts wrap, so pixel (300, 5) becomes (44, 5, 49, 255).
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x + y);
            p[3] = 255;
        }
    return rgba;
}

}  // namespace testsupport

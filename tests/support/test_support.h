// Helpers shared by the tests: a throw-away folder, a way to run with it as the current folder,
// and a small PNG writer for pictures made on the spot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Records every GetRandomInt of the kit's generator while it lives: (bound, result), in order.
// One at a time.
class cRandomDrawRecorder {
public:
    cRandomDrawRecorder();
    ~cRandomDrawRecorder();
    cRandomDrawRecorder(const cRandomDrawRecorder&) = delete;
    cRandomDrawRecorder& operator=(const cRandomDrawRecorder&) = delete;

    std::vector<int> Bounds() const;
    // The results of the draws with this bound, in order.
    std::vector<int> ResultsOfBound(int bound) const;

    std::vector<std::pair<int, int>> draws;
};

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.
class cTempFolder {
public:
    cTempFolder();
    ~cTempFolder();
    cTempFolder(const cTempFolder&) = delete;
    cTempFolder& operator=(const cTempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    // Path of a file inside the folder ("a/b.png" makes no folders; see MakeFolder).
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    // Creates a folder (and its parents) inside this folder; its full path.
    std::string MakeFolder(const std::string& name) const;

private:
    std::string m_Path;
};

// Makes a folder the current one for as long as the object lives.
class cScopedCurrentFolder {
public:
    explicit cScopedCurrentFolder(const std::string& path);
    ~cScopedCurrentFolder();
    cScopedCurrentFolder(const cScopedCurrentFolder&) = delete;
    cScopedCurrentFolder& operator=(const cScopedCurrentFolder&) = delete;

private:
    std::string m_Previous;
};

// Runs body in a child process whose address space may grow by no more than extraBytes beyond
// what it holds at the start, so an allocation larger than that fails there (std::bad_alloc, or
// a null from malloc) instead of succeeding on a roomy machine. True when the body returned true;
// false when it returned false or the child died (an exception that escaped, a crash).
bool RunsWithinAddressSpace(size_t extraBytes, const std::function<bool()>& body);
// False in builds whose sanitizers reserve address space up front, where no limit can be set.
bool CanLimitAddressSpace();
// True in builds with a sanitizer that takes the C library's allocator over (AddressSanitizer,
// ThreadSanitizer, MemorySanitizer): it reserves its address space up front and ignores the heap
// settings made through the C library.
constexpr bool SanitizerAllocates() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Writes bytes to a file (creating or truncating it); false on failure.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteFileText(const std::string& path, const std::string& text);
std::vector<uint8_t> ReadFileBytesOrEmpty(const std::string& path);
// The names in a folder, sorted (none when it cannot be read): what a write left there.
std::vector<std::string> FolderNames(const std::string& folder);

// PNG colour types the writer can produce from RGBA input.
enum class PngKind { Rgba, Rgb, Gray, GrayAlpha, Palette };

// Encodes width x height straight-alpha RGBA pixels (rows from the top) as a PNG. Rgb and Gray
// drop the alpha; Gray and GrayAlpha take the red channel; Palette builds a palette (with tRNS)
// from the distinct colours (at most 256). Empty on failure.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba,
                               PngKind kind = PngKind::Rgba);
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  PngKind kind = PngKind::Rgba);

// Straight-alpha RGBA pixels, rows from the top.
struct Rgba {
    int r, g, b, a;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgba At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Reads a PNG file as RGBA; false when it cannot.
bool ReadPngFile(const std::string& path, Picture& out);

// Share of pixels (0..1) of two pictures of one size in which a colour channel differs by more
// than the tolerance (alpha is not compared).
double ChangedShare(const Picture& a, const Picture& b, int tolerance);

// The pictures in a row, left to right, made opaque; pictures of one height are expected (a
// shorter one leaves black below it).
Picture PlaceSideBySide(const std::vector<Picture>& pictures);

// A width x height picture whose pixel (x, y) is (x, y, x + y, 255) (each mod 256): every pixel
// tells where it came from.
std::vector<uint8_t> MakeCoordinatePicture(int width, int height);

}  // namespace testsupport

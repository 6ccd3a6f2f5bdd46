#include "platform/common/png_format.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

namespace kit {
namespace {

constexpr png_uint_32 kMaxPictureSide = 16384;
// Deflate gives at most 1032 bytes for every byte it reads (a 258-byte match in two bits), so a
// picture cannot hold more pixel bytes than this many times its compressed data.
constexpr uint64_t kMaxDeflateExpansion = 1032;

uint32_t ReadBe32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// The header's width and height: the signature, then IHDR as the first chunk. false without one,
// as the decoder would refuse the file.
bool HeaderSize(const uint8_t* file, size_t size, uint64_t* width, uint64_t* height) {
    if (file == nullptr || size < 24 || png_sig_cmp(file, 0, 8) != 0 ||
        std::memcmp(file + 12, "IHDR", 4) != 0)
        return false;
    *width = ReadBe32(file + 16);
    *height = ReadBe32(file + 20);
    return true;
}

// Bytes of compressed pixel data: the bodies of the IDAT chunks, as far as the file holds them.
uint64_t CompressedPixelBytes(const uint8_t* data, size_t size) {
    uint64_t total = 0;
    size_t at = 8;  // past the signature
    while (size - at >= 12) {
        const uint32_t length = ReadBe32(data + at);
        const size_t body = size - at - 8;
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) total += std::min<uint64_t>(length, body);
        if (length > body - 4) break;  // the chunk runs past the end of the file
        at += 12 + static_cast<size_t>(length);
    }
    return total;
}

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

void IgnoreWarning(png_structp, png_const_charp) {}

[[noreturn]] void FailDecode(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

}  // namespace

uint64_t ClaimedPixelBytes(const uint8_t* file, size_t size) {
    uint64_t width = 0, height = 0;
    if (!HeaderSize(file, size, &width, &height)) return 0;
    const uint64_t texels = width * height;  // each below 2^32: no overflow yet
    return texels > (UINT64_MAX >> 2) ? UINT64_MAX : texels * 4;
}

bool PngHeaderSize(const uint8_t* file, size_t size, int* width, int* height) {
    uint64_t w = 0, h = 0;
    if (!HeaderSize(file, size, &w, &h) || w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX)
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool DecodePng(const uint8_t* data, size_t size, int* width, int* height,
               std::vector<uint8_t>* rgba) {
    if (!data || size < 8 || !width || !height || !rgba) return false;
    if (png_sig_cmp(data, 0, 8) != 0) return false;

    // Nothing with a destructor is created between setjmp and the libpng calls that may jump.
    PngSource source{data, size, 0};
    std::vector<png_bytep> rows;
    std::vector<uint8_t> pixels;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailDecode, IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_set_read_fn(png, &source, ReadFromSource);
    png_read_info(png, info);

    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int colorType = png_get_color_type(png, info);
    // The header's size is only a claim: a picture whose compressed data cannot hold that many
    // pixels is refused before room is made for them.
    const uint64_t bitsPerPixel = static_cast<uint64_t>(depth) * png_get_channels(png, info);
    const uint64_t pixelBytes = (uint64_t{w} * h * bitsPerPixel + 7) / 8;
    if (pixelBytes > kMaxDeflateExpansion * CompressedPixelBytes(data, size))
        png_error(png, "more pixels than data");

    // Everything becomes 8-bit RGBA: palettes and small grey depths expanded, tRNS turned into
    // alpha, 16-bit scaled down, grey copied to the three channels, opaque alpha added.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    if (w == 0 || h == 0 || png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
        png_error(png, "unexpected layout");

    bool roomMade = true;
    try {
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        rows.resize(h);
    } catch (const std::bad_alloc&) {
        roomMade = false;
    }
    if (!roomMade) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::bad_alloc();
    }
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    rgba->swap(pixels);
    return true;
}

}  // namespace kit

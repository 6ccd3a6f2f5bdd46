/*
 * Encodes a canvas into PNG bytes in memory through libpng. EncodePng checks the size and creates
 * the libpng structs, binding OnPngError and WriteToSink to one PngSink. It points libpng at the
 * canvas rows without copying them and runs EncodeRows. A libpng error jumps back to the setjmp in
 * EncodeRows, leaving its message in the sink for EncodePng to report.
 */
#include "png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace dataset {

namespace {

// Shared by the write and error callbacks: out gathers the bytes and message keeps the last libpng
// error. The message is zero-filled at creation, and strncpy stops at 255 characters, so it stays
// terminated.
struct PngSink {
    std::vector<uint8_t>* out;
    char message[256];
};

void WriteToSink(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->out->insert(sink->out->end(), data, data + length);
}

void FlushSink(png_structp) {}

// Must not return to libpng. It leaves by longjmp to the setjmp in EncodeRows, which then returns
// false.
void OnPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::strncpy(sink->message, message ? message : "libpng error", sizeof sink->message - 1);
    longjmp(png_jmpbuf(png), 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Kept free of C++ objects with destructors: libpng leaves it through longjmp on errors.
bool EncodeRows(png_structp png, png_infop info, int width, int height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool EncodePng(const cCanvas& canvas, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (canvas.GetWidth() <= 0 || canvas.GetHeight() <= 0) {
        error = "empty picture";
        return false;
    }
    PngSink sink{&out, {}};
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
    if (!png) {
        error = "libpng could not start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start";
        return false;
    }
    png_set_write_fn(png, &sink, WriteToSink, FlushSink);

    std::vector<png_bytep> rows(static_cast<size_t>(canvas.GetHeight()));
    const auto& pixels = canvas.GetPixels();
    // Row y starts y x width x 4 bytes into the pixel buffer, so pixels must be packed RGBA with
    // no padding. Row 2 of a 10-wide canvas starts at byte 80.
    for (int y = 0; y < canvas.GetHeight(); ++y)
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(pixels.data()) + static_cast<size_t>(y) * canvas.GetWidth() * 4;

    const bool ok = EncodeRows(png, info, canvas.GetWidth(), canvas.GetHeight(), rows.data());
    // Both structs are freed on success and on failure alike. The sink outlives them, so its
    // message can still be copied afterwards.
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        error = sink.message;
        out.clear();
    }
    return ok;
}

}  // namespace dataset

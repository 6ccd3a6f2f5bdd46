// The PNG format, read from memory: the header's size and the pixel bytes it claims, which the
// decode queue reads before any decoding, and the decoding itself to straight-alpha RGBA. Below
// both the image table and the decode queue, so that neither reaches into the other for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

// Decodes a PNG held in memory to straight-alpha RGBA; false when it does not decode, or when its
// header claims more pixels than its compressed data can hold. Throws std::bad_alloc (holding
// nothing) when a picture that does hold its pixels does not fit in memory.
bool DecodePng(const uint8_t* data, size_t size, int* width, int* height,
               std::vector<uint8_t>* rgba);

// Bytes of RGBA pixels that a PNG file's header claims; 0 when it has no header.
uint64_t ClaimedPixelBytes(const uint8_t* file, size_t size);
// The width and height a PNG file's header claims; false when it has none, or a side of 0.
bool PngHeaderSize(const uint8_t* file, size_t size, int* width, int* height);

}  // namespace kit

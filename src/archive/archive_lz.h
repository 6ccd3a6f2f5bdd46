// The LZ block of a compressed archive member:
//   u32 unpacked size, u32 block size (including this 9-byte head), u8 escape byte, tokens.
// A byte other than the escape is a literal; escape + escape is a literal escape; escape + code
// is a match (see archive_lz.cpp). The repeat-distance code reuses the last match's distance
// (1 before any match).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kLzHeadSize = 9;
constexpr size_t kLzMinMatch = 4;
constexpr size_t kLzMaxMatch = 8195;
constexpr size_t kLzMaxDistance = size_t{1} << 24;
// One match token of 2 bytes gives at most kLzMaxMatch bytes: a bound on what a block can hold.
constexpr uint64_t kLzMaxExpansion = kLzMaxMatch / 2 + 1;

// The unpacked size from the block's head; -1 when the block is shorter than its head.
int64_t ReadLzUnpackedSize(const uint8_t* block, size_t blockLength);

// Unpacks a whole block into destination, which must hold the unpacked size. Every token is
// checked against the block and the output; -1 for a damaged block (a size that does not match,
// a token cut off, a match reaching before the output's start or past its end), else the size.
int64_t UnpackLz(const uint8_t* block, size_t blockLength, uint8_t* destination,
                 size_t destinationLength);

// Packs data into one block. Empty result when the data is too large for a block (4 GiB).
std::vector<uint8_t> PackLz(const uint8_t* data, size_t size);

// PNG pictures decoded on worker threads ahead of their loads. Image tables name their pictures
// before they load the first, so the workers decode the next ones while the main thread turns the
// last into textures, still one after the other in the tables' order. Only decoding leaves the
// main thread: files are read, logs written and textures made where they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

// A picture as the worker left it.
struct DecodedPicture {
    enum class Outcome { Unreadable, Damaged, TooLarge, Decoded };
    Outcome outcome = Outcome::Unreadable;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// The picture queued for path (the first of its kind not yet taken), waiting for its decoding;
// false when none is queued. Queued pictures before it were passed over by their loads and go.
bool TakeDecodedAhead(const char* path, DecodedPicture* out);

// Pixels of the pictures decoded ahead (or being decoded) that no load has taken yet. Beyond one
// picture for each worker and one more, the workers decode further ahead only as far as this
// holds, so a run of small pictures keeps them busy while a run of large ones cannot fill the
// memory.
inline constexpr uint64_t kDecodeAheadPixelBytes = uint64_t{16} << 20;

// Whether a worker may start on a picture of pixelBytes while heldPixelBytes are decoded ahead
// and not taken. loadsAhead counts the queued pictures before it that no load has come for yet
// (0 for the next load's own, or for one that a load already waits for).
bool MayDecodeAhead(size_t loadsAhead, int workers, uint64_t heldPixelBytes, uint64_t pixelBytes);

// Workers that decode ahead, from the next queue on; 0 turns decoding ahead off (each load
// decodes its own picture). The start: one fewer than the machine's cores, at most 4. Gives the
// count before.
int SetDecodeAheadWorkers(int workers);

}  // namespace kit

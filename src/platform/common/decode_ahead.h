// PNG pictures decoded on worker threads ahead of their loads. An image table names all its
// pictures before it loads the first, so the workers decode the next ones while the main thread
// turns the last into textures, still one after the other in the table's order. Only decoding
// leaves the main thread: files are read, logs written and textures made where they were.
#pragma once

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

// Workers that decode ahead, from the next queue on; 0 turns decoding ahead off (each load
// decodes its own picture). The start: one fewer than the machine's cores, at most 4. Gives the
// count before.
int SetDecodeAheadWorkers(int workers);

}  // namespace kit

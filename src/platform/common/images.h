// The kit's image table: pictures, cells of divided pictures, blend masks and render targets.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/atlas.h"
#include "platform/kit.h"

namespace kit {

struct ImageInfo {
    int texture = 0;       // backend texture (shared by the cells of one picture)
    int textureWidth = 0;  // size of the whole texture
    int textureHeight = 0;
    int srcX = 0, srcY = 0;  // this image's part of the texture
    int width = 0, height = 0;
    // The same part on the picture as it was loaded; on a texture of its own the two agree.
    // Sprites are sampled in the picture's texels, so a picture looks the same wherever it lies.
    int pictureX = 0, pictureY = 0;
    int pictureWidth = 0, pictureHeight = 0;
    bool hasAlpha = true;
    bool renderTarget = false;
    int group = 0;  // cells of one divided picture share a group
    AtlasSlot
        slot;  // its place on a shared page, padding included; page -1 on a texture of its own
};

// nullptr for a handle that names no live image.
const ImageInfo* FindImage(ImageHandle handle);

// The room a queued picture of this size and shape will take on the shared pages, added to what
// the pictures queued before it take: the backend is told how many pages they all come to, so it
// makes them at once when the first is needed. The plan ends with the queue.
void PlanPictureOnPages(int width, int height, const ImageLoadShape& shape);
void EndPagePlan();

// A place of width x height on the shared pages for what the kit draws of its own (a font's
// glyphs), so that it goes to the GPU in the pictures' draws: the page's texture (0 when the
// pages cannot take it), the place on it and the page's side. GiveBackPagePlace frees it again.
int TakePagePlace(int width, int height, AtlasSlot* out, int* side);
void GiveBackPagePlace(const AtlasSlot& slot);

// Decodes a PNG held in memory to straight-alpha RGBA; false when it does not decode, or when its
// header claims more pixels than its compressed data can hold. Throws std::bad_alloc (holding
// nothing) when a picture that does hold its pixels does not fit in memory.
bool DecodePng(const uint8_t* data, size_t size, int* width, int* height,
               std::vector<uint8_t>* rgba);

}  // namespace kit

// The kit's image table: pictures, cells of divided pictures, blend masks and render targets.
#pragma once

#include <cstdint>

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

}  // namespace kit

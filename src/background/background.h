// The background manager: background objects and the flat base under them. The background
// objects and the base picture's drawing come with the backgrounds; the section scripts already
// write the base and grid switches here.
#pragma once

#include <cstdint>

#include "core/master_base.h"

class cBackGround : public cMasterBase {
public:
    static cBackGround& GetInstance();

    // Empties the lists; black base, grid off, white grid.
    void Clear() override;
    void SetBaseColor(int colour);
    // Drawn first of every frame, under the draw layers.
    void DrawBase();

    uint8_t baseColorOn = 0;
    int baseColor = 0x000000;
    uint8_t gridOn = 0;
    int gridColor = 0x000000;
};

// The boot splash, the first screen of the program: a full-screen picture that fades in, stays
// and fades out under a blinking marker, then gives way to the title. It takes no input.
#pragma once

#include <cstdint>

#include "game/menu_system.h"
#include "platform/kit.h"

class cMenu_Weakup : public cMenuTask {
public:
    // The last frame before the title is asked for.
    static constexpr int kLastFrame = 600;

    // Loads the boot picture for the screen's orientation and the marker.
    cMenu_Weakup();
    ~cMenu_Weakup() override;
    cMenu_Weakup(const cMenu_Weakup&) = delete;
    cMenu_Weakup& operator=(const cMenu_Weakup&) = delete;

    bool Update() override;
    void Draw() override;

    ImageHandle bootPicture = -1;
    ImageHandle markerPicture = -1;
    int alpha = 0;
    uint8_t portrait = 0;
};

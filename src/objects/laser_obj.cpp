/*
 * Helpers shared by every laser part: piece pacing from speed, image lookups that throw, and the
 * per-frame erase fade.
 */
#include "objects/laser_obj.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/game_math.h"
#include "core/img_library.h"
#include "objects/laser.h"

int cLaserObj::EmitIntervalFor(double speed) {
    // Keeps the pieces of a slow head 6 to 10 pixels apart. Speeds too large to truncate into an
    // int (and NaN) count as fast.
    if (!(speed > -1.0 && speed < 6.0)) return 1;
    // Truncation toward zero: 3.7 gives 3, a piece every 3 frames and about 11 pixels apart.
    // Anything from -0.99 to 0.99 gives 0 and every frame.
    switch (static_cast<int>(speed)) {
        case 1:
            return 6;
        case 2:
            return 5;
        case 3:
            return 3;
        case 4:
        case 5:
            return 2;
        default:
            return 1;
    }
}

cImgData* cLaserObj::GetImage(std::string_view key) {
    cImgData* entry = cLaser::GetInstance().FindImgData(key);
    if (!entry) {
        throw std::out_of_range("laser image table has no key \"" + std::string(key) + "\"");
    }
    return entry;
}

ImageHandle cLaserObj::GetRowHandle() const {
    if (!image) throw std::out_of_range("laser part without an image entry");
    // The row's first cell is row times variants times frames; row 2 with 4 variants and 3 frames
    // is cell 24.
    const long long cell = static_cast<long long>(row) * image->variants * image->frames;
    if (row < 0 || cell >= static_cast<long long>(image->handles.size())) {
        throw std::out_of_range("laser image \"" + image->key + "\" has no row " +
                                std::to_string(row));
    }
    return image->handles[static_cast<size_t>(cell)];
}

void cLaserObj::StepFading() {
    if (cLaser::GetInstance().IsErasing()) fading = 1;
    if (!fading) return;
    // Starting from 255, alpha is 5 after 25 fading frames, which ends the part.
    alpha -= 10;
    collidable = 0;
    if (alpha <= 10) alive = 0;
}

void cLaserObj::RebuildVelocity() {
    SetVelocity(angle, speed);
}

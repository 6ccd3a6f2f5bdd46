// The base of every laser part: the common erase fading, the velocity rebuild of the moving
// heads and the lookups into the laser image table.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/obj_base.h"
#include "objects/obj_extra.h"
#include "platform/kit.h"

class cImgData;

// The modifier list (extras) is used by the beam, trail and bouncing heads.
class cLaserObj : public cObjBase, public cObjExtraTask {
public:
    // Image keys of the laser table.
    static constexpr std::string_view kCoreKey = "LaserCore";
    static constexpr std::string_view kPieceKey = "LaserBase";
    static constexpr std::string_view kDummyKey = "Dummy";
    static constexpr std::string_view kRayLineKey = "RayLine";

    // Frames between two trail pieces of a head moving at speed (truncated toward zero).
    static int EmitIntervalFor(double speed);
    // The entry of a laser-table key; an unknown key is a caller's error and throws
    // std::out_of_range naming it.
    static cImgData* GetImage(std::string_view key);

    // The first frame of this part's row; a row outside the entry throws std::out_of_range
    // naming the key and the row.
    ImageHandle GetRowHandle() const;

    uint8_t fading = 0;  // one-way

protected:
    // Once the laser manager erases, or the part began fading: 10 alpha less a frame, no collision,
    // and the end at alpha 10 or below.
    void StepFading();
    // vx, vy from angle and speed.
    void RebuildVelocity();
    // Applies the part's motion-modifier list; true when one acted.
    bool RunExtras() { return Run(*this); }
};

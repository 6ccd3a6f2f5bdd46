#include "objects/laser_wall.h"

#include <cmath>
#include <utility>

#include "core/game_math.h"
#include "objects/laser.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kWallLife = 99999;

}  // namespace

cLaserObj_Wall::cLaserObj_Wall(int pieces, int colourRow, std::weak_ptr<cObjBase> owner,
                               double angle, double scale)
    : owner(std::move(owner)), number(pieces) {
    cImgData* entry = GetImage(kDummyKey);
    // An owner already gone leaves the root at (0, 0); it ends in its first update.
    const std::shared_ptr<cObjBase> o = this->owner.lock();
    Init(cLaser::kLayer, nullptr, o ? o->x : 0.0, o ? o->y : 0.0, angle, 0.0, 255, 2, entry,
         colourRow, scale);
    age.Set(0);
    minLife = kWallLife;
}

cLaserObj_Wall::cLaserObj_Wall(const cLaserObj_Wall& root, int index)
    : owner(root.owner), root(root.self), number(index), isPiece(1) {
    Init(cLaser::kLayer, nullptr, root.x, root.y, root.angle, 0.0, 255, 2, GetImage(kPieceKey),
         root.row, root.scale);
    age.Set(0);
    minLife = kWallLife;
}

bool cLaserObj_Wall::Update() {
    const std::shared_ptr<cObjBase> o = owner.lock();
    if (!o) {
        alive = 0;
        return false;
    }
    if (!isPiece) {
        if (age.Get() == 0) {
            for (int i = 0; i < number; ++i) {
                cLaser::GetInstance().AddObj(std::make_shared<cLaserObj_Wall>(*this, i));
            }
        }
        x = o->x;
        y = o->y;
    } else {
        // The root is watched, not owned. It can end before its pieces only when the erase flag
        // was already set as it laid them: they would end in this update by their own fading,
        // so they end now, without reading a root that is gone.
        const std::shared_ptr<cObjBase> r = root.lock();
        if (!r) {
            alive = 0;
            return false;
        }
        const double reach = number * scale * kPieceSpacing;
        x = r->x + reach * KitCos(angle * kDegToRad);
        y = r->y + reach * KitSin(angle * kDegToRad);
    }
    StepFading();
    age.count += 1;
    return alive != 0;
}

void cLaserObj_Wall::Draw() {
    if (!isPiece) return;
    const ImageHandle handle = GetRowHandle();
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    DrawImageRotatedPivotXY(static_cast<int>(x), static_cast<int>(y), 32, 32, scale, scale * 1.5,
                            angle * kDegToRad, handle, 1, 0);
}

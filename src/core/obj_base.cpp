/*
 * Gives every game object its shared behaviour: drawing under an optional global colour override,
 * the contact test and the damage it costs, squared distance to another object, steering,
 * animation stepping and a debug drawing of the hit shape. Init sets up position, motion and hit
 * shape from an image entry before the object is updated. g_pPlayerX/Y are shared by every object
 * that aims at the player, and the destructor moves them to a spare copy so they never point into
 * a freed object.
 */
#include "core/obj_base.h"

#include <cmath>

#include "core/draw_layers.h"
#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

// Where g_pPlayerX/Y point while no player object holds the position.
double g_SparePlayerX = 0.0;
double g_SparePlayerY = 0.0;

}  // namespace

uint8_t g_ColorOverrideOn = 0;
int g_ColorOverride = 0;
uint8_t g_ShowHitAreas = 0;
// Until something points them at a player, readers see the spare position 0, 0.
double* g_pPlayerX = &g_SparePlayerX;
double* g_pPlayerY = &g_SparePlayerY;

void ApplyDrawColor(const int* colour) {
    if (g_ColorOverrideOn) {
        // The override and an object's colour pack red differently. An override of 0x0000FF gives
        // red 255, while a colour of 0x0000FF gives blue 255.
        SetDrawColorScale(g_ColorOverride & 0xFF, (g_ColorOverride >> 8) & 0xFF,
                          (g_ColorOverride >> 16) & 0xFF);
    } else {
        SetDrawColorScale((*colour >> 16) & 0xFF, (*colour >> 8) & 0xFF, *colour & 0xFF);
    }
}

void SetDrawColorOverride(int colour) {
    g_ColorOverride = colour;
    g_ColorOverrideOn = 1;
}

void ClearDrawColorOverride() {
    g_ColorOverrideOn = 0;
}

cObjBase::~cObjBase() {
    UnfileFromDrawLayers(this);
    // Readers that aim at the player keep seeing where it last was instead of freed memory.
    if (g_pPlayerX == &x) {
        // The last position is copied before the pointer is moved, so aiming continues at the
        // place the player was last seen.
        g_SparePlayerX = x;
        g_pPlayerX = &g_SparePlayerX;
    }
    if (g_pPlayerY == &y) {
        g_SparePlayerY = y;
        g_pPlayerY = &g_SparePlayerY;
    }
}

bool cObjBase::Update() {
    return alive != 0;
}

void cObjBase::Draw() {
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    // A frame outside the entry's cells is damaged image data: nothing is drawn for it.
    if (!image || frame < 0 || static_cast<size_t>(frame) >= image->handles.size()) return;
    DrawImageRotated(static_cast<int>(x), static_cast<int>(y), scale, angle * kDegToRad,
                     image->handles[static_cast<size_t>(frame)], 1, 0);
}

void cObjBase::Stop() {
    vx = 0.0;
    vy = 0.0;
}

bool cObjBase::HitCheck(cObjBase& other, int damageToSelf, int damageToOther) {
    const bool hit = HitTest(other);
    // Damage is paid only on contact; a miss leaves hits and life untouched.
    if (hit) PayContact(other, damageToSelf, damageToOther);
    return hit;
}

void cObjBase::PayContact(cObjBase& other, int damageToSelf, int damageToOther) {
    // A zero damage is not counted as a hit.
    if (damageToSelf != 0) {
        ++hits;
        life -= damageToSelf;
    }
    if (damageToOther != 0) {
        ++other.hits;
        other.life -= damageToOther;
    }
}

double cObjBase::GetDistanceSq(const cObjBase& other) {
    // A squared distance is never negative, so -1 cannot be mistaken for a real answer.
    if (!alive) return -1.0;
    const double dy = other.y - y;
    const double dx = other.x - x;
    return dy * dy + dx * dx;
}

bool cObjBase::IsHit() {
    return hits != 0;
}

void cObjBase::Init(int layer, const std::shared_ptr<cObjBase>& selfPtr, double x, double y,
                    double angle, double speed, int alpha, int blendMode, cImgData* image, int row,
                    double scale) {
    self = selfPtr;
    this->layer = layer;
    this->x = x;
    this->y = y;
    this->angle = angle;
    this->speed = speed;
    this->alpha = alpha;
    this->blendMode = blendMode;
    this->image = image;
    this->row = row;
    this->scale = scale;
    SetVelocity(angle, speed);
    // Without an image, collidable and the hit sizes keep whatever they held before.
    if (image) {
        collidable = 1;
        // An entry hit size of 8 at scale 1.5 gives 12.
        hitSizeX = image->hitSizeX * scale;
        hitSizeY = image->hitSizeY * scale;
    }
}

void cObjBase::SetVelocity(double angle, double speed) {
    const double a = angle * kDegToRad;
    vx = KitCos(a) * speed;
    vy = KitSin(a) * speed;
}

double cObjBase::GetAngleToPlayer() const {
    return KitAtan2(*g_pPlayerY - y, *g_pPlayerX - x) * kRadToDeg;
}

bool cObjBase::IsOutOfPlayArea(int margin) const {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    // The margin is a multiple of hitSizeX and is applied on all four sides. A radius of 10 with
    // margin 2 allows 20 pixels past each edge.
    const double m = hitSizeX * margin;
    return x < g.GetPlayLeft() - m || x > g.GetPlayRight() + m || y < g.GetPlayTop() - m ||
           y > g.GetPlayBottom() + m;
}

bool cObjBase::HitTest(const cObjBase& other) const {
    if (!collidable || !other.collidable) return false;
    // A zero hitSizeX turns collision off whatever hitSizeY holds.
    if (hitSizeX == 0.0 || other.hitSizeX == 0.0) return false;
    if (life <= 0 || other.life <= 0) return false;
    // Circle against circle only when both half-heights are 0; a circle meeting a box falls
    // through to the box test.
    if (hitSizeY == 0.0 && other.hitSizeY == 0.0) {
        const double reach = hitSizeX + other.hitSizeX;
        const double dy = y - other.y;
        const double dx = x - other.x;
        // Radii 3 and 4 at offset dx 3, dy 4: 49 >= 25, a hit. At a distance of exactly 7 it is
        // still a hit.
        return reach * reach >= dy * dy + dx * dx;
    }
    // A circle against a box is taken as a box of half-height 0: it only meets the box when its
    // centre line lies strictly inside the box's vertical extent.
    return other.x + other.hitSizeX > x - hitSizeX && x + hitSizeX > other.x - other.hitSizeX &&
           other.y + other.hitSizeY > y - hitSizeY && y + hitSizeY > other.y - other.hitSizeY;
}

void cObjBase::SteerTowards(const std::weak_ptr<cObjBase>& target, double turn) {
    // The lock keeps the target alive while it is read.
    const std::shared_ptr<cObjBase> t = target.lock();
    if (!t) return;
    const double dx = t->x - x;
    const double dy = t->y - y;
    const double n = std::sqrt(dx * dx + dy * dy);
    double wantX = 0.0;
    // When the target sits exactly on the object, the wanted heading is straight along +y at
    // speed.
    double wantY = speed;
    if (n != 0.0) {
        wantX = dx / n * speed;
        wantY = dy / n * speed;
    }
    const double a = turn * kDegToRad;
    const double c = KitCos(a);
    const double s = KitSin(a);
    // plus is the velocity turned by +turn degrees and minus by -turn; both keep the velocity's
    // length.
    const double plusX = vx * c - vy * s;
    const double plusY = vx * s + vy * c;
    const double minusX = vx * c + vy * s;
    const double minusY = -vx * s + vy * c;
    // When the velocity's length equals speed, a larger dot product with the current velocity
    // means a smaller angle, so the direct heading is taken once it lies within turn degrees.
    if (wantX * vx + wantY * vy >= plusX * vx + plusY * vy) {
        vx = wantX;
        vy = wantY;
    } else if (plusX * dx + plusY * dy >= minusX * dx + minusY * dy) {
        vx = plusX;
        vy = plusY;
    } else {
        vx = minusX;
        vy = minusY;
    }
    // The heading follows the new velocity, so drawing shows the turn.
    angle = KitAtan2(vy, vx) * kRadToDeg;
}

void StepAnimation(const cImgData* entry, int& frame, int& wait) {
    if (entry == nullptr || entry->frames == 0) return;
    // wait counts up to the entry's frameWait before the frame moves on, so each frame lasts
    // frameWait + 1 steps. With a wait of 2, frame 0 shows for three calls.
    if (wait < entry->frameWait) {
        ++wait;
    } else {
        ++frame;
        wait = 0;
        if (frame >= entry->frames) frame = 0;
    }
}

void cObjBase::AdvanceAnimation() {
    // The object's frameWait field is the running counter; the entry's frameWait is the limit.
    StepAnimation(image, frame, frameWait);
}

void cObjBase::DrawHitArea(int colour) {
    if (!g_ShowHitAreas) return;
    ApplyDrawColor(&this->colour);
    SetBlendMode(BlendAlpha, alpha);
    // Only the low 24 bits reach the fill; the draw colour and alpha come from the object's own
    // settings.
    const ColorValue fill = static_cast<ColorValue>(colour) & 0xFFFFFF;
    if (hitSizeY == 0.0) {
        DrawCircleShape(static_cast<int>(x), static_cast<int>(y), static_cast<int>(hitSizeX), fill,
                        1, 1);
    } else {
        DrawRect(static_cast<int>(x - hitSizeX), static_cast<int>(y - hitSizeY),
                 static_cast<int>(x + hitSizeX), static_cast<int>(y + hitSizeY), fill, 1);
    }
}

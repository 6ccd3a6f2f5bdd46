/*
 * Keeps numbered motion-modifier lists in a global registry and applies them to objects.
 * BeginObjExtra(id) starts a list, and the AddObjExtra calls append to the list begun last;
 * ClearObjExtra drops every list. SetObjExtra hands a list to an object's task, and each frame Run
 * applies every entry in order and reports whether any acted. Most entries fire once, when the
 * object's age equals their frame. A triggered speed copy acts on every frame its trigger is
 * non-zero, and gravity on every frame from its frame on.
 */
#include "objects/obj_extra.h"

#include <cmath>
#include <stdexcept>

#include "core/game_math.h"
#include "core/obj_base.h"
#include "objects/bullet.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

ObjExtraRegistry g_ObjExtraRegistry;

namespace {

// An unknown id throws std::out_of_range naming it.
ObjExtraList& FindList(int id) {
    auto it = g_ObjExtraRegistry.lists.find(id);
    if (it == g_ObjExtraRegistry.lists.end()) {
        throw std::out_of_range("unregistered motion-modifier list " + std::to_string(id));
    }
    return it->second;
}

template <typename Kind, typename... Args>
void Append(Args&&... args) {
    // Appends to currentId's list; a currentId that names no list throws through FindList.
    FindList(g_ObjExtraRegistry.currentId)
        .push_back(std::make_shared<Kind>(std::forward<Args>(args)...));
}

}  // namespace

void ClearObjExtra() {
    g_ObjExtraRegistry.lists.clear();
}

const ObjExtraList& GetObjExtraList(int id) {
    return FindList(id);
}

bool BeginObjExtra(int id) {
    // A duplicate id returns false and leaves currentId alone, so later Add calls keep appending
    // to the list begun before it.
    if (g_ObjExtraRegistry.lists.count(id) != 0) return false;
    g_ObjExtraRegistry.lists.emplace(id, ObjExtraList{});
    g_ObjExtraRegistry.currentId = id;
    return true;
}

void AddObjExtraAngle(int frame, double angle) {
    Append<cObjExtra_Angle>(frame, angle);
}

void AddObjExtraAngleAdd(int frame, double angularSpeed) {
    Append<cObjExtra_AngleAdd>(frame, angularSpeed);
}

void AddObjExtraSpeed(int frame, double speed) {
    Append<cObjExtra_Speed>(frame, speed, nullptr, nullptr);
}

void AddObjExtraSpeedRef(const int* trigger, const double* speedRef) {
    Append<cObjExtra_Speed>(0, 0.0, trigger, speedRef);
}

void AddObjExtraSpeedRef(const int* trigger, const double* speedRef,
                         std::weak_ptr<const cObjBase> holder) {
    Append<cObjExtra_Speed>(trigger, speedRef, std::move(holder));
}

void AddObjExtraSpeedAdd(int frame, double acceleration) {
    Append<cObjExtra_SpeedAdd>(frame, acceleration);
}

void AddObjExtraBulletOnpu(int frame, double speed, double spread) {
    Append<cObjExtra_Bullet>(frame, 801, 1, kObjExtraRandomHeading, speed, spread,
                             std::string("Bullet_OnpuS"), kObjExtraCarrierRow, uint8_t{0});
}

void AddObjExtraGrav(double angle, double strength) {
    // Angle and strength become a constant per-frame velocity change from frame 0. For example, 90
    // degrees at 0.1 gives dvx of about 0 and dvy of 0.1.
    Append<cObjExtra_Grav>(0, KitCos(angle * kDegToRad) * strength,
                           KitSin(angle * kDegToRad) * strength);
}

bool cObjExtra_Angle::Apply(cObjBase& obj) const {
    if (obj.age.Get() != frame) return false;
    // Two sentinel angles choose an aim at the player or a random angle instead of a fixed one.
    if (angle == kObjExtraAimAtPlayer) {
        obj.angle = obj.GetAngleToPlayer();
    } else if (angle == kObjExtraRandomAngle) {
        obj.angle = RandAngle();
    } else {
        obj.angle = angle;
    }
    return true;
}

bool cObjExtra_AngleAdd::Apply(cObjBase& obj) const {
    if (obj.age.Get() != frame) return false;
    obj.angularSpeed = value;
    return true;
}

bool cObjExtra_Speed::Apply(cObjBase& obj) const {
    if (trigger) {
        // Once the holder has expired or died, the speed copy stops acting.
        if (held) {
            const std::shared_ptr<const cObjBase> owner = holder.lock();
            if (!owner || !owner->alive) return false;
        }
        // A trigger without a speed to copy would read nowhere; it then acts as if untriggered.
        if (*trigger == 0 || !speedRef) return false;
        obj.speed = *speedRef;
        return true;
    }
    if (obj.age.Get() != frame) return false;
    obj.speed = speed;
    return true;
}

bool cObjExtra_SpeedAdd::Apply(cObjBase& obj) const {
    if (obj.age.Get() != frame) return false;
    obj.acceleration = value;
    return true;
}

bool cObjExtra_Bullet::Apply(cObjBase& obj) const {
    if (obj.age.Get() != frame) return false;
    double heading = 0.0;
    // Precedence: relative, then aimed, then random; with none of these flags set, the heading is
    // 0.
    if (angleFlags & kObjExtraRelativeAngle) {
        // In relative mode the flag bits left over are the offset in degrees added to the
        // carrier's heading.
        heading = obj.angle + (angleFlags & ~kObjExtraRelativeAngle);
    } else if (angleFlags & kObjExtraAimedAngle) {
        heading = obj.GetAngleToPlayer();
    } else if (angleFlags & kObjExtraRandomHeading) {
        heading = RandAngle();
    }
    // The sentinel speed and row take the carrier's own values.
    const double s = speed == kObjExtraCarrierSpeed ? obj.speed : speed;
    const int r = colourRow == kObjExtraCarrierRow ? obj.row : colourRow;
    cBullet::GetInstance().AddFan(listId, imageKey, r, 30, obj.x, obj.y, count, heading, s, spread);
    // With killSelf, the carrier ends on the frame it fires.
    if (killSelf) obj.alive = 0;
    return true;
}

bool cObjExtra_Grav::Apply(cObjBase& obj) const {
    if (obj.age.Get() < frame) return false;
    obj.vx += dvx;
    obj.vy += dvy;
    // It always reports false, so gravity never by itself makes a head rebuild its velocity from
    // angle and speed.
    return false;
}

void cObjExtraTask::SetObjExtra(int listId) {
    if (listId < 0) return;
    // A negative id keeps the object's current list; an unknown non-negative id throws from
    // FindList.
    extras = GetObjExtraList(listId);
}

bool cObjExtraTask::Run(cObjBase& obj) const {
    bool acted = false;
    for (const auto& extra : extras) {
        // Every entry is applied in append order, with no early exit, so later entries can
        // override earlier ones on the same frame.
        if (extra->Apply(obj)) acted = true;
    }
    return acted;
}

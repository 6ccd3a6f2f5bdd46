// Motion modifiers: numbered lists of small rules (turn, speed up, fire, fall) that bullets and
// laser heads copy when they are made and apply at the start of every update. The lists live in
// one registry that the game empties at every section, so a list lives for one section; objects
// keep their copies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class cObjBase;
class cObjExtra_Base;

using ObjExtraList = std::vector<std::shared_ptr<cObjExtra_Base>>;

// Codes a heading modifier may carry instead of an angle.
inline constexpr double kObjExtraAimAtPlayer = 536870912.0;  // 2^29: toward the player
inline constexpr double kObjExtraRandomAngle = 268435456.0;  // 2^28: 0 to 360 at random
// A bullet modifier's speed code: the carrier's own speed.
inline constexpr double kObjExtraCarrierSpeed = 1073741824.0;  // 2^30
// A bullet modifier's heading flags; the first one set decides.
inline constexpr int kObjExtraRelativeAngle = 0x40000000;  // carrier's heading + low bits
inline constexpr int kObjExtraAimedAngle = 0x20000000;     // toward the player
inline constexpr int kObjExtraRandomHeading = 0x10000000;  // 0 to 360 at random
// A bullet modifier's row code: the carrier's own row.
inline constexpr int kObjExtraCarrierRow = 0x40000000;

struct ObjExtraRegistry {
    // Looked up by id only; the map's order never reaches the game.
    std::unordered_map<int, ObjExtraList> lists;
    int currentId = 0;  // the list the adders append to
};

extern ObjExtraRegistry g_ObjExtraRegistry;

// Empties the registry (currentId stays); objects keep the copies they already have.
void ClearObjExtra();

// The registered list of id. An id nobody registered is a caller's mistake: throws
// std::out_of_range naming the id.
const ObjExtraList& GetObjExtraList(int id);

// ---- defining lists ----
// False when id is already registered (nothing changes); otherwise registers an empty list,
// makes it current and returns true. The first definition after a reset is the one that counts.
bool BeginObjExtra(int id);
// Each adder appends one modifier to the current list, whatever the last BeginObjExtra answered:
// a caller that goes on after a refusal adds to the list begun last. With no current list
// (before the first BeginObjExtra after a reset) they throw std::out_of_range naming the id.
void AddObjExtraAngle(int frame, double angle);
void AddObjExtraAngleAdd(int frame, double angularSpeed);
void AddObjExtraSpeed(int frame, double speed);
// Sets the speed from *speedRef in every update in which *trigger is not 0. Both are the
// caller's and must outlive every object carrying the list.
void AddObjExtraSpeedRef(const int* trigger, const double* speedRef);
// The same for fields of an object: they are read only while holder lives, so carriers that
// outlast it keep their speed.
void AddObjExtraSpeedRef(const int* trigger, const double* speedRef,
                         std::weak_ptr<const cObjBase> holder);
void AddObjExtraSpeedAdd(int frame, double acceleration);
// One "Bullet_OnpuS" at a random heading, in the carrier's row, carrying list 801.
void AddObjExtraBulletOnpu(int frame, double speed, double spread);
// Adds (cos, sin)(angle) x strength to the velocity in every update.
void AddObjExtraGrav(double angle, double strength);

// ---- the modifier kinds ----
// A modifier never changes once made and is shared by every object made with its list, so it
// keeps nothing about the objects; everything comes from the object handed to Apply.
class cObjExtra_Base {
public:
    explicit cObjExtra_Base(int frame) : frame(frame) {}
    virtual ~cObjExtra_Base() = default;
    // True when it acted on the object in this call.
    virtual bool Apply(cObjBase& obj) const = 0;

    int frame;  // the object's age at which it acts
};

// Sets the heading: a fixed angle, or one of the codes above.
class cObjExtra_Angle : public cObjExtra_Base {
public:
    cObjExtra_Angle(int frame, double angle) : cObjExtra_Base(frame), angle(angle) {}
    bool Apply(cObjBase& obj) const override;
    double angle;
};

// Sets the angular speed.
class cObjExtra_AngleAdd : public cObjExtra_Base {
public:
    cObjExtra_AngleAdd(int frame, double value) : cObjExtra_Base(frame), value(value) {}
    bool Apply(cObjBase& obj) const override;
    double value;
};

// Sets the speed at its frame, or, with a trigger, from *speedRef whenever *trigger is not 0;
// with a holder, only while the holder lives.
class cObjExtra_Speed : public cObjExtra_Base {
public:
    cObjExtra_Speed(int frame, double speed, const int* trigger, const double* speedRef)
        : cObjExtra_Base(frame), speed(speed), trigger(trigger), speedRef(speedRef) {}
    cObjExtra_Speed(const int* trigger, const double* speedRef,
                    std::weak_ptr<const cObjBase> holder)
        : cObjExtra_Base(0),
          trigger(trigger),
          speedRef(speedRef),
          holder(std::move(holder)),
          held(true) {}
    bool Apply(cObjBase& obj) const override;
    double speed = 0.0;
    const int* trigger;
    const double* speedRef;
    std::weak_ptr<const cObjBase> holder;
    bool held = false;
};

// Sets the acceleration.
class cObjExtra_SpeedAdd : public cObjExtra_Base {
public:
    cObjExtra_SpeedAdd(int frame, double value) : cObjExtra_Base(frame), value(value) {}
    bool Apply(cObjBase& obj) const override;
    double value;
};

// Fires a fan of bullets from the object (heading flags, speed and row codes above).
class cObjExtra_Bullet : public cObjExtra_Base {
public:
    cObjExtra_Bullet(int frame, int listId, int count, int angleFlags, double speed, double spread,
                     std::string imageKey, int colourRow, uint8_t killSelf)
        : cObjExtra_Base(frame),
          listId(listId),
          count(count),
          angleFlags(angleFlags),
          speed(speed),
          spread(spread),
          imageKey(std::move(imageKey)),
          colourRow(colourRow),
          killSelf(killSelf) {}
    bool Apply(cObjBase& obj) const override;
    int listId;
    int count;
    int angleFlags;
    double speed;
    double spread;
    std::string imageKey;
    int colourRow;
    uint8_t killSelf;
};

// Adds a constant change to the velocity from its frame on. Never reports acting, so the owner
// does not rebuild the velocity from heading and speed and the additions build up.
class cObjExtra_Grav : public cObjExtra_Base {
public:
    cObjExtra_Grav(int frame, double dvx, double dvy) : cObjExtra_Base(frame), dvx(dvx), dvy(dvy) {}
    bool Apply(cObjBase& obj) const override;
    double dvx;
    double dvy;
};

// ---- what a carrier holds ----
// Held by bullets and laser heads: the object's copy of a list (shared modifiers).
class cObjExtraTask {
public:
    // Copies the registered list of listId; a negative id means none and leaves extras as is.
    void SetObjExtra(int listId);
    // Applies every modifier in list order, each one seeing the changes of those before it.
    // True when any of them acted; an empty list never acts.
    bool Run(cObjBase& obj) const;

    ObjExtraList extras;
};

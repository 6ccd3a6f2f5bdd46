// The base of every game object: position and motion, hit shape and life, image and animation
// state, drawing attributes, and the collision rule of the whole game.
#pragma once

#include <cstdint>
#include <memory>

#include "core/frame_counter.h"

class cImgData;

// While set, every object draw and ApplyDrawColor use g_ColorOverride instead of their own
// colour. The override's low byte is red, the next green, the third blue.
extern uint8_t g_ColorOverrideOn;
extern int g_ColorOverride;
// Debug switch of cObjBase::DrawHitArea; nothing in the game sets it.
extern uint8_t g_ShowHitAreas;
// Position of the most recently made player object; everything that aims at the player reads it
// here. Never null: until a player exists, and after the one they point at is gone, they point
// at a spare position holding the last place the player was seen.
extern double* g_pPlayerX;
extern double* g_pPlayerY;

// SetDrawColorScale with the override colour while it is on, else with the red, green and blue
// of colour (0xRRGGBB).
void ApplyDrawColor(const int* colour);
// Every object and the background base drawn in colour (the scripts' white flashes).
void SetDrawColorOverride(int colour);
void ClearDrawColorOverride();

// One step of an entry's animation strip: each frame is held for the entry's frame wait, then
// the next follows, back to the first after the last. Nothing without an entry or frames.
void StepAnimation(const cImgData* entry, int& frame, int& wait);

// Where the draw-layer table filed an object in its current round (see draw_layers.h); kept on
// the object so that releasing it can take it out of the table at once.
struct DrawLayerSlot {
    uint64_t round = 0;  // 0: never filed
    int layer = 0;
    int index = 0;
};

class cObjBase {
public:
    cObjBase() = default;
    // Releases self; also leaves the draw-layer table and stops being the player position that
    // g_pPlayerX/Y point at, so nothing can reach the object once it is gone.
    virtual ~cObjBase();
    cObjBase(const cObjBase&) = delete;
    cObjBase& operator=(const cObjBase&) = delete;

    // ---- virtual operations, in the game's slot order ----
    virtual bool Update();  // returns alive
    virtual void Draw();
    virtual void Stop();
    // HitTest, then on contact a non-zero damage to self costs this object 1 hit and that much
    // life, and a non-zero damage to other does the same to the other one. Returns the contact.
    virtual bool HitCheck(cObjBase& other, int damageToSelf, int damageToOther);
    // -1 when this object is not alive, else the squared distance to other.
    virtual double GetDistanceSq(const cObjBase& other);
    virtual bool IsHit();
    // Five spare slots that answer nothing, kept so that the operations stay in the game's slot
    // order. A boss tells its phase and stage frame through the enemy base's typed reader, not
    // through these.
    virtual void* Hook1() { return nullptr; }
    virtual void* Hook2() { return nullptr; }
    virtual void* Hook3() { return nullptr; }
    virtual void* Hook4() { return nullptr; }
    virtual void* Hook5() { return nullptr; }

    // ---- operations ----
    // Sets self, layer, position, heading, speed, alpha, blend mode, image, row, scale and the
    // velocity. With an image the object becomes collidable with the entry's hit sizes times
    // scale; life, age and minLife are left to the spawner.
    void Init(int layer, const std::shared_ptr<cObjBase>& selfPtr, double x, double y, double angle,
              double speed, int alpha, int blendMode, cImgData* image, int row, double scale);
    // vx, vy from a heading in degrees and a speed; angle and speed themselves stay.
    void SetVelocity(double angle, double speed);
    std::shared_ptr<cObjBase> GetShared() const { return self.lock(); }
    double GetAngleToPlayer() const;
    // Outside the play area by more than hitSizeX x margin.
    bool IsOutOfPlayArea(int margin) const;
    // Both collidable, both hitSizeX non-zero, both life above 0; two circles touch when the
    // distance is at most the sum of the radii; otherwise each is a box (a circle as a box of
    // half-height 0) and edges that only touch do not count. alive is not looked at.
    bool HitTest(const cObjBase& other) const;
    // What a contact costs: a non-zero damage to self costs this object 1 hit and that much life,
    // a non-zero damage to other the same to the other one.
    void PayContact(cObjBase& other, int damageToSelf, int damageToOther);
    // Turns the velocity towards the target by at most turn degrees (see obj_base.cpp). Does
    // nothing when the target is gone.
    void SteerTowards(const std::weak_ptr<cObjBase>& target, double turn);
    // While g_ShowHitAreas is set, the hit shape filled in colour (0xRRGGBB).
    void DrawHitArea(int colour);
    // One step of the entry's animation strip: each frame is held for the entry's frame wait,
    // then the next follows, back to the first after the last. Nothing without an image or
    // frames.
    void AdvanceAnimation();

    // ---- fields, in the game's order ----
    uint8_t alive = 1;
    std::weak_ptr<cObjBase> self;
    int layer = 0;
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double angle = 0.0;  // degrees, 0 right, 90 down
    double speed = 0.0;
    double angularSpeed = 0.0;
    double acceleration = 0.0;
    uint8_t collidable = 0;
    double hitSizeX = 0.0;  // radius, or half-width of a box
    double hitSizeY = 0.0;  // half-height of a box; 0 makes the shape a circle
    int hits = 0;
    int life = 1;
    cFrameCounter age;
    int minLife = 0;
    cImgData* image = nullptr;
    int alpha = 255;
    int colour = 0xFFFFFF;
    int blendMode = 1;  // BlendAlpha
    int row = 0;
    int frame = 0;
    int frameWait = 0;
    double scale = 1.0;

    // Kept by the draw-layer table; nothing else touches it.
    DrawLayerSlot drawSlot;
};

/*
 * Spawns the collectible peaches and runs each one frame by frame. AddMomo and AddKinMomo pass a
 * key, a point value and a minimum life to AddItem, which builds the object and queues it in the
 * manager's pending list. Each Update calls Move, which first lets FollowPlayer decide whether the
 * item homes in on the player. Move then applies gravity only to items that are not homing, moves
 * the item, pulses its scale and turns a hit into points. Homing, once on, stays on until the
 * player is absent or has no life left.
 */
#include "objects/item.h"

#include <cmath>
#include <memory>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "game/score_system.h"
#include "objects/player.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr double kGravity = 0.05;
constexpr double kHomingSpeed = 20.0;
constexpr int kHomingPeriod = 6;
constexpr double kScatterSpeed = 2.0;
// Above this line the player draws every item in.
constexpr double kCollectLineY = 150.0;
// Half-width of the box around the player. An item whose x and y are both strictly within 200
// pixels of the player's position starts homing.
constexpr double kPullReach = 200.0;

}  // namespace

cItem& cItem::GetInstance() {
    static cItem instance;
    return instance;
}

cItem::cItem() {
    live.reserve(5000);
}

void cItem::AddMomo(double x, double y, double angle, double speed) {
    AddItem("Momo", 1, 60, x, y, angle, speed);
}

void cItem::AddKinMomo(double x, double y, double angle, double speed) {
    AddItem("KinMomo", 10, 180, x, y, angle, speed);
}

void cItem::AddItem(const char* key, int value, int minLife, double x, double y, double angle,
                    double speed) {
    // The new item is queued in the singleton's pending list and not returned, so a caller keeps
    // no handle to it.
    cItem& manager = GetInstance();
    auto item = std::make_shared<cItemObj>();
    item->value = value;
    // The item passes itself to Init as its own reference, at alpha 200.
    item->Init(kLayer, item, x, y, angle, speed, 200, BlendAlpha, manager.FindImgData(key), 0, 1.0);
    item->age.Set(0);
    item->minLife = minLife;
    manager.pending.push_back(item);
}

bool cItemObj::Update() {
    Move();
    AdvanceAnimation();
    // Below the play area it may still home back until its minimum life is over.
    if (y > cScreenGeometry::GetInstance().GetPlayBottom() && age.Get() >= minLife) alive = 0;
    // Age goes up after the removal test, so the first Update sees age 0.
    age.Set(age.Get() + 1);
    return alive != 0;
}

void cItemObj::FollowPlayer() {
    const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
    // A ship in its miss sequence (or none at all) sends homing items away downward.
    if (player == nullptr || player->life <= 0) {
        if (homing) {
            homing = 0;
            // The scatter heading is 45 plus a random draw divided by 1000; a draw of 45000 gives
            // t = 90.0.
            const double t = (GetRandomInt(90000) + 45000) / 1000.0;
            SetVelocity(t, kScatterSpeed);
        }
        return;
    }
    const double px = *g_pPlayerX;
    const double py = *g_pPlayerY;
    // Any one of three cases switches homing on: the player is above the collect line, the item is
    // inside the player's box, or fever is on. Nothing here switches it off again.
    if (py < kCollectLineY ||
        (px - kPullReach < x && x < px + kPullReach && py - kPullReach < y &&
         y < py + kPullReach) ||
        cScoreSystem::GetInstance().feverOn) {
        homing = 1;
    }
    if (homing && age.IsEvery(0, 9999, kHomingPeriod)) {
        // Aims from the item at the player, converting the radians from KitAtan2 to degrees for
        // SetVelocity.
        SetVelocity(KitAtan2(py - y, px - x) * kRadToDeg, kHomingSpeed);
    }
}

void cItemObj::Move() {
    FollowPlayer();
    // A homing item ignores gravity, so it flies straight along its last aim.
    if (!homing) vy += kGravity;
    x += vx;
    y += vy;
    // The scale swings between 0.8 and 1.2 with a period of 36 frames, since age advances the
    // phase by 10 degrees a frame.
    scale = 1.0 + 0.2 * KitCos(10.0 * age.Get() * kDegToRad);
    // Any recorded hit collects the item: its value goes to the score system and it ends this
    // frame.
    if (hits != 0) {
        cScoreSystem::GetInstance().CollectItem(value);
        alive = 0;
    }
}

void cItemObj::Draw() {
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    if (image == nullptr) return;
    const int cell = image->CellIndex(row, 0, frame);
    // A cell the entry lacks is damaged image data: nothing is drawn for it.
    if (cell >= 0 && static_cast<size_t>(cell) < image->handles.size()) {
        DrawImageRotatedPivotXY(static_cast<int>(x), static_cast<int>(y), 16, 16, scale, 1.0, 0.0,
                                image->handles[static_cast<size_t>(cell)], 1, 0);
    }
    DrawHitArea(0xFF00FF);
}

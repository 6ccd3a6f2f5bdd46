/*
 * Builds every kind of laser head and piece and queues each in the laser manager's pending list.
 * Callers create the beam head (AddMother) and the trail heads (AddSingleMother, AddHomingMother,
 * AddReflect). Each head later calls AddSegment or AddTail with its own weak self reference to
 * spawn the pieces that move, fade and collide. AddPosTail places a standing piece directly. The
 * beam, straight and homing heads take their motion-modifier list through SetObjExtra.
 */
#include "objects/laser.h"

#include <cmath>

#include "core/game_math.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

// Speed given to beam heads and to every beam piece they spawn.
constexpr double kBeamSpeed = 40.0;
constexpr double kBeamLead = 7.5;  // pixels ahead of the head where a piece starts

}  // namespace

cLaser::cLaser() {
    live.reserve(kReserved);
}

cLaser& cLaser::GetInstance() {
    static cLaser instance;
    return instance;
}

std::shared_ptr<cLaserObj_Mother> cLaser::AddMother(int listId, int colourRow, int duration,
                                                    int delay, bool chargeEffect, bool playSound,
                                                    bool fireFlash, double x, double y,
                                                    double angle) {
    // GetImage throws std::out_of_range for a missing key, so no head is built then.
    cImgData* image = cLaserObj::GetImage(cLaserObj::kCoreKey);
    auto head = std::make_shared<cLaserObj_Mother>();
    head->delay = delay;
    head->chargeEffect = chargeEffect;
    head->playSound = playSound;
    head->fireFlash = fireFlash;
    // At 0.15 a frame from the starting scale of 1.5, the head goes 1.35, 1.2, about 1.05 and 0.9
    // after its duration. It ends on the fifth frame, the first on which its scale is no longer
    // above 1.
    head->shrinkStep = 1.5 / 10;
    head->Init(kLayer, head, x, y, angle, kBeamSpeed, 255, 1, image, colourRow, 1.5);
    head->age.Set(0);
    // For a beam head, minLife holds the firing duration that its Update compares against age.
    head->minLife = duration;
    // A negative listId leaves the head without any modifier list.
    head->SetObjExtra(listId);
    GetInstance().pending.push_back(head);
    return head;
}

void cLaser::AddSegment(bool fading, const std::weak_ptr<cObjBase>& head) {
    // A head that has already been destroyed spawns no piece.
    const std::shared_ptr<cObjBase> h = head.lock();
    if (!h) return;
    cImgData* image = cLaserObj::GetImage(cLaserObj::kPieceKey);
    auto piece = std::make_shared<cLaserObj_A>();
    piece->fading = fading;
    // Each piece is thicker than the head by a random extra of up to 750/1000.
    const double scale = h->scale + GetRandomInt(750) / 1000.0;
    // The spawn point wobbles around the beam line, the same way every 90 frames.
    const double wobble = 20.0 * KitCos(h->age.Get() * 44 * kDegToRad);
    // The wobble only moves the spawn point; the piece itself travels at the head's exact angle.
    const double t = (h->angle + wobble) * kDegToRad;
    piece->Init(kLayer, piece, h->x + kBeamLead * KitCos(t), h->y + kBeamLead * KitSin(t), h->angle,
                kBeamSpeed, h->alpha, 2, image, h->row, scale);
    GetInstance().pending.push_back(piece);
}

namespace {

// Shared builder of the straight and homing trail heads. Its minLife is both the homing window and
// the age before the head may be removed off screen.
std::shared_ptr<cLaserObj_SingleMother> MakeTrailHead(int listId, int colourRow, int tailLife,
                                                      int delay, bool homing, bool visibleHead,
                                                      bool playSound, int minLife, double x,
                                                      double y, double angle, double speed) {
    // An invisible head uses the Dummy entry, so only its trail shows.
    cImgData* image = cLaserObj::GetImage(visibleHead ? cLaserObj::kCoreKey : cLaserObj::kDummyKey);
    auto head = std::make_shared<cLaserObj_SingleMother>();
    head->homing = homing;
    head->delay = delay;
    head->tailLife = tailLife;
    head->playSound = playSound;
    // For example, speed 2.5 truncates to 2, which gives a piece every 5 frames, about 12.5 pixels
    // apart.
    head->emitInterval = cLaserObj::EmitIntervalFor(speed);
    head->Init(cLaser::kLayer, head, x, y, angle, speed, 255, 2, image, colourRow, 1.0);
    head->age.Set(0);
    head->minLife = minLife;
    head->SetObjExtra(listId);
    cLaser::GetInstance().pending.push_back(head);
    return head;
}

}  // namespace

std::shared_ptr<cLaserObj_SingleMother> cLaser::AddSingleMother(int listId, int colourRow,
                                                                int tailLife, int delay,
                                                                bool visibleHead, bool playSound,
                                                                double x, double y, double angle,
                                                                double speed) {
    // minLife is fixed at 30, so a straight head cannot be removed for leaving the play area
    // during its first 30 frames.
    return MakeTrailHead(listId, colourRow, tailLife, delay, false, visibleHead, playSound, 30, x,
                         y, angle, speed);
}

std::shared_ptr<cLaserObj_SingleMother> cLaser::AddHomingMother(int listId, int colourRow,
                                                                int tailLife, int homingFrames, int,
                                                                int, bool playSound, double x,
                                                                double y, double angle,
                                                                double speed) {
    // The head has no delay and is always visible. homingFrames becomes minLife, so steering stops
    // and off-screen removal becomes possible at the same age.
    return MakeTrailHead(listId, colourRow, tailLife, 0, true, true, playSound, homingFrames, x, y,
                         angle, speed);
}

void cLaser::AddTail(int lifeFrames, bool fading, const std::weak_ptr<cObjBase>& head) {
    const std::shared_ptr<cObjBase> h = head.lock();
    // A head that has already been destroyed leaves no piece.
    if (!h) return;
    cImgData* image = cLaserObj::GetImage(cLaserObj::kPieceKey);
    auto piece = std::make_shared<cLaserObj_Tail>();
    piece->lifeFrames = lifeFrames;
    piece->fading = fading;
    // The piece starts at the head's current position with speed 0, so it stands where the head
    // was, at scale 0.5.
    piece->Init(kLayer, piece, h->x, h->y, h->angle, 0.0, h->alpha, 2, image, h->row, 0.5);
    // A fading piece is non-colliding from birth instead of from its first StepFading.
    if (fading) piece->collidable = 0;
    GetInstance().pending.push_back(piece);
}

std::shared_ptr<cLaserObj_Reflect> cLaser::AddReflect(int, int, int tailLife, int, int, int, int,
                                                      int, int, double x, double y, double angle,
                                                      double speed) {
    cImgData* image = cLaserObj::GetImage(cLaserObj::kDummyKey);
    auto head = std::make_shared<cLaserObj_Reflect>();
    head->tailLife = tailLife;
    head->emitInterval = cLaserObj::EmitIntervalFor(speed);
    // Fixed bounds on the left, right and top. The bottom is open, so the head leaves through the
    // bottom and is removed once past minLife.
    head->boundLeft = 190;
    head->boundRight = 610;
    head->boundTop = 15;
    head->boundBottom = cLaserObj_Reflect::kNoBound;
    // The colour row is always 1 here; the first two ints are not read.
    head->Init(kLayer, head, x, y, angle, speed, 255, 2, image, 1, 1.0);
    head->age.Set(0);
    // The head cannot be removed for leaving the play area during its first 120 frames.
    head->minLife = 120;
    GetInstance().pending.push_back(head);
    return head;
}

void cLaser::AddPosTail(int life, int colourRow, double x, double y, double angle, double scale) {
    cImgData* image = cLaserObj::GetImage(cLaserObj::kPieceKey);
    auto piece = std::make_shared<cLaserObj_PosTail>();
    // With speed 0 the piece stands still; minLife below is its colliding life before it fades.
    piece->Init(kLayer, piece, x, y, angle, 0.0, 255, 2, image, colourRow, scale);
    piece->age.Set(0);
    piece->minLife = life;
    GetInstance().pending.push_back(piece);
}

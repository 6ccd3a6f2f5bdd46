#include "bosses/zako_obj_f.h"

#include <cmath>
#include <memory>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "enemies/zako.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kBulletMinLife = 30;
constexpr int kEndless = 99999;
constexpr int kFadeStep = 15;
constexpr int kAppearAge = 30;
constexpr int kRocketFireSound = 4;  // "data\SE\gun11_r.wav"
constexpr int kSmokeLayer = 8;
constexpr int kSmokeColour = 0x505050;
constexpr int kSmokeRow = 3;
// Eased darts start gently and end on the point.
constexpr int kDartStart = 8;
constexpr int kDartEnd = 2;
constexpr double kFlameUnit = 30.0;  // pixels of a dart per unit of flame stretch
constexpr int kFlameFrames = 9;
// Roaming stones stop darting here and leave.
constexpr int kRoamEnd = 17080;

struct FamiliarLook {
    const char* key;
    double heading;
    double speed;
    double scale;
    int life;
    int minLife;
    bool hidden;
};

// The stage frame behind the pointer the boss handed over; a familiar given none reads 0 (it
// never fades, and a roaming stone never leaves) rather than reading through nothing.
int ReadFrame(const int* stageFrame) {
    return stageFrame != nullptr ? *stageFrame : 0;
}

// What every constructor does: the object on layer 7 with the enemy table's picture (none when
// the table lacks the key: the familiar then has no body and no hit area), its life counted
// from its first update.
void InitFamiliar(cZakoObjBase& f, cVec2 pos, const FamiliarLook& look) {
    cImgData* entry = cZako::GetInstance().FindImgData(look.key);
    f.Init(cZako::kLayer, nullptr, pos.x, pos.y, look.heading, look.speed, 255, BlendAlpha, entry,
           0, look.scale);
    f.age.Set(0);
    f.minLife = look.minLife;
    f.life = look.life;
    f.lastLife = look.life;
    if (look.hidden) {
        f.alpha = 0;
        f.collidable = 0;
    }
}

// Past its fade frame a familiar fades and can no longer be hit; gone at alpha 0, without
// explosion or score.
void FadeAfter(cZakoObjBase& f, const int* stageFrame, int fadeFrame) {
    if (ReadFrame(stageFrame) <= fadeFrame) return;
    f.alpha -= kFadeStep;
    f.collidable = 0;
    if (f.alpha <= 0) f.alive = 0;
}

// A hidden turret: a ring closes in on it, and at age 30 it shows with a ripple.
void Appear(cZakoObjBase& f) {
    if (f.age.Is(0)) cEffect::AddRippleConverge(kAppearAge, f.GetShared(), 1.5);
    if (f.age.Is(kAppearAge)) {
        f.alpha = 255;
        f.collidable = 1;
        cEffect::AddRipple(-5, -1, f.x, f.y, 0.1);
    }
}

double AngleTo(const cObjBase& from, cVec2 to) {
    return KitAtan2(to.y - from.y, to.x - from.x) * kRadToDeg;
}

double DistanceTo(const cObjBase& from, cVec2 to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A short beam from a stone, riding on it.
void FireStoneBeam(cZakoObjBase& f, double heading) {
    cLaser::AddMother(kNoModifierList, 0, 20, 20, false, true, true, f.x, f.y, heading)
        ->SetOwner(f.GetShared());
}

const ImageHandle* CellAt(const cImgData* entry, int index) {
    if (entry == nullptr || index < 0 || static_cast<size_t>(index) >= entry->handles.size())
        return nullptr;
    return &entry->handles[static_cast<size_t>(index)];
}

// Where the flame sits: r pixels behind the body.
cVec2 FlameRoot(const cZakoObjBase& f, double r) {
    const double back = (f.drawAngle + 180.0) * kDegToRad;
    return {f.x + r * KitCos(back), f.y + r * KitSin(back)};
}

// The body over its flame, in its own colour and blend.
void DrawStone(cZakoObjBase& f) {
    ApplyDrawColor(&f.colour);
    SetBlendMode(f.blendMode, f.alpha);
    DrawEnemyCell(f.image->handles, f.image->CellIndex(f.row, 0, f.frame), f.x, f.y, f.scale,
                  f.drawAngle);
    f.DrawHitArea(0xFF0000);
}

}  // namespace

// ---- the flame ----

FinalVernier::FinalVernier() : entry(cEffect::GetInstance().FindImgData("Effect_Vernier")) {}

void FinalVernier::Step() {
    StepAnimation(entry, frame, wait);
}

// ---- 01 ----

cZakoObjFinal_01::cZakoObjFinal_01(cVec2 pos, double heading) {
    InitFamiliar(*this, pos, {"Zako_Pillar2", heading, 8.0, 1.0, 10, 60, false});
    explosionKind = 2;
    killScore = 100;
    drawAngle = heading;
}

// ---- 02 ----

cZakoObjFinal_02::cZakoObjFinal_02(const int* stageFrame, cVec2 pos) : stageFrame(stageFrame) {
    InitFamiliar(*this, pos, {"Zako_Pillar1", 0.0, 0.0, 1.0, 600, 60, true});
    explosionKind = 4;
    killScore = 1000;
}

void cZakoObjFinal_02::Pattern() {
    Appear(*this);
    if (age.IsEvery(kAppearAge, 9999, ByDifficulty(20, 10, 3))) {
        const int s = GetRandomInt(4000);
        const int a = GetRandomInt(360000);
        cBullet::GetInstance().Add(kNoModifierList, "Bullet_M4", row, kBulletMinLife, x, y,
                                   a / 1000.0, (s + 1000) / 1000.0);
    }
    FadeAfter(*this, stageFrame, 6250);
}

// ---- 03 ----

cZakoObjFinal_03::cZakoObjFinal_03(const int* stageFrame, cVec2 pos) : stageFrame(stageFrame) {
    InitFamiliar(*this, pos, {"Zako_Pillar2", 90.0, 3.0, 1.0, 600, 60, false});
    explosionKind = 2;
    killScore = 1000;
    drawAngle = 90.0;
    // Mines rest, then turn on the player and speed up.
    if (BeginObjExtra(4300)) {
        AddObjExtraSpeedAdd(30, 0.025);
        AddObjExtraAngle(30, kObjExtraAimAtPlayer);
    }
}

void cZakoObjFinal_03::Pattern() {
    if (age.IsEvery(kAppearAge, 150, ByDifficulty(40, 40, 20))) {
        cBullet::GetInstance().Add(4300, "Bullet_M", row, kBulletMinLife, x, y, 0.0, 0.0);
    }
    FadeAfter(*this, stageFrame, 7590);
}

// ---- 04 ----

cZakoObjFinal_04::cZakoObjFinal_04(const int* stageFrame, cVec2 pos, double heading,
                                   double workAngle)
    : stageFrame(stageFrame) {
    InitFamiliar(*this, pos, {"Zako_Pillar2", heading, 0.0, 1.0, kEndless, 90, false});
    layer = 15;
    drawAngle = 90.0;
    moveStart = pos;
    this->workAngle = workAngle;
    aim = workAngle >= 999.0 ? 1 : 0;
}

void cZakoObjFinal_04::Pattern() {
    const int a = age.Get();
    if (a >= 0 && a <= 59) {
        const double h = angle * kDegToRad;
        x = moveStart.x + 1.5 * spreadRadius * KitCos(h);
        y = moveStart.y + spreadRadius * KitSin(h);
        spreadRadius = 130.0 * (1.0 - KitPow(1.0 - a / 59.0, 4));
        if (aim) {
            workAngle = GetAngleToPlayer();
            drawAngle = workAngle;
        }
    }
    if (a == 0) {
        auto beam = cLaser::AddMother(kNoModifierList, row, 150, 60, true, true, true, x, y,
                                      workAngle + 180.0);
        // The beam rides on the rocket and points back along its flight; it holds the rocket,
        // so the heading it reads stays there as long as the beam.
        if (const std::shared_ptr<cObjBase> me = GetShared()) {
            beam->SetOwner(me);
            beam->angleRef = &workAngle;
            beam->angleOffset = 180.0;
        }
    }
    if (age.IsEvery(60, 150, ByDifficulty(3, 1, 1))) {
        const double back = workAngle + 180.0;
        const struct {
            double w, speed;
        } shots[] = {{ByDifficultyReal(20, 45, 60), 9.0},
                     {ByDifficultyReal(15, 30, 40), 6.0},
                     {ByDifficultyReal(15, 30, 40), 3.0}};
        for (const auto& s : shots) {
            const double d = GetRandomInt(static_cast<int>(2000 * s.w)) / 1000.0 - s.w;
            cBullet::GetInstance().Add(kNoModifierList, "Bullet_M4", row, kBulletMinLife, x, y,
                                       back + d, s.speed);
        }
    }
    if (a == 60) cSoundSystem::GetInstance().RequestSe(kRocketFireSound);
    if (a >= 60 && a <= 999) {
        speed += 1.0;
        angle = workAngle;
        SetVelocity(angle, speed);
    }
    FadeAfter(*this, stageFrame, 11980);
}

// ---- 05 ----

cZakoObjFinal_05::cZakoObjFinal_05(const int* stageFrame, cVec2 pos) : stageFrame(stageFrame) {
    InitFamiliar(*this, pos, {"Zako_Pillar1", 0.0, 0.0, 1.0, 600, 60, true});
    explosionKind = 4;
    killScore = 1000;
    // Burst bullets brake hard at once.
    if (BeginObjExtra(4050)) AddObjExtraSpeed(3, 2.0);
}

void cZakoObjFinal_05::Pattern() {
    Appear(*this);
    if (age.Is(kAppearAge)) {
        const double n = ByDifficulty(9, 18, 24);
        cBullet& bullets = cBullet::GetInstance();
        bullets.AddRing(4050, "Bullet_M3", row, kBulletMinLife, x, y, n, 0.0, 15.0);
        // The second ring sits between the bullets of the first.
        bullets.AddRing(4050, "Bullet_M3", row, kBulletMinLife, x, y, n,
                        ByDifficultyReal(20.0, 10.0, 7.5), 20.0);
    }
    FadeAfter(*this, stageFrame, 13030);
}

// ---- 06 ----

cZakoObjFinal_06::cZakoObjFinal_06(const int* stageFrame, cVec2 pos, double wallAngle)
    : stageFrame(stageFrame) {
    InitFamiliar(*this, pos, {"Zako_Dummy", 90.0, 10.0, 1.0, kEndless, 70, true});
    workAngle = wallAngle;
}

void cZakoObjFinal_06::Pattern() {
    if (age.Is(0)) {
        // The wall watches its carrier and ends with it.
        cLaser::GetInstance().AddObj(
            std::make_shared<cLaserObj_Wall>(10, row, GetShared(), workAngle, 1.5));
    }
    FadeAfter(*this, stageFrame, 15840);
}

// ---- 07_01 ----

cZakoObjFinal_07_01::cZakoObjFinal_07_01(cVec2 pos, double heading) {
    InitFamiliar(*this, pos, {"Zako_Pillar2", heading, 6.5, 0.5, kEndless, 60, false});
    collidable = 0;
    colour = 0xA0A0A0;
}

void cZakoObjFinal_07_01::Pattern() {
    angle += 1.8;
    SetVelocity(angle, speed);
    drawAngle = angle;
    cEffect::AddFlash(30, kSmokeRow, kSmokeColour, kSmokeLayer, x, y, angle, 0.0, 0.4);
    const int s = GetRandomInt(4000);
    const int a = GetRandomInt(360000);
    cEffect::AddFlash(20, kSmokeRow, kSmokeColour, kSmokeLayer, x, y, a / 1000.0,
                      (s + 1000) / 1000.0, 0.3);
    vernier.Step();
}

void cZakoObjFinal_07_01::Draw() {
    if (image == nullptr) return;
    SetBlendMode(BlendAdd, alpha);
    if (const ImageHandle* flame = CellAt(vernier.entry, vernier.frame)) {
        const cVec2 at = FlameRoot(*this, 24.0 * scale);
        DrawImageRotated(static_cast<int>(at.x), static_cast<int>(at.y), scale,
                         drawAngle * kDegToRad, *flame, 1, 0);
    }
    DrawStone(*this);
}

// ---- 07_02 ----

cZakoObjFinal_07_02::cZakoObjFinal_07_02(const int* stageFrame, cVec2 pos, double heading)
    : stageFrame(stageFrame) {
    InitFamiliar(*this, pos, {"Zako_Pillar2", heading, 0.0, 1.0, kEndless, 60, false});
    collidable = 0;
    mode = kRoaming;
}

cZakoObjFinal_07_02::cZakoObjFinal_07_02(bool aim, cVec2 strikeCentre, double angle)
    : mode(kStrike), strikeCentre(strikeCentre), aim(aim ? 1 : 0) {
    InitFamiliar(*this, strikeCentre.Polar(600.0, angle),
                 {"Zako_Pillar2", angle, 0.0, 1.0, kEndless, 60, false});
    collidable = 0;
    workAngle = angle;
}

void cZakoObjFinal_07_02::Pattern() {
    if (mode == kStrike) {
        PatternStrike();
    } else {
        PatternRoaming();
    }
    vernier.Step();
}

void cZakoObjFinal_07_02::Dart(int frames, cVec2 target) {
    MoveToEased(frames, target.x, target.y, kDartStart, kDartEnd);
    stretchStart = DistanceTo(*this, target) / kFlameUnit;
}

void cZakoObjFinal_07_02::PatternStrike() {
    const int a = age.Get();
    if (a == 0) {
        drawAngle = workAngle + 180.0;
        Dart(25, strikeCentre);
    }
    if (a >= 0 && a <= kFlameFrames) {
        flameStretch = stretchStart + (1.0 - stretchStart) * a / kFlameFrames;
    }
    if (a == 10) {
        if (aim) workAngle = GetAngleToPlayer();
        drawAngle = workAngle;
        FireStoneBeam(*this, workAngle);
    }
    if (a == 45) {
        // Leaves backwards, off the play area.
        const double back = (workAngle + 180.0) * kDegToRad;
        vx = 20.0 * KitCos(back);
        vy = 20.0 * KitSin(back);
    }
}

void cZakoObjFinal_07_02::PatternRoaming() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const double cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    // A point on the ellipse about the centre, 200 across and 280 down.
    const auto onRing = [cx, cy](double degrees) {
        const double r = degrees * kDegToRad;
        return cVec2(cx + 200.0 * KitCos(r), cy + 280.0 * KitSin(r));
    };
    const int a = age.Get();
    if (a == 0) {
        const cVec2 target = onRing(GetRandomInt(360000) / 1000.0);
        drawAngle = AngleTo(*this, target);
        MoveToEased(25, target.x, target.y, kDartStart, kDartEnd);
    }
    const int frame = ReadFrame(stageFrame);
    if (frame < kRoamEnd && a >= 30) {
        // Every 60 frames from 30: a dart, the flame shrinking back, then a beam at the player.
        const int t = a - (a - 30) % 60;
        const int step = a - t;
        if (t < kEndless) {
            if (step == 0) {
                workAngle += (GetRandomInt(180000) + 90000) / 1000.0;
                const cVec2 target = onRing(workAngle);
                drawAngle = AngleTo(*this, target);
                Stop();
                Dart(25, target);
            }
            if (step <= kFlameFrames) {
                flameStretch = stretchStart + (1.0 - stretchStart) * step / kFlameFrames;
            }
            if (step == 10) {
                drawAngle = GetAngleToPlayer();
                FireStoneBeam(*this, drawAngle);
            }
        }
    }
    if (frame == kRoamEnd) Dart(30, cVec2(x, y).Polar(800.0, drawAngle));
    if (frame >= kRoamEnd && frame <= kRoamEnd + kFlameFrames) {
        flameStretch = stretchStart + (1.0 - stretchStart) * (frame - kRoamEnd) / kFlameFrames;
    }
}

void cZakoObjFinal_07_02::Draw() {
    if (image == nullptr) return;
    SetBlendMode(BlendAdd, alpha);
    if (const ImageHandle* flame = CellAt(vernier.entry, vernier.frame)) {
        // Pivoted near its root, so the flame stretches away behind the stone.
        const cVec2 at = FlameRoot(*this, 4.0 * scale);
        DrawImageRotatedPivotXY(static_cast<int>(at.x), static_cast<int>(at.y), 52, 32,
                                flameStretch, 1.0, drawAngle * kDegToRad, *flame, 1, 0);
    }
    DrawStone(*this);
}

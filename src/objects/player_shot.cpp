#include "objects/player_shot.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "game/enemy_access.h"
#include "objects/player.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kShotLayer = 9;
constexpr int kSeLightning = 14;  // the spark ball bursts
constexpr int kHitAreaColour = 0x00FFFF;

constexpr const char* kVolleyKeys[] = {"PShot1", "PShot2", "PShot3"};

// The fish of one KAIHOU spell leave in this order.
constexpr double kKaihouHeadings[] = {50, 130, 30, 150, 10, 170, -10, -170, -30, -150, -50, -130};
constexpr int kKaihouFishLife = 15;  // what one fish is reckoned to take off its target
constexpr int kKaihouHomingFrames = 75;

// Contact takes nothing from the spell objects: their life is topped up every frame.
constexpr int kPiercingLife = 99;

// The first cell of the entry, or none for an entry without cells.
ImageHandle FirstHandle(const cObjBase& obj) {
    if (!obj.image || obj.image->handles.empty()) return -1;
    return obj.image->handles.front();
}

// A fading volley shot draws one of the entry's damage-flash cells; an entry with fewer cells
// than the index asks for gives its last one, and an entry with none gives nothing.
ImageHandle DamageHandle(const cImgData* image, int index) {
    if (!image || image->damageHandles.empty()) return -1;
    const size_t last = image->damageHandles.size() - 1;
    return image->damageHandles[std::min(static_cast<size_t>(std::max(index, 0)), last)];
}

double RandomSparkle() {
    return (GetRandomInt(500) + 750) / 1000.0;
}

// A spell's shot: AddShot, then the kind's update and draw.
std::shared_ptr<cPShotObj> AddSpellShot(std::string_view imageKey, int blendMode, double x,
                                        double y, double angle, double speed, double scale,
                                        cPShotObj::StepFn update, cPShotObj::StepFn draw) {
    std::shared_ptr<cPShotObj> shot;
    cPShot::AddShot(shot, imageKey, blendMode, x, y, angle, speed, scale);
    shot->updateFn = update;
    shot->drawFn = draw;
    return shot;
}

}  // namespace

// ---- the manager and its creators ----

cPShot::cPShot() {
    live.reserve(1000);
}

cPShot& cPShot::GetInstance() {
    static cPShot instance;
    return instance;
}

// The spells aim from the current player; without one (a demonstration on the select screen
// casts with no game running) they aim from where they are cast instead.
void cPShot::ListEnemiesAroundPlayer(double x, double y, double& fromX, double& fromY) {
    m_DistanceList.clear();
    cMasterBase& enemies = GetEnemyManager();
    if (const auto player = cPlayer::GetPlayerObj()) {
        fromX = player->x;
        fromY = player->y;
        enemies.FindByDistance(*player, m_DistanceList);
    } else {
        cObjBase origin;
        origin.x = fromX = x;
        origin.y = fromY = y;
        enemies.FindByDistance(origin, m_DistanceList);
    }
}

void cPShot::ClearDistanceList() {
    m_DistanceList.clear();
}

// A key missing from the table gives a shot without a picture: it flies its course but draws
// nothing and never collides.
void cPShot::AddShot(std::shared_ptr<cPShotObj>& out, std::string_view imageKey, int blendMode,
                     double x, double y, double angle, double speed, double scale) {
    cPShot& mgr = GetInstance();
    out = std::make_shared<cPShotObj>();
    out->Init(kShotLayer, out, x, y, angle, speed, 255, blendMode, mgr.FindImgData(imageKey), 0,
              scale);
    out->updateFn = &cPShotObj::UpdateVolleyShot;
    out->drawFn = &cPShotObj::DrawVolleyShot;
    out->shotDamage = 1;
    mgr.pending.push_back(out);
}

// Kinds other than the three shot types fire nothing, as the player fires nothing for them.
void cPShot::AddVolleyShot(int kind, double x, double y, double angle, double speed, double scale) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kVolleyKeys))) return;
    std::shared_ptr<cPShotObj> shot;
    AddShot(shot, kVolleyKeys[kind], BlendAlpha, x, y, angle, speed, scale);
    shot->alpha = 100;
    shot->shotDamage = 2;
}

void cPShot::AddSparkBall(double x, double y, double angle) {
    const auto shot = AddSpellShot("PShot_SparkBall", BlendAlpha, x, y, angle, 15.0, 1.0,
                                   &cPShotObj::UpdateSparkBall, &cPShotObj::DrawSparkBall);
    shot->shotDamage = 30;
}

// Made at scale 0, so its hit sizes start at 0 and grow with it.
void cPShot::AddSpark(double x, double y) {
    const auto shot = AddSpellShot("PShot_SparkBall", BlendAlpha, x, y, 0.0, 0.0, 0.0,
                                   &cPShotObj::UpdateSpark, &cPShotObj::DrawSparkBall);
    shot->alpha = 150;
    shot->shotDamage = 1;
}

void cPShot::AddThunder(double x, double y) {
    double fromX = x;
    double fromY = y;
    cPShot& mgr = GetInstance();
    mgr.ListEnemiesAroundPlayer(x, y, fromX, fromY);
    const auto& enemies = mgr.m_DistanceList;
    double heading = -90.0;
    if (!enemies.empty()) {
        const cObjBase& nearest = *enemies.begin()->second;
        heading = KitAtan2(nearest.y - fromY, nearest.x - fromX) * kRadToDeg;
    }
    const auto shot = AddSpellShot("PShot_Thunder", BlendAlpha, x, y, heading, 10.0, 1.0,
                                   &cPShotObj::UpdateThunder, &cPShotObj::DrawThunder);
    shot->shotDamage = 50;
    shot->beamMode = 1;
}

void cPShot::AddKaihou(const std::weak_ptr<cObjBase>& target, double x, double y, double angle) {
    const auto shot = AddSpellShot("PShot_Kaihou", BlendAdd, x, y, angle, 20.0, 1.0,
                                   &cPShotObj::UpdateKaihou, &cPShotObj::DrawKaihou);
    shot->age.Set(0);
    shot->minLife = kKaihouHomingFrames;
    if (!target.expired()) shot->target = target;
    shot->shotDamage = 1;
}

// The fish are shared out by life: each is reckoned to take 15 off its enemy, and once the
// nearest enemy's share has run down each further fish goes to the next one by distance,
// wrapping back to the nearest after the farthest. The share is not refilled.
void cPShot::AddKaihouBurst(double x, double y) {
    double fromX = x;
    double fromY = y;
    cPShot& mgr = GetInstance();
    mgr.ListEnemiesAroundPlayer(x, y, fromX, fromY);
    const auto& enemies = mgr.m_DistanceList;
    if (enemies.empty()) {
        for (double heading : kKaihouHeadings) AddKaihou({}, x, y, heading);
        return;
    }
    auto cursor = enemies.begin();
    int budget = cursor->second->life;
    for (double heading : kKaihouHeadings) {
        AddKaihou(cursor->second, x, y, heading);
        budget -= kKaihouFishLife;
        if (budget <= kKaihouFishLife) {
            if (++cursor == enemies.end()) cursor = enemies.begin();
        }
    }
}

// A trail never collides (hit size 0) and draws itself additively whatever it was made with.
void cPShot::AddKaihouTrail(double x, double y, double angle) {
    const auto shot = AddSpellShot("PShot_Kaihou", BlendAdd, x, y, angle, 0.0, 0.75,
                                   &cPShotObj::UpdateKaihouTrail, &cPShotObj::DrawKaihouTrail);
    shot->colour = 0xC8C8C8;
    shot->hitSizeX = 0.0;
    shot->age.Set(0);
    shot->minLife = 0;
}

// ---- the shot ----

cPShotObj::~cPShotObj() {
    target.reset();
}

bool cPShotObj::Update() {
    HitEnemies();
    (this->*updateFn)();
    if (hits != 0) {
        hits = 0;
        fading = 1;
    }
    AdvanceAnimation();
    if (fading) {
        if (alpha <= 0) {
            alive = 0;
            age.Set(age.Get() + 1);
            return false;
        }
        alpha -= 15;
        scale += 0.05;
    }
    age.Set(age.Get() + 1);
    return alive != 0;
}

void cPShotObj::Draw() {
    (this->*drawFn)();
}

// The beam's rectangle: it starts at the shot and runs hitSizeX along the heading, hitSizeY to
// either side, widened by the other object's radius.
bool cPShotObj::HitCheck(cObjBase& other, int damageToSelf, int damageToOther) {
    if (!collidable || !other.collidable) return false;
    if (hitSizeX == 0.0 || other.hitSizeX == 0.0) return false;
    if (life <= 0 || other.life <= 0) return false;
    const double dx = other.x - x;
    const double dy = other.y - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double r = (KitAtan2(dy, dx) * kRadToDeg - angle) * kDegToRad;
    const double px = x + d * KitCos(r);
    const double py = y + d * KitSin(r);
    const double halfWidth = hitSizeY + other.hitSizeX;
    if (px < x || px > x + hitSizeX || py < y - halfWidth || py > y + halfWidth) return false;
    PayContact(other, damageToSelf, damageToOther);
    return true;
}

void cPShotObj::HitEnemies() {
    cMasterBase& enemies = GetEnemyManager();
    if (beamMode == 0) {
        enemies.HitAll(*this, shotDamage, 1);
    } else {
        enemies.HitAllReverse(*this, 0, shotDamage);
    }
}

// ---- volley shot ----

void cPShotObj::UpdateVolleyShot() {
    x += vx;
    y += vy;
    if (hits != 0) {
        blendMode = BlendAdd;
        hitImageIndex = GetRandomInt(3);
        vx /= 5.0;
        vy /= 5.0;
    }
    if (IsOutOfPlayArea(1)) alive = 0;
}

void cPShotObj::DrawVolleyShot() {
    if (!fading) {
        cObjBase::Draw();
    } else {
        ApplyDrawColor(&colour);
        SetBlendMode(blendMode, alpha);
        const ImageHandle cell = DamageHandle(image, hitImageIndex);
        if (cell != -1) {
            DrawImageRotated(static_cast<int>(x), static_cast<int>(y), scale, angle * kDegToRad,
                             cell, 1, 0);
        }
    }
    DrawHitArea(kHitAreaColour);
}

// ---- BOMB: spark ball and spark ----

void cPShotObj::UpdateSparkBall() {
    x += vx;
    y += vy;
    sparkle = RandomSparkle();
    if (hits != 0 || y < cScreenGeometry::GetInstance().GetPlayTop()) {
        cPShot::AddSpark(x, y);
        alive = 0;
        cSoundSystem::GetInstance().RequestSe(kSeLightning);
    }
    if (IsOutOfPlayArea(3)) alive = 0;
}

// Grows to scale 5 dealing 1 a frame to every enemy it touches, then fades out.
void cPShotObj::UpdateSpark() {
    scale += 0.3;
    if (image) {
        hitSizeX = image->hitSizeX * scale;
        hitSizeY = image->hitSizeY * scale;
    }
    hits = 0;
    life = kPiercingLife;
    sparkle = RandomSparkle();
    if (scale >= 5.0) {
        alpha -= 5;
        if (alpha <= 0) alive = 0;
    }
}

void cPShotObj::DrawSparkBall() {
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    const ImageHandle cell = FirstHandle(*this);
    if (cell != -1) {
        DrawImageRotated(static_cast<int>(x), static_cast<int>(y), sparkle * scale, 0.0, cell, 1,
                         0);
    }
    DrawHitArea(kHitAreaColour);
}

// ---- THUNDER: the beam ----

// Hits only in its first update, with the length it was made with; then it flickers out.
void cPShotObj::UpdateThunder() {
    alpha -= 10;
    hits = 0;
    sparkle = (GetRandomInt(2000) - 1000) / 1000.0;
    if (age.Get() == 0) hitSizeX = 0.0;
    if (alpha <= 0) alive = 0;
}

// The picture starts at the shot and flickers in height (mirrored when sparkle is negative).
void cPShotObj::DrawThunder() {
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    const ImageHandle cell = FirstHandle(*this);
    if (cell == -1) return;
    DrawImageRotatedPivotXY(static_cast<int>(x), static_cast<int>(y), 0, 64, 1.0, sparkle,
                            angle * kDegToRad, cell, 1, 0);
}

// ---- KAIHOU: fish and trails ----

void cPShotObj::UpdateKaihou() {
    if (age.Get() < minLife) {
        if (!target.expired()) {
            SteerTowards(target, std::min(age.Get(), 15));
        } else if (auto nearest = GetEnemyManager().FindNearest(*this); !nearest.expired()) {
            target = nearest;
        }
    }
    hits = 0;
    life = kPiercingLife;
    x += vx;
    y += vy;
    cPShot::AddKaihouTrail(x, y, angle);
    if (age.Get() >= minLife && IsOutOfPlayArea(3)) alive = 0;
}

void cPShotObj::DrawKaihou() {
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    const ImageHandle cell = FirstHandle(*this);
    if (cell == -1) return;
    DrawImageRotatedPivotXY(static_cast<int>(x), static_cast<int>(y), 64, 16, scale, scale,
                            angle * kDegToRad, cell, 1, 0);
}

void cPShotObj::UpdateKaihouTrail() {
    scale -= 0.1;
    alpha -= 40;
    if (IsOutOfPlayArea(3) || scale <= 0.2) alive = 0;
}

void cPShotObj::DrawKaihouTrail() {
    ApplyDrawColor(&colour);
    SetBlendMode(BlendAdd, alpha);
    const ImageHandle cell = FirstHandle(*this);
    if (cell == -1) return;
    DrawImageRotatedPivotXY(static_cast<int>(x), static_cast<int>(y), 64, 16, 1.5 * scale, scale,
                            angle * kDegToRad, cell, 1, 0);
}

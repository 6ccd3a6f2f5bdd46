// The first boss's last spell and death. In spell 2 the boss flies out of sight and crosses the
// play area again and again while the forest road turns and slides with it, so that the whole
// scene seems to turn round the player: dashes through the centre, dashes up and down and then
// left and right that follow the player, and a finale along a slowly turning diameter. Then the
// death: explosions and flashes on the way to the centre, the ring of ripples, the boss-end event.
// The spell itself is closed by the section script after the boss is gone.
#include <cmath>

#include "background/bg_forest.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_obj_01.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "game/event_factories.h"
#include "game/game_event.h"
#include "game/player_access.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "platform/kit_math.h"

namespace {

constexpr int kBulletMinLife = 30;
constexpr int kSpell2Start = 8080;
constexpr int kPhase7End = 11420;
constexpr int kPhase8End = 11640;
constexpr int kDashSound = 4;
constexpr int kExplosionLayer = 8;
constexpr double kCentreX = 400.0;
constexpr double kCentreY = 300.0;

// The shorter way round: a turn of d degrees within -180..180.
double Wrap(double d) {
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

double Cos(double degrees) {
    return KitCos(degrees * kDegToRad);
}

double Sin(double degrees) {
    return KitSin(degrees * kDegToRad);
}

// A set of dashes that follow the player: a warning laser at each shot frame, the road's point
// sliding for 15 frames, then a dash of 1000 pixels along the heading 30 frames later with
// trailing lasers and homing lasers.
struct FollowingSet {
    int firstShot;
    int count;
    bool slideAlongX;     // the road slides sideways (else up and down)
    int laserTimes[3];    // E/N/L
    int offsetBounds[3];  // of the three drawn offsets, o1 to o3
    int homingStep[3];
    int homingCount[3];
};
constexpr int kDashDelay = 30;
constexpr int kDashPeriod = 85;
constexpr FollowingSet kUpAndDown = {9550,       8,         true, {1, 1, 2}, {40000, 20000, 5000},
                                     {10, 5, 2}, {3, 6, 15}};
constexpr FollowingSet kSideways = {10240,     6,          false, {1, 1, 3}, {60000, 20000, 10000},
                                    {7, 3, 2}, {4, 10, 15}};
constexpr int kCentreOffsetBounds[3] = {60000, 20000, 10000};

int ByLevel(const int (&values)[3]) {
    return ByDifficulty(values[0], values[1], values[2]);
}

}  // namespace

// ---- phase 7: spell 2 ----

void cBossObj_01::Phase7() {
    const int f = Frame();
    cScoreSystem::GetInstance().CountBossTime(2);
    if (f == kSpell2Start) {
        BeginBossSpell(MakeEventBoss1Spell(stageFrame, 2), 2);
        angle = 90.0;
        if (background != nullptr) {
            storedX = background->x;
            storedY = background->y;
        }
    }
    if (f == 8135) GlideBoss(*this, 30, 400, -200);
    DashThroughCentre(f);
    TurnToSet2(f);
    DashFollowing(f, true);
    TurnToSet3(f);
    DashFollowing(f, false);
    DashFinale(f);
}

void cBossObj_01::SetRoadRotation(double degrees) {
    if (background != nullptr) background->drawRotation = degrees;
}

// The road keeps its own draw point; the stored point is where the boss last put it.
void cBossObj_01::StoreRoadPoint() {
    if (background == nullptr) return;
    storedX = background->drawPos.x;
    storedY = background->drawPos.y;
}

void cBossObj_01::SlideRoad() {
    storedX += pointStepX;
    storedY += pointStepY;
    if (background != nullptr) background->SetDrawPos({storedX, storedY});
}

void cBossObj_01::DashAlongHeading(double distance) {
    MoveToEased(45, x + distance * Cos(angle), y + distance * Sin(angle), 6, 4);
    SetStarsOn(true);
}

// Set 1: fifteen times a warning laser at the centre while the heading (and the road with it)
// turns towards it, then a dash through the centre to 550 pixels beyond, then a teleport out of
// sight above or below.
void cBossObj_01::DashThroughCentre(int f) {
    if (IsSeries(f, 15, 8165, kDashPeriod)) {
        const double a = KitAtan2(kCentreY - y, kCentreX - x) * kRadToDeg;
        cLaser::AddMother(kNoModifierList, GetRandomInt(6), 30, 30, true, true, true, x, y, a);
        turnStep = Wrap(a - angle) / 15.0;
    }
    if (IsBurst(f, 15, 8165, kDashPeriod, 15, 1)) {
        angle += turnStep;
        SetRoadRotation(angle - 90.0);
    }
    if (IsSeries(f, 15, 8195, kDashPeriod)) {
        MoveToEased(45, kCentreX + 550.0 * Cos(angle), kCentreY + 550.0 * Sin(angle), 6, 4);
        SetStarsOn(true);
        if (background != nullptr) background->ScrollDown(20.0);
    }
    if (IsBurst(f, 15, 8195, kDashPeriod, 80, 1)) {
        FireTrailLasers(ByDifficulty(1, 1, 3), kCentreOffsetBounds);
        FireTrailStars();
    }
    if (IsSeries(f, 7, 8245, 170)) {
        const double a = (GetRandomInt(90000) + 45000) / 1000.0;  // below the play area
        x = kCentreX + 550.0 * Cos(a);
        y = kCentreY + 550.0 * Sin(a);
    }
    if (IsSeries(f, 7, 8330, 170)) {
        const double a = (GetRandomInt(90000) - 135000) / 1000.0;  // above it
        x = kCentreX + 550.0 * Cos(a);
        y = kCentreY + 550.0 * Sin(a);
    }
    if (IsSeries(f, 15, 8245, kDashPeriod)) SetStarsOn(false);
}

void cBossObj_01::TurnToSet2(int f) {
    if (f == 9505) {
        GlideBoss(*this, 30, 400, 500);
        turnStep = Wrap(90.0 - angle) / 30.0;
        angle = -90.0;
    }
    if (IsWithin(f, 9505, 9535) && background != nullptr) background->drawRotation += turnStep;
    if (f == 9535) {
        SetRoadRotation(0.0);
        StoreRoadPoint();
    }
}

void cBossObj_01::TurnToSet3(int f) {
    if (f == 10225) {
        x = -50.0;
        y = 300.0;
        turnStep = Wrap(0.0 - angle) / 15.0;
        angle = 0.0;
    }
    if (IsWithin(f, 10225, 10240) && background != nullptr) background->drawRotation += turnStep;
    if (f == 10240) {
        SetRoadRotation(-90.0);
        StoreRoadPoint();
    }
}

// Sets 2 (up and down) and 3 (left and right): the landscape slides under the boss to bring the
// player into its line, then it dashes 1000 pixels along its heading.
void cBossObj_01::DashFollowing(int f, bool vertical) {
    const FollowingSet& set = vertical ? kUpAndDown : kSideways;
    const int firstDash = set.firstShot + kDashDelay;
    if (IsSeries(f, set.count, set.firstShot, kDashPeriod)) {
        cLaser::AddMother(kNoModifierList, GetRandomInt(6), 30, 30, true, true, true, x, y, angle);
        pointStepX = set.slideAlongX ? (x - storedX) / 15.0 : 0.0;
        pointStepY = set.slideAlongX ? 0.0 : (y - storedY) / 15.0;
    }
    if (IsBurst(f, set.count, set.firstShot, kDashPeriod, 15, 1)) SlideRoad();
    if (IsSeries(f, set.count, firstDash, kDashPeriod)) DashAlongHeading(1000.0);
    if (IsBurst(f, set.count, firstDash, kDashPeriod, 50, 1))
        FireTrailLasers(ByLevel(set.laserTimes), set.offsetBounds);
    for (int c = 0; c < set.count; ++c) {
        if (IsSeries(f, ByLevel(set.homingCount), firstDash + kDashPeriod * c,
                     ByLevel(set.homingStep)))
            FireHomingLasers();
    }
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    if (vertical) {
        if (IsSeries(f, 4, 9630, 170)) TeleportTo(*g_pPlayerX, g.GetPlayTop() - 200.0, 90.0);
        if (IsSeries(f, 3, 9715, 170)) TeleportTo(*g_pPlayerX, g.GetPlayBottom() + 200.0, -90.0);
        if (IsSeries(f, 8, 9630, kDashPeriod)) SetStarsOn(false);
    } else {
        if (IsSeries(f, 2, 10320, 170)) TeleportTo(850.0, *g_pPlayerY, 180.0);
        if (IsSeries(f, 2, 10405, 170)) TeleportTo(-50.0, *g_pPlayerY, 0.0);
        if (f == 10660) TeleportTo(850.0, 300.0, 180.0);
        if (IsSeries(f, 5, 10320, kDashPeriod)) SetStarsOn(false);
    }
}

void cBossObj_01::TeleportTo(double toX, double toY, double heading) {
    x = toX;
    y = toY;
    angle = heading;
}

// The finale: the boss dashes back and forth through the centre along a diameter that turns 20
// degrees between dashes, trailing a laser, while the road turns with it.
void cBossObj_01::DashFinale(int f) {
    if (f == 10770) {
        SetStarsOn(true);
        if (background != nullptr) background->SetDrawPos({kCentreX, kCentreY});
        param = 0.0;
        angle = 0.0;
    }
    if (IsWithin(f, 10770, 11400)) {
        angle += 1.0;
        SetRoadRotation(angle - 90.0);
    }
    if (IsEvery(f, 10770, kPhase7End, 20)) {
        x = kCentreX + 450.0 * Cos(angle + param);
        y = kCentreY + 450.0 * Sin(angle + param);
        MoveToEased(20, kCentreX + 450.0 * Cos(angle - 180.0 + param),
                    kCentreY + 450.0 * Sin(angle - 180.0 + param), 6, 4);
        param -= 180.0;
        workAngle = angle + 180.0 + param;
        cSoundSystem::GetInstance().RequestSe(kDashSound);
    }
    if (IsWithin(f, 10770, kPhase7End)) {
        cLaser::AddMother(kNoModifierList, GetRandomInt(6), 2, 0, false, false, false, x, y,
                          workAngle);
    }
    if (IsEvery(f, 10770, kPhase7End, ByDifficulty(3, 2, 1))) {
        const int times = ByDifficulty(1, 2, 3);
        for (int i = 0; i < times; ++i) {
            const double sA = (GetRandomInt(2000) + 3000) / 1000.0;
            const double sB = (GetRandomInt(2000) + 2000) / 1000.0;
            const double speed = ByDifficultyReal(2.0, sB, sA);
            const double a = GetRandomInt(360000) / 1000.0;
            cBullet::GetInstance().Add(kNoModifierList, "Bullet_StarS", GetRandomInt(6),
                                       kBulletMinLife, x, y, a, speed);
        }
    }
    if (f == kPhase7End) {
        cBullet::GetInstance().StartErase();
        SetStarsOn(false);
        EndBossPhase(*this, phase);
    }
}

// Short lasers trailing backwards; all three offsets are drawn, the level picks one.
void cBossObj_01::FireTrailLasers(int times, const int (&bounds)[3]) {
    for (int i = 0; i < times; ++i) {
        const double o1 = (GetRandomInt(bounds[0]) - bounds[0] / 2) / 1000.0;
        const double o2 = (GetRandomInt(bounds[1]) - bounds[1] / 2) / 1000.0;
        const double o3 = (GetRandomInt(bounds[2]) - bounds[2] / 2) / 1000.0;
        const double offset = ByDifficultyReal(o3, o2, o1);
        cLaser::AddMother(kNoModifierList, GetRandomInt(6), 6, 0, false, false, false, x, y,
                          angle + 180.0 + offset);
    }
}

// Small stars all round, and on Lunatic a large one with each; all three speeds are drawn.
void cBossObj_01::FireTrailStars() {
    cBullet& bullets = cBullet::GetInstance();
    const int times = ByDifficulty(1, 2, 3);
    for (int i = 0; i < times; ++i) {
        const double s1 = (GetRandomInt(3000) + 3000) / 1000.0;
        const double s2 = (GetRandomInt(2000) + 3000) / 1000.0;
        const double s3 = (GetRandomInt(1500) + 1500) / 1000.0;
        const double speed = ByDifficultyReal(s3, s2, s1);
        const double a = GetRandomInt(360000) / 1000.0;
        bullets.Add(kNoModifierList, "Bullet_StarS", GetRandomInt(6), kBulletMinLife, x, y, a,
                    speed);
        if (g_Difficulty == 2) {
            const double largeSpeed = (GetRandomInt(2000) + 3000) / 1000.0;
            const double largeAngle = GetRandomInt(360000) / 1000.0;
            bullets.Add(kNoModifierList, "Bullet_StarL", GetRandomInt(6), kBulletMinLife, x, y,
                        largeAngle, largeSpeed);
        }
    }
}

// Both speeds are drawn; Easy's is fixed.
void cBossObj_01::FireHomingLasers() {
    const double s1 = (GetRandomInt(6500) + 3500) / 1000.0;
    const double s2 = (GetRandomInt(3000) + 4000) / 1000.0;
    const double speed = ByDifficultyReal(4.0, s2, s1);
    const double a = GetRandomInt(360000) / 1000.0;
    cLaser::AddHomingMother(kNoModifierList, GetRandomInt(6), ByDifficulty(10, 5, 2), 60, 0, 0,
                            true, x, y, a, speed);
}

// ---- phase 8: death ----

void cBossObj_01::Phase8() {
    const int f = Frame();
    if (f == 11430) {
        cBullet::GetInstance().StopErase();
        MoveTo(200, kCentreX, kCentreY);
        cEffect::AddExplosion(5, true, kExplosionLayer, x, y);
        LockPlayerInput();
        cScoreSystem::GetInstance().EndFever();
    }
    Explode(f);
    if (f == 11635) AddDeathRing(x, y);
    if (f == kPhase8End) {
        cGameEvent::GetInstance().Add(MakeEventBossEnd(1));
        alive = 0;
        EndBossPhase(*this, phase);
    }
}

// Small explosions all about, white flashes every frame, and large ones at the last.
void cBossObj_01::Explode(int f) {
    if (IsEvery(f, 11430, 11630, 20)) {
        const double dy = (GetRandomInt(100000) - 50000) / 1000.0;
        const double dx = (GetRandomInt(100000) - 50000) / 1000.0;
        cEffect::AddExplosion(4, false, kExplosionLayer, x + dx, y + dy);
    }
    if (IsWithin(f, 11430, 11630)) {
        const double flashScale = (GetRandomInt(1000) + 500) / 1000.0;
        const double flashSpeed = (GetRandomInt(9000) + 1000) / 1000.0;
        const double flashAngle = GetRandomInt(360000) / 1000.0;
        const int row = GetRandomInt(6);
        cEffect::AddFlash(30, row, 0xFFFFFF, kExplosionLayer, x, y, flashAngle, flashSpeed,
                          flashScale);
    }
    if (IsEvery(f, 11570, 11630, 10)) {
        const double dy = (GetRandomInt(200000) - 100000) / 1000.0;
        const double dx = (GetRandomInt(200000) - 100000) / 1000.0;
        cEffect::AddExplosion(5, true, kExplosionLayer, x + dx, y + dy);
    }
}

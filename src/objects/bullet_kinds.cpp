/*
 * Defines special enemy bullets built on cBulletObj: a Nuclear bullet that grows or shrinks, an
 * Ardor emitter, and Zol figure bullets. The Ardor scatters resting bullets around itself every
 * update and, on difficulties 1 and 2, also fires two side laser trails. Those bullets and lasers
 * name fixed modifier list ids, and the Ardor's constructor fills those lists. A Zol parent spawns
 * its children on its first update, and each child holds a shared pointer to the parent and
 * follows its position. Every Update ends by calling cBulletObj::Update.
 */
#include "objects/bullet_kinds.h"

#include <cmath>
#include <utility>

#include "core/game_math.h"
#include "core/img_library.h"
#include "objects/bullet.h"
#include "objects/laser.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kSpecialLayer = 12;  // Nuclear, Ardor and figure bullets
constexpr int kChildLayer = 14;    // figure children, above the plain bullets
constexpr int kSpecialMinLife = 90;

// The emitter's lists: its resting bullets start moving at age 60; its trails curl both ways.
constexpr int kArdorBulletList = 10000;
constexpr int kArdorTrailLeftList = 10001;
constexpr int kArdorTrailRightList = 10002;
constexpr double kArdorSpeed = 30.0;
constexpr double kArdorTrailSpeed = 15.0;
constexpr int kArdorLastAge = 99999;

// Figure 1 maps to colour row 5, 2 to row 2, 3 to row 4, and anything else to 0; children reuse
// their parent's row.
int FigureRow(int figure) {
    switch (figure) {
        case 1:
            return 5;
        case 2:
            return 2;
        case 3:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

bool cBulletNuclear::Update() {
    // For example, with an image hit size of 8, a scale of 1.5 makes an effective hit size of 12;
    // negative growth shrinks the bullet until it dies at zero or below.
    scale += growth;
    hitSizeX = image->hitSizeX * scale;
    hitSizeY = image->hitSizeY * scale;
    if (scale <= 0.0) alive = 0;
    // A contact takes its life but never ends it or counts as erased.
    hits = 0;
    return cBulletObj::Update();
}

cBulletArdor::cBulletArdor(double x, double y, double angle) {
    Init(kSpecialLayer, nullptr, x, y, angle, kArdorSpeed, 255, 1, nullptr, 0, 1.0);
    age.Set(0);
    minLife = kSpecialMinLife;
    if (BeginObjExtra(kArdorBulletList)) AddObjExtraSpeedAdd(60, 0.05);
    if (BeginObjExtra(kArdorTrailLeftList)) AddObjExtraAngleAdd(0, 2.0);
    if (BeginObjExtra(kArdorTrailRightList)) AddObjExtraAngleAdd(0, -2.0);
}

bool cBulletArdor::Update() {
    // Emits on every update while the age is in 0..kArdorLastAge.
    if (age.Get() >= 0 && age.Get() <= kArdorLastAge) {
        const int n = ByDifficulty(2, 3, 5);
        cBullet& bullets = cBullet::GetInstance();
        for (int i = 0; i < n; ++i) {
            const double a = RandAngle();
            const double b = RandAngle();
            // The offset r is drawn with 60 on difficulty 2 and 30 otherwise, and placed at angle
            // b around the emitter. Heading a is separate and the speed is 0, so each bullet rests
            // until its list speeds it up.
            const double r = GetRandomInt(g_Difficulty == 2 ? 60 : 30);
            bullets.Add(kArdorBulletList, "Bullet_M", 0, 30, x + r * KitCos(b * kDegToRad),
                        y + r * KitSin(b * kDegToRad), a, 0.0);
        }
        if (g_Difficulty == 1 || g_Difficulty == 2) {
            cLaser::AddSingleMother(kArdorTrailLeftList, 0, 0, 0, false, true, x, y, angle + 90,
                                    kArdorTrailSpeed);
            cLaser::AddSingleMother(kArdorTrailRightList, 0, 0, 0, false, true, x, y, angle - 90,
                                    kArdorTrailSpeed);
        }
    }
    hits = 0;
    return cBulletObj::Update();
}

cBulletZol::cBulletZol(int figure, double x, double y, double angle, double speed, double orbitStep,
                       double angleOffset)
    : figure(figure), orbitStep(orbitStep), angleOffset(angleOffset) {
    Init(kSpecialLayer, nullptr, x, y, angle, speed, 255, 1, nullptr, FigureRow(figure), 1.0);
    age.Set(0);
    minLife = kSpecialMinLife;
}

cBulletZol::cBulletZol(std::shared_ptr<cBulletZol> parentBullet, double x, double y, double angle,
                       double radius, double orbitStep, double angleOffset)
    : orbitStep(orbitStep), parent(std::move(parentBullet)) {
    // A child keeps its radius in speed and its orbit angle in angle; Update then sets x and y
    // from the parent.
    Init(kChildLayer, nullptr, x, y, angle, radius, 255, 1,
         cBullet::GetInstance().GetBulletImage("Bullet_StarS"), parent->row, 1.0);
    age.Set(0);
    minLife = kSpecialMinLife;
    vx = 0.0;
    vy = 0.0;
    this->angle += angleOffset;
}

bool cBulletZol::Update() {
    if (parent) {
        // The child is placed at radius speed around the parent's current position before its
        // angle advances by orbitStep.
        x = parent->x + speed * KitCos(angle * kDegToRad);
        y = parent->y + speed * KitSin(angle * kDegToRad);
        angle += orbitStep;
    } else if (age.Get() == 0) {
        MakeChildren();
    }
    return cBulletObj::Update();
}

void cBulletZol::MakeChildren() {
    // Each child holds this shared pointer, which keeps the parent object alive as long as any
    // child exists.
    auto me = std::static_pointer_cast<cBulletZol>(GetShared());
    if (!me) return;  // never handed to the manager, so nothing could hold its children
    cBullet& bullets = cBullet::GetInstance();
    auto child = [&](double angle, double radius) {
        bullets.AddObj(
            std::make_shared<cBulletZol>(me, x, y, angle, radius, orbitStep, angleOffset));
    };
    struct Point {
        double t;
        double r;
    };
    switch (figure) {
        case 0:
            // Makes a ring of 15 children 24 degrees apart at radius 80.
            for (int i = 0; i < 15; ++i) child(24.0 * i, 80.0);
            break;
        case 1: {
            // Five points at each of 4 corners make 20 children, with radii scaled by 0.7: 141
            // becomes 98.7.
            static constexpr Point kSquare[] = {
                {0, 141}, {14, 116}, {33.69, 102}, {56.3, 102}, {76, 116}};
            for (const Point& p : kSquare) {
                for (double corner : {-135.0, -45.0, 45.0, 135.0}) child(p.t + corner, p.r * 0.7);
            }
            break;
        }
        case 2: {
            // Five points at each of 3 corners, 120 degrees apart, make 15 children.
            static constexpr Point kTriangle[] = {
                {0, 100}, {13.9, 72.1}, {40.9, 52.9}, {79.1, 52.9}, {106.1, 72.1}};
            for (const Point& p : kTriangle) {
                for (double corner : {-90.0, 30.0, 150.0}) child(p.t + corner, p.r);
            }
            break;
        }
        case 3:
            // One child at the centre plus 4 radii on each of 4 arms makes 17 children.
            child(0.0, 0.0);
            for (double radius : {25.0, 50.0, 75.0, 100.0}) {
                for (double arm : {0.0, 90.0, 180.0, -90.0}) child(arm, radius);
            }
            break;
        default:
            break;
    }
}

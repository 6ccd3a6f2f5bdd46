/*
 * Creates enemy bullets through a singleton manager. Every spawner looks up its image by key, so
 * an unknown key throws, then builds a shared bullet object, initialises it and queues it in
 * pending. The fan, ring and layered helpers work out angles and speeds and call Add once per
 * bullet. Nuclear bullets use their own class, layer and fixed minLife.
 */
#include "objects/bullet.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "core/img_library.h"
#include "objects/bullet_kinds.h"
#include "objects/bullet_obj.h"

namespace {

constexpr int kBulletLayer = 13;
constexpr int kNuclearLayer = 12;
constexpr size_t kLiveReserve = 10000;  // dense patterns never reallocate

}  // namespace

cBullet& cBullet::GetInstance() {
    static cBullet instance;
    return instance;
}

cBullet::cBullet() {
    live.reserve(kLiveReserve);
}

cImgData* cBullet::GetBulletImage(std::string_view key) {
    cImgData* entry = FindImgData(key);
    if (!entry) throw std::out_of_range("bullet table has no image \"" + std::string(key) + "\"");
    return entry;
}

void cBullet::Add(int listId, std::string_view imageKey, int colourRow, int minLife, double x,
                  double y, double angle, double speed) {
    cImgData* image = GetBulletImage(imageKey);
    auto bullet = std::make_shared<cBulletObj>();
    // Init is given the bullet's own shared pointer along with its start state.
    bullet->Init(kBulletLayer, bullet, x, y, angle, speed, 255, 1, image, colourRow, 1.0);
    bullet->age.Set(0);
    bullet->minLife = minLife;
    bullet->SetObjExtra(listId);
    pending.push_back(std::move(bullet));
}

void cBullet::AddFan(int listId, std::string_view imageKey, int colourRow, int minLife, double x,
                     double y, double count, double centreAngle, double speed, double spread) {
    if (count <= 0) return;
    // For example, count 5, spread 10 and centre 90 give angles 70, 80, 90, 100 and 110.
    double a = centreAngle - (count - 1) * 0.5 * spread;
    // The loop compares an int with the real count, so a count of 2.5 runs i = 0, 1, 2 and makes 3
    // bullets.
    for (int i = 0; i < count; ++i) {
        Add(listId, imageKey, colourRow, minLife, x, y, a, speed);
        a += spread;
    }
}

void cBullet::AddRing(int listId, std::string_view imageKey, int colourRow, int minLife, double x,
                      double y, double count, double startAngle, double speed) {
    // The step is only worked out for a count that makes bullets, so 0 never divides.
    if (count <= 0) return;
    // For example, a count of 8 gives bullets 45 degrees apart.
    const double step = 360.0 / count;
    double a = startAngle;
    for (int i = 0; i < count; ++i) {
        Add(listId, imageKey, colourRow, minLife, x, y, a, speed);
        a += step;
    }
}

void cBullet::AddFanLayers(int /*unused*/, std::string_view imageKey, int colourRow, int minLife,
                           double x, double y, double ways, double layers, double centreAngle,
                           double baseSpeed, double spread, double speedStep) {
    if (ways <= 0) return;
    double a = centreAngle - (ways - 1) * 0.5 * spread;
    for (int i = 0; i < ways; ++i) {
        // Each direction gets one bullet per layer at baseSpeed + j * speedStep: base 2, step 0.5
        // and 3 layers give speeds 2, 2.5 and 3.
        for (int j = 0; j < layers; ++j) {
            Add(kNoModifierList, imageKey, colourRow, minLife, x, y, a, j * speedStep + baseSpeed);
        }
        a += spread;
    }
}

void cBullet::AddNuclear(int /*unused1*/, int /*unused2*/, double x, double y, double angle,
                         double speed, double scale, double growth) {
    cImgData* image = GetBulletImage("Bullet_Nuclear");
    auto bullet = std::make_shared<cBulletNuclear>();
    bullet->growth = growth;
    bullet->Init(kNuclearLayer, bullet, x, y, angle, speed, 255, 1, image, 0, scale);
    bullet->age.Set(0);
    bullet->minLife = 30;
    pending.push_back(std::move(bullet));
}

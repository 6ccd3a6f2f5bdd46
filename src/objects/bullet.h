// The enemy-bullet manager and its spawners. The bullet objects themselves are in bullet_obj.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/master_base.h"

class cImgData;

// The list id of no motion-modifier list: what is fired, bullet or laser, flies unmodified.
inline constexpr int kNoModifierList = -1;

class cBullet : public cMasterBase {
public:
    static cBullet& GetInstance();

    // listId is a motion-modifier list to copy into each bullet, or negative (kNoModifierList) for
    // none. Counts are
    // real: a fractional count makes the next whole number of bullets.
    void Add(int listId, std::string_view imageKey, int colourRow, int minLife, double x, double y,
             double angle, double speed);
    // count bullets spread degrees apart, centred on centreAngle.
    void AddFan(int listId, std::string_view imageKey, int colourRow, int minLife, double x,
                double y, double count, double centreAngle, double speed, double spread);
    // count bullets evenly round from startAngle.
    void AddRing(int listId, std::string_view imageKey, int colourRow, int minLife, double x,
                 double y, double count, double startAngle, double speed);
    // A fan of ways directions with layers bullets each, speedStep apart from baseSpeed; never
    // with a modifier list (the first argument is not read).
    void AddFanLayers(int unused, std::string_view imageKey, int colourRow, int minLife, double x,
                      double y, double ways, double layers, double centreAngle, double baseSpeed,
                      double spread, double speedStep);
    // A growing bullet; the first two arguments are not read.
    void AddNuclear(int unused1, int unused2, double x, double y, double angle, double speed,
                    double scale, double growth);

    // The bullet table's entry of key. A key the table lacks is a caller's mistake: throws
    // std::out_of_range naming the key.
    cImgData* GetBulletImage(std::string_view key);

    // While erasing, every enemy bullet, a new one too, starts fading out without colliding in
    // its next update; one that began fading goes on when the erase stops. Stopped at every
    // section start.
    void StartErase() { m_Erasing = 1; }
    void StopErase() { m_Erasing = 0; }
    bool IsErasing() const { return m_Erasing != 0; }

private:
    cBullet();
    ~cBullet() override = default;

    uint8_t m_Erasing = 0;
};

// The adders of the bosses still to come: each admits a plain enemy in its boss's place, set up as
// the boss will be, so that the sections already run. A boss that lands defines its adder with its
// class and takes its placeholder away from here.
#include <memory>

#include "core/screen_geometry.h"
#include "enemies/zako.h"

std::shared_ptr<cZakoObjBase> cZako::AddBoss03(int sister) {
    struct SisterPlace {
        const char* key;
        double dx;
        double y;
        double angle;
    };
    static constexpr SisterPlace kSisters[3] = {
        {"Boss_Kerris", 0.0, 150.0, 0.0},
        {"Boss_Odessa", 150.0, 220.0, 120.0},
        {"Boss_Tamsin", -150.0, 220.0, 240.0},
    };
    cZako& zako = GetInstance();
    auto boss = std::make_shared<cZakoObjBase>();
    // Only sisters 0..2 exist; any other number is taken as the nearest of them rather than
    // leaving an object in the list that was never set up.
    const SisterPlace& place = kSisters[sister < 0 ? 0 : (sister > 2 ? 2 : sister)];
    const double centreX = cScreenGeometry::GetInstance().GetPlayCenterX();
    boss->Init(kLayer, boss, centreX + place.dx, place.y, place.angle, 0.0, 255, BlendAlpha,
               zako.GetImgData(place.key), 0, 1.0);
    zako.pending.push_back(boss);
    return boss;
}

#include "enemies/zako.h"

#include "core/screen_geometry.h"
#include "game/enemy_access.h"

namespace {
ZakoAddObserver g_AddObserver = nullptr;
// How many enemies are in their Setup right now: what they add there are their own parts.
int g_SetupDepth = 0;
}  // namespace

void cZako::SetAddObserver(ZakoAddObserver observer) {
    g_AddObserver = observer;
}

cZako& cZako::GetInstance() {
    static cZako instance;
    return instance;
}

cZako::cZako() {
    LoadCsv("data/img/Enemy/Obj_Zako.csv");
    // Looked up once; a table without them draws no circles rather than failing.
    m_Circle = FindImgData("Zako_Circle");
    m_MagicCircle = FindImgData("Zako_MethodCircle");
    if (live.capacity() < 5000) live.reserve(5000);
}

// Kept from the first lookup that finds them; a table loaded after the manager was built (or
// loaded again) is still seen.
cImgData* cZako::GetCircleEntry() {
    if (m_Circle == nullptr) m_Circle = FindImgData("Zako_Circle");
    return m_Circle;
}

cImgData* cZako::GetMagicCircleEntry() {
    if (m_MagicCircle == nullptr) m_MagicCircle = FindImgData("Zako_MethodCircle");
    return m_MagicCircle;
}

std::shared_ptr<cZakoObjBase> cZako::AddZako(int waveIndex, int typeId, cVec2 pos, double angle,
                                             double speed, const char* imageKey, int imageRow,
                                             int minLife, double param, int variant) {
    if (g_AddObserver != nullptr) {
        g_AddObserver({waveIndex, typeId, pos, angle, speed, imageKey, imageRow, minLife, param,
                       variant, g_SetupDepth});
    }
    cZako& zako = GetInstance();
    std::shared_ptr<cZakoObjBase> enemy = MakeZako(typeId, waveIndex);
    cImgData* entry = zako.GetImgData(imageKey);
    enemy->Init(kLayer, enemy, pos.x, pos.y, angle, speed, 255, BlendAlpha, entry, imageRow, 1.0);
    enemy->minLife = minLife;
    enemy->age.Set(0);
    enemy->variant = variant;
    enemy->param = param;
    enemy->spin = entry->spin;
    ++g_SetupDepth;
    enemy->Setup();
    --g_SetupDepth;
    enemy->lastLife = enemy->life;
    zako.pending.push_back(enemy);
    return enemy;
}

void cZako::AdmitBoss(const std::shared_ptr<cZakoObjBase>& boss, cVec2 pos, double angle,
                      double speed, const char* imageKey, bool takeSpin) {
    cImgData* entry = GetImgData(imageKey);
    boss->Init(kLayer, boss, pos.x, pos.y, angle, speed, 255, BlendAlpha, entry, 0, 1.0);
    if (takeSpin) boss->spin = entry->spin;
    boss->Setup();
    boss->lastLife = boss->life;
    pending.push_back(boss);
}

// The bosses come with their own sections; until then each adder admits a plain enemy in the
// boss's place, set up as the boss will be.
std::shared_ptr<cZakoObjBase> cZako::AddBoss01(cVec2 pos, double angle, double speed) {
    auto boss = std::make_shared<cZakoObjBase>();
    GetInstance().AdmitBoss(boss, pos, angle, speed, "Boss_Belika", true);
    return boss;
}

std::shared_ptr<cZakoObjBase> cZako::AddBoss02() {
    auto boss = std::make_shared<cZakoObjBase>();
    const double centreX = cScreenGeometry::GetInstance().GetPlayCenterX();
    GetInstance().AdmitBoss(boss, {centreX, 1000.0}, 0.0, 0.0, "Boss_PyrraCore", false);
    return boss;
}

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

void cZako::AddBossFinal(int* stageFrame) {
    (void)stageFrame;  // the final boss reads its phases' timing through it
    auto boss = std::make_shared<cZakoObjBase>();
    const double centreX = cScreenGeometry::GetInstance().GetPlayCenterX();
    GetInstance().AdmitBoss(boss, {centreX, 150.0}, 0.0, 0.0, "Boss_Sarai", false);
}

cMasterBase& GetEnemyManager() {
    return cZako::GetInstance();
}

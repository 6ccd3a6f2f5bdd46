#include "enemies/zako.h"

#include "game/enemy_access.h"

namespace {
ZakoAddObserver g_AddObserver = nullptr;
// Enemies being set up right now: an enemy added meanwhile is one of their children.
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
    LoadCsv(kTablePath);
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
                       variant, g_SetupDepth > 0});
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

cMasterBase& GetEnemyManager() {
    return cZako::GetInstance();
}

#include "enemies/boss_state.h"

#include "enemies/zako_obj_base.h"

BossState ReadBoss(const std::weak_ptr<cZakoObjBase>& boss) {
    const std::shared_ptr<cZakoObjBase> body = boss.lock();
    // A dead boss may linger in the manager until the flush; it tells nothing any more.
    if (!body || !body->alive) return {};
    return body->GetBossState();
}

#include "game/state_hash.h"

#include <bit>

#include "background/background.h"
#include "core/master_base.h"
#include "enemies/zako.h"
#include "game/stage_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "objects/player_shot.h"

namespace {

// FNV-1a, 64 bits, fed eight bytes at a time.
class cFnv64 {
public:
    void Add(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            m_Hash ^= (value >> (8 * i)) & 0xFF;
            m_Hash *= 0x100000001B3ull;
        }
    }
    void Add(double value) { Add(std::bit_cast<uint64_t>(value)); }
    void Add(int value) { Add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    uint64_t GetHash() const { return m_Hash; }

private:
    uint64_t m_Hash = 0xCBF29CE484222325ull;
};

}  // namespace

uint64_t HashGameState() {
    cFnv64 fnv;
    fnv.Add(cStageSystem::GetInstance().frame.Get());
    const cMasterBase* const managers[] = {
        &cPlayer::GetInstance(),     &cPShot::GetInstance(), &cBullet::GetInstance(),
        &cLaser::GetInstance(),      &cZako::GetInstance(),  &cEffect::GetInstance(),
        &cBackGround::GetInstance(), &cItem::GetInstance(),
    };
    for (const cMasterBase* manager : managers) {
        // The count keeps objects of one manager from passing for those of the next.
        fnv.Add(static_cast<int>(manager->live.size()));
        for (const auto& obj : manager->live) {
            fnv.Add(obj->x);
            fnv.Add(obj->y);
            fnv.Add(obj->life);
            fnv.Add(obj->age.Get());
        }
    }
    return fnv.GetHash();
}

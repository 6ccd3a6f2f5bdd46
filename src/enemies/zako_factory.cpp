// The factory: a type id names an enemy class. Each family of types joins the table as it is
// written; an id without a class makes a plain enemy that flies straight, takes damage and dies.
#include <memory>

#include "enemies/zako.h"
#include "game/stage_work.h"

namespace {

using MakeFn = std::shared_ptr<cZakoObjBase> (*)(SpawnWave* wave);

template <typename T>
std::shared_ptr<cZakoObjBase> Make(SpawnWave* wave) {
    return std::make_shared<T>(wave);
}

// The class a type id names; the plain base for every id without one.
MakeFn MakerOf(int typeId) {
    (void)typeId;
    return &Make<cZakoObjBase>;
}

}  // namespace

std::shared_ptr<cZakoObjBase> MakeZako(int typeId, int waveIndex) {
    SpawnWave* wave = GetStageWork().SelectWave(waveIndex);
    return MakerOf(typeId)(wave);
}

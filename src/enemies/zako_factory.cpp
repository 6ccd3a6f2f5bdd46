// The factory: a type id names an enemy class. Each family of types joins the table as it is
// written; an id without a class makes a plain enemy that flies straight, takes damage and dies.
#include <memory>

#include "enemies/zako.h"
#include "enemies/zako02_types.h"
#include "game/stage_work.h"

namespace {

using MakeFn = std::shared_ptr<cZakoObjBase> (*)(SpawnWave* wave);

template <typename T>
std::shared_ptr<cZakoObjBase> Make(SpawnWave* wave) {
    return std::make_shared<T>(wave);
}

struct Maker {
    int typeId;
    MakeFn make;
};

// Each family adds its rows as its classes are written.
const Maker kMakers[] = {
    // The second stage's family.
    {1, &Make<cZakoObj01>},  {2, &Make<cZakoObj02>},  {3, &Make<cZakoObj03>},
    {4, &Make<cZakoObj04>},  {5, &Make<cZakoObj05>},  {6, &Make<cZakoObj06>},
    {7, &Make<cZakoObj07>},  {8, &Make<cZakoObj08>},  {9, &Make<cZakoObj09>},
    {10, &Make<cZakoObj10>}, {11, &Make<cZakoObj11>}, {12, &Make<cZakoObj12>},
    {13, &Make<cZakoObj13>}, {14, &Make<cZakoObj14>}, {15, &Make<cZakoObj15>},
    {16, &Make<cZakoObj16>}, {17, &Make<cZakoObj17>}, {18, &Make<cZakoObj18>},
};

// The class a type id names; the plain base for every id without one.
MakeFn MakerOf(int typeId) {
    for (const Maker& m : kMakers)
        if (m.typeId == typeId) return m.make;
    return &Make<cZakoObjBase>;
}

}  // namespace

std::shared_ptr<cZakoObjBase> MakeZako(int typeId, int waveIndex) {
    SpawnWave* wave = GetStageWork().SelectWave(waveIndex);
    return MakerOf(typeId)(wave);
}

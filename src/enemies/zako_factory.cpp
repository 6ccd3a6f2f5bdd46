// The factory: a type id names an enemy class. Every id the game uses has its class in the table;
// any other id makes a plain enemy that flies straight, takes damage and dies.
#include <memory>

#include "enemies/zako.h"
#include "enemies/zako01_types.h"
#include "enemies/zako02_types.h"
#include "enemies/zako03_types.h"
#include "enemies/zako_tutorial01.h"
#include "game/stage_work.h"

namespace {

using MakeFn = std::shared_ptr<cZakoObjBase> (*)(SpawnWave* wave);

template <typename T>
std::shared_ptr<cZakoObjBase> Make(SpawnWave* wave) {
    return std::make_shared<T>(wave);
}

struct TypeMaker {
    int typeId;
    MakeFn make;
};

// One line per class, by family and type id.
// clang-format off
constexpr TypeMaker kTypeMakers[] = {
    {1, &Make<cZakoObj01>},
    {2, &Make<cZakoObj02>},
    {3, &Make<cZakoObj03>},
    {4, &Make<cZakoObj04>},
    {5, &Make<cZakoObj05>},
    {6, &Make<cZakoObj06>},
    {7, &Make<cZakoObj07>},
    {8, &Make<cZakoObj08>},
    {9, &Make<cZakoObj09>},
    {10, &Make<cZakoObj10>},
    {11, &Make<cZakoObj11>},
    {12, &Make<cZakoObj12>},
    {13, &Make<cZakoObj13>},
    {14, &Make<cZakoObj14>},
    {15, &Make<cZakoObj15>},
    {16, &Make<cZakoObj16>},
    {17, &Make<cZakoObj17>},
    {18, &Make<cZakoObj18>},
    {101, &Make<cZakoObj01_01>},
    {102, &Make<cZakoObj01_02>},
    {103, &Make<cZakoObj01_03>},
    {104, &Make<cZakoObj01_04>},
    {105, &Make<cZakoObj01_05>},
    {106, &Make<cZakoObj01_06>},
    {107, &Make<cZakoObj01_07>},
    {108, &Make<cZakoObj01_08>},
    {109, &Make<cZakoObj01_09>},
    {110, &Make<cZakoObj01_10>},
    {111, &Make<cZakoObj01_11>},
    {112, &Make<cZakoObj01_12>},
    {113, &Make<cZakoObj01_13>},
    {114, &Make<cZakoObj01_14>},
    {301, &Make<cZakoObj03_01>},
    {302, &Make<cZakoObj03_02>},
    {303, &Make<cZakoObj03_03>},
    {304, &Make<cZakoObj03_04>},
    {305, &Make<cZakoObj03_05>},
    {306, &Make<cZakoObj03_06>},
    {307, &Make<cZakoObj03_07>},
    {308, &Make<cZakoObj03_08>},
    {309, &Make<cZakoObj03_09>},
    {310, &Make<cZakoObj03_10>},
    {311, &Make<cZakoObj03_11>},
    {1001, &Make<cZakoObj_Tutorial01>},
};
// clang-format on

// The class a type id names; the plain base for every id without one.
MakeFn MakerOf(int typeId) {
    for (const TypeMaker& t : kTypeMakers)
        if (t.typeId == typeId) return t.make;
    return &Make<cZakoObjBase>;
}

}  // namespace

std::shared_ptr<cZakoObjBase> MakeZako(int typeId, int waveIndex) {
    SpawnWave* wave = GetStageWork().SelectWave(waveIndex);
    return MakerOf(typeId)(wave);
}

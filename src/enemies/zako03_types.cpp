#include "enemies/zako03_types.h"

void cZakoObj03_01::Setup() {}
void cZakoObj03_01::Pattern() {}
void cZakoObj03_02::Setup() {}
void cZakoObj03_02::Pattern() {}
void cZakoObj03_03::Setup() {}
void cZakoObj03_03::Pattern() {}
void cZakoObj03_04::Setup() {}
void cZakoObj03_04::Pattern() {}
void cZakoObj03_04::PatternBody() {}
void cZakoObj03_04::PatternPart() {}
void cZakoObj03_05::Setup() {}
void cZakoObj03_05::Pattern() {}
void cZakoObj03_05::PatternHead() {}
void cZakoObj03_05::PatternLink() {}
void cZakoObj03_05::FireScatter() {}
void cZakoObj03_06::Setup() {}
void cZakoObj03_06::Pattern() {}
void cZakoObj03_06::Draw() {
    cZakoObjBase::Draw();
}
void cZakoObj03_07::Setup() {}
void cZakoObj03_08::Setup() {}
void cZakoObj03_08::Pattern() {}
void cZakoObj03_09::Setup() {}
void cZakoObj03_09::Pattern() {}
void cZakoObj03_09::PatternBody() {}
void cZakoObj03_09::PatternSatellite() {}
void cZakoObj03_10::Setup() {}
void cZakoObj03_10::Pattern() {}
void cZakoObj03_11::Setup() {}
void cZakoObj03_11::Pattern() {}
void cZakoObj_Tutorial01::Setup() {}
void cZakoObj_Tutorial01::Pattern() {}

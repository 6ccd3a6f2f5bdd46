#include "objects/effect.h"

cEffect::cEffect() {
    live.reserve(5000);
}

cEffect& cEffect::GetInstance() {
    static cEffect instance;
    return instance;
}

void cEffect::AddFlash(int, int, int, int, double, double, double, double, double) {}
void cEffect::AddChargeDirected(int, int, int, bool, int, const std::weak_ptr<cObjBase>&, double,
                                double, double, double) {}
void cEffect::AddCharge(int, int, int, bool, int, const std::weak_ptr<cObjBase>&, double, double) {}
void cEffect::AddChargeChild(int, int, const std::weak_ptr<cObjBase>&, double, double, double) {}
void cEffect::AddPlode(int, std::string_view, int, int, double, double, double, double, double) {}
void cEffect::AddExplosion(int, bool, int, double, double) {}
void cEffect::AddRipple(int, int, double, double, double) {}
void cEffect::AddRippleConverge(int, const std::weak_ptr<cObjBase>&, double) {}
void cEffect::AddRayLine(int, int, double, double, double) {}

bool cEffectObj::Update() {
    return alive != 0;
}

void cEffectObj_Flash::Draw() {}
void cEffectObj_Flash::Move() {}
void cEffectObj_Plode::Draw() {}
void cEffectObj_Plode::Move() {}
void cEffectObj_Ripple::Draw() {}
void cEffectObj_Ripple::Move() {}
void cEffectObj_Charge::Draw() {}
void cEffectObj_Charge::Move() {}
void cEffectObj_ChargeChild::Draw() {}
void cEffectObj_ChargeChild::Move() {}
void cEffectObj_RayLine::Draw() {}
void cEffectObj_RayLine::Move() {}

cEffectObj_Bind1::cEffectObj_Bind1(const int* endFrameRef, int endFrame,
                                   const std::string& imageKey, std::shared_ptr<cObjBase> target)
    : endFrameRef(endFrameRef),
      endFrame(endFrame),
      boundTarget(std::move(target)),
      imageKey(imageKey) {}
void cEffectObj_Bind1::Draw() {}
void cEffectObj_Bind1::Move() {}

cEffectObj_Bind2::cEffectObj_Bind2(const std::string&, double, double) {}
void cEffectObj_Bind2::Draw() {}
void cEffectObj_Bind2::Move() {}

cEffectObj_UfoScore::cEffectObj_UfoScore(int ufoRow, double, double) : ufoRow(ufoRow) {}
void cEffectObj_UfoScore::Draw() {}
void cEffectObj_UfoScore::Move() {}

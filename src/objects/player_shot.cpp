#include "objects/player_shot.h"

cPShot::cPShot() {
    live.reserve(1000);
}

cPShot& cPShot::GetInstance() {
    static cPShot instance;
    return instance;
}

void cPShot::AddShot(std::shared_ptr<cPShotObj>& out, std::string_view, int, double, double, double,
                     double, double) {
    out.reset();
}
void cPShot::AddVolleyShot(int, double, double, double, double, double) {}
void cPShot::AddSparkBall(double, double, double) {}
void cPShot::AddSpark(double, double) {}
void cPShot::AddThunder(double, double) {}
void cPShot::AddKaihou(const std::weak_ptr<cObjBase>&, double, double, double) {}
void cPShot::AddKaihouBurst(double, double) {}
void cPShot::AddKaihouTrail(double, double, double) {}

cPShotObj::~cPShotObj() = default;
bool cPShotObj::Update() {
    return alive != 0;
}
void cPShotObj::Draw() {}
bool cPShotObj::HitCheck(cObjBase& other, int damageToSelf, int damageToOther) {
    return cObjBase::HitCheck(other, damageToSelf, damageToOther);
}
void cPShotObj::HitEnemies() {}
void cPShotObj::UpdateVolleyShot() {}
void cPShotObj::DrawVolleyShot() {}
void cPShotObj::UpdateSparkBall() {}
void cPShotObj::UpdateSpark() {}
void cPShotObj::DrawSparkBall() {}
void cPShotObj::UpdateThunder() {}
void cPShotObj::DrawThunder() {}
void cPShotObj::UpdateKaihou() {}
void cPShotObj::DrawKaihou() {}
void cPShotObj::UpdateKaihouTrail() {}
void cPShotObj::DrawKaihouTrail() {}

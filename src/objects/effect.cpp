#include "objects/effect.h"

#include <algorithm>
#include <memory>

#include "core/sound_system.h"
#include "platform/kit.h"

namespace {

// Sound effects of the charge-ups and explosions.
constexpr int kSeChargeShort = 10;  // a charge of less than 90 frames
constexpr int kSeChargeLong = 11;
constexpr int kSePlodeSmall = 7;
constexpr int kSePlodeMedium = 8;
constexpr int kSePlodeLarge = 9;

// The steps of a fade or shrink are divided by the life; callers give at least 1, and anything
// less is taken as one frame so that no division by zero can happen.
int StepDivisor(int life) {
    return std::max(life, 1);
}

// Where an anchored effect starts: at its anchor, or at the origin when the anchor is already
// gone (the effect then ends in its first update, never reading the anchor).
cVec2 AnchorPosition(const std::weak_ptr<cObjBase>& anchor) {
    if (const auto a = anchor.lock()) return {a->x, a->y};
    return {};
}

// An effect-table key missing from the table gives an effect that runs its course but draws
// nothing (FindImgData answers null).
// Makes an effect of a kind and puts it on the pending list; the caller initialises it.
template <typename Kind>
std::shared_ptr<Kind> MakeEffect() {
    auto obj = std::make_shared<Kind>();
    cEffect::GetInstance().pending.push_back(obj);
    return obj;
}

// One batch of explosion puffs: life = lifeBase + R(lifeSpan); speed = (R(speedSpan) +
// speedBase) / 1000, or 0 without a draw when speedSpan is negative; scale = (R(scaleSpan) +
// 1000) / 1000, or 1 without a draw when scaleSpan is negative.
struct PuffBatch {
    const char* key;
    int count;
    int lifeBase;
    int lifeSpan;
    int speedSpan;
    int speedBase;
    int scaleSpan;
};

constexpr PuffBatch kBasePuffs = {"Effect_Plode_S", 3, 20, 20, 5000, 2500, -1};

struct ExplosionKind {
    PuffBatch batches[2];
    int batchCount;
    int sound;
};

// Types 1..5, after the three base puffs.
constexpr ExplosionKind kExplosionKinds[5] = {
    {{{"Effect_Plode_S", 3, 20, 20, 4000, 1000, -1}, {"Effect_Plode_M", 1, 20, 20, -1, 0, -1}},
     2,
     kSePlodeSmall},
    {{{"Effect_Plode_M", 5, 20, 20, 5000, 2500, -1}}, 1, kSePlodeSmall},
    {{{"Effect_Plode_M", 8, 20, 30, 7000, 3000, -1}}, 1, kSePlodeMedium},
    {{{"Effect_Plode_M", 12, 40, 20, 11000, 1000, 500}}, 1, kSePlodeMedium},
    {{{"Effect_Plode_M", 20, 50, 20, 19000, 1000, 1000}}, 1, kSePlodeLarge},
};

// The draws of each puff come in the order scale, speed, angle, row, life; replays rely on it.
void AddPuffs(const PuffBatch& batch, int layer, double x, double y) {
    for (int i = 0; i < batch.count; ++i) {
        double scale = 1.0;
        if (batch.scaleSpan >= 0) scale = (GetRandomInt(batch.scaleSpan) + 1000) / 1000.0;
        double speed = 0.0;
        if (batch.speedSpan >= 0)
            speed = (GetRandomInt(batch.speedSpan) + batch.speedBase) / 1000.0;
        const double angle = GetRandomInt(360000) / 1000.0;
        const int row = GetRandomInt(6);
        const int life = batch.lifeBase + GetRandomInt(batch.lifeSpan);
        cEffect::AddPlode(life, batch.key, row, layer, x, y, angle, speed, scale);
    }
}

}  // namespace

cEffect::cEffect() {
    live.reserve(5000);
}

cEffect& cEffect::GetInstance() {
    static cEffect instance;
    return instance;
}

void cEffect::AddFlash(int life, int colourRow, int colour, int layer, double x, double y,
                       double angle, double speed, double scale) {
    auto obj = MakeEffect<cEffectObj_Flash>();
    obj->Init(layer, obj, x, y, angle, speed, 255, BlendAdd,
              GetInstance().FindImgData("Effect_Color"), colourRow, scale);
    obj->colour = colour;
    obj->minLife = life;
    obj->alphaStep = -255 / StepDivisor(life);
    obj->scaleStep = -scale / StepDivisor(life);
}

void cEffect::AddChargeDirected(int life, int colourRow, int particlesPerFrame, bool playSound,
                                int layer, const std::weak_ptr<cObjBase>& anchor, double angle,
                                double spread, double distance, double particleScale) {
    auto obj = MakeEffect<cEffectObj_Charge>();
    const cVec2 at = AnchorPosition(anchor);
    obj->Init(layer, obj, at.x, at.y, angle, 0.0, 255, BlendAdd,
              GetInstance().FindImgData("Effect_Color"), colourRow, 1.5);
    obj->minLife = life;
    obj->anchor = anchor;
    obj->distance = distance;
    obj->spread = spread;
    obj->particleScale = particleScale;
    obj->particlesPerFrame = particlesPerFrame;
    if (playSound)
        cSoundSystem::GetInstance().RequestSe(life < 90 ? kSeChargeShort : kSeChargeLong);
}

void cEffect::AddCharge(int life, int colourRow, int particlesPerFrame, bool playSound, int layer,
                        const std::weak_ptr<cObjBase>& anchor, double distance,
                        double particleScale) {
    AddChargeDirected(life, colourRow, particlesPerFrame, playSound, layer, anchor, 0.0, 180.0,
                      distance, particleScale);
}

void cEffect::AddChargeChild(int life, int layer, const std::weak_ptr<cObjBase>& anchor,
                             double angle, double distance, double scale) {
    const auto a = anchor.lock();
    auto obj = MakeEffect<cEffectObj_ChargeChild>();
    obj->Init(layer, obj, a ? a->x : 0.0, a ? a->y : 0.0, angle, 0.0, 0, BlendAdd,
              GetInstance().FindImgData("Effect_Color"), a ? a->row : 0, scale);
    obj->minLife = life;
    obj->anchor = anchor;
    obj->distance = distance;
    obj->distanceStep = distance / StepDivisor(life);
    obj->alphaStep = 250 / StepDivisor(life);
}

void cEffect::AddPlode(int life, std::string_view imageKey, int row, int layer, double x, double y,
                       double angle, double speed, double scale) {
    auto obj = MakeEffect<cEffectObj_Plode>();
    obj->Init(layer, obj, x, y, angle, speed, 200, BlendAdd, GetInstance().FindImgData(imageKey),
              row, scale);
    obj->minLife = life;
    obj->alphaStep = -200 / StepDivisor(life);
}

void cEffect::AddExplosion(int type, bool playSound, int layer, double x, double y) {
    AddPuffs(kBasePuffs, layer, x, y);
    if (type < 1 || type > 5) return;
    const ExplosionKind& kind = kExplosionKinds[type - 1];
    for (int i = 0; i < kind.batchCount; ++i) AddPuffs(kind.batches[i], layer, x, y);
    if (playSound) cSoundSystem::GetInstance().RequestSe(kind.sound);
}

void cEffect::AddRipple(int alphaStep, int colour, double x, double y, double scaleStep) {
    auto obj = MakeEffect<cEffectObj_Ripple>();
    obj->Init(8, obj, x, y, 0.0, 0.0, 255, BlendAdd, GetInstance().FindImgData("Effect_Ripple"), 0,
              0.0);
    obj->colour = colour;
    obj->minLife = 9999;
    obj->alphaStep = alphaStep;
    obj->scaleStep = scaleStep;
}

void cEffect::AddRippleConverge(int life, const std::weak_ptr<cObjBase>& anchor,
                                double startScale) {
    auto obj = MakeEffect<cEffectObj_Ripple>();
    const cVec2 at = AnchorPosition(anchor);
    obj->Init(8, obj, at.x, at.y, 0.0, 0.0, 0, BlendAdd, GetInstance().FindImgData("Effect_Ripple"),
              0, startScale);
    obj->minLife = 9999;
    obj->anchor = anchor;
    obj->alphaStep = 255 / StepDivisor(life);
    obj->scaleStep = -startScale / StepDivisor(life);
}

void cEffect::AddRayLine(int fadeStart, int colour, double x, double y, double angle) {
    auto obj = MakeEffect<cEffectObj_RayLine>();
    obj->Init(8, obj, x, y, angle, 0.0, 100, BlendAlpha, GetInstance().FindImgData("Effect_Ripple"),
              0, 1.0);
    obj->colour = colour;
    obj->minLife = fadeStart + 60;
    obj->fadeStart = fadeStart;
}

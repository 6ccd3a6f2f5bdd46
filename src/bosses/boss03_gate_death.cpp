// The sisters' route gate, judged by Kerris for all three, and their death together: blasts all
// about, jolts and glides into a last huddle, then a ring, an ending each and the sky slowed.
#include "background/bg_cloud_circle.h"
#include "bosses/boss3_script.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_obj_03.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/sound_system.h"
#include "game/event_factories.h"
#include "game/game_event.h"
#include "game/stage_work.h"
#include "objects/effect.h"
#include "platform/kit_math.h"

namespace {

constexpr double kCentreX = 400.0;
constexpr int kEffectLayer = 8;
constexpr int kExplosionSound = 9;
constexpr int kPassSpray = 50;
// The last of the three jolts; the glides after it come after the small blasts of their frame.
constexpr int kJolts = 14135;

// A glide of the death sequence: at frame, the sister blasts and glides in 30 frames to (x, y).
struct DeathGlide {
    int frame;
    int sister;
    double x;
    double y;
};
constexpr DeathGlide kGlides[] = {
    {13935, 2, kCentreX - 70, 320}, {14025, 1, kCentreX + 110, 220}, {14195, 2, kCentreX - 30, 230},
    {14275, 1, kCentreX + 30, 230}, {14365, 0, kCentreX, 200},
};

}  // namespace

// ---- phase 5: the route gate ----

// A pass moves everyone on; after a failure the phase keeps running and Kerris alone leaves.
void cBossObj_03::Phase5() {
    const int f = Frame();
    const RouteGate& gate = *FindRouteGate(SectionBoss3);
    if (f == gate.gateFrame) {
        const bool passed = sister == 0 ? CrossRouteGate(*this, gate) : IsRouteGatePassed(gate);
        if (passed) {
            if (sister == 0) SprayKinMomo(kPassSpray, x, y);
            RaisePhase();
            return;
        }
        collidable = 0;
    }
    if (sister == 0 && f > gate.gateFrame)
        LeaveAfterFailedGate(this, gate, f, g_Boss3ClearRequested);
}

// ---- phase 9: death ----

void cBossObj_03::Phase9() {
    const int f = Frame();
    if (f == 13860) {
        const cVec2 at = Scatter(100);
        cEffect::AddExplosion(5, false, kEffectLayer, at.x, at.y);
        cSoundSystem::GetInstance().RequestSe(kExplosionSound);
    }
    if (IsEvery(f, 13860, 14540, 15)) {
        const cVec2 at = Scatter(50);
        cEffect::AddExplosion(2, false, kEffectLayer, at.x, at.y);
    }
    Explode(f);
    if (f == 14540) {
        AddDeathRing(x, y);
        cGameEvent::GetInstance().Add(MakeEventBossEnd(3));
        if (g_pCloudCircle != nullptr) {
            g_pCloudCircle->scrollSpeed = 1.0;
            g_pCloudCircle->turnSpeed = -0.1;
        }
        alive = 0;
        RaisePhase();
    }
}

void cBossObj_03::Explode(int f) {
    auto blast = [this] {
        cEffect::AddExplosion(5, false, kEffectLayer, x, y);
        cSoundSystem::GetInstance().RequestSe(kExplosionSound);
    };
    auto glideIn = [&](bool jolted) {
        for (const DeathGlide& glide : kGlides) {
            if (glide.sister != sister || glide.frame != f || (glide.frame > kJolts) != jolted)
                continue;
            blast();
            GlideBoss(*this, 30, glide.x, glide.y);
        }
    };
    glideIn(false);
    if (f == 14105 || f == 14120 || f == kJolts) {
        blast();
        Jolt();
    }
    if (IsEvery(f, 14105, 14540, 20)) {
        const cVec2 at = Scatter(50);
        cEffect::AddExplosion(4, false, kEffectLayer, at.x, at.y);
    }
    glideIn(true);
    if (IsEvery(f, 14450, 14540, 15)) {
        const cVec2 at = Scatter(150);
        cEffect::AddExplosion(5, false, kEffectLayer, at.x, at.y);
        cSoundSystem::GetInstance().RequestSe(kExplosionSound);
        Jolt();
    }
}

// Ten pixels in a random direction, eased over 15 frames.
void cBossObj_03::Jolt() {
    const double a = GetRandomInt(360000) / 1000.0;
    GlideBoss(*this, 15, x + 10.0 * KitCos(a * kDegToRad), y + 10.0 * KitSin(a * kDegToRad));
}

// The position moved by up to k on each axis; y is drawn before x.
cVec2 cBossObj_03::Scatter(int k) const {
    const double dy = (GetRandomInt(2000 * k) - 1000 * k) / 1000.0;
    const double dx = (GetRandomInt(2000 * k) - 1000 * k) / 1000.0;
    return {x + dx, y + dy};
}

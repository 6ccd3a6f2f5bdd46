// The final boss's last spell and its ending: ring bursts while it charges and the sky turns to
// night; the last spell, beams that follow the player and spray laser pieces in ever wider cones;
// then the farewell: explosions, the view opened to the whole screen, the boss gone and back while
// the closing events play, white light rising, and the boss removing itself.
#include <cmath>
#include <memory>

#include "background/background.h"
#include "background/bg_cloud_escape.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_obj_f.h"
#include "bosses/bossf_shared.h"
#include "core/draw_layers.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "game/event_factories.h"
#include "game/game_event.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "objects/laser_beam.h"
#include "objects/player.h"
#include "platform/kit_math.h"

namespace {

constexpr int kChargeLayer = 8;
constexpr int kEndingLayer = 16;
constexpr int kBeamCycles = 10;
constexpr int kBeamCycle = 300;
constexpr int kFirstBeam = 19060;
constexpr int kBursts[] = {21716, 21722, 21890, 21896, 22065, 22071, 22240, 22246};

// Where each beam of the last spell starts, by difficulty.
struct BeamStarts {
    int count;
    int offsets[4];
};
constexpr BeamStarts kBeamStarts[3] = {{2, {0, 150}}, {3, {0, 100, 200}}, {4, {0, 75, 150, 225}}};

void SetPlayerLocks(uint8_t inputLocked, bool disable) {
    const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
    if (player == nullptr) return;
    player->inputLocked = inputLocked;
    if (disable) player->disabled = 1;
}

// An explosion about (x, y), up to m / 1000 pixels off on each axis: y drawn first.
void ExplodeNear(int type, double x, double y, int m) {
    const double dy = (GetRandomInt(2 * m) - m) / 1000.0;
    const double dx = (GetRandomInt(2 * m) - m) / 1000.0;
    cEffect::AddExplosion(type, false, kEndingLayer, x + dx, y + dy);
}

}  // namespace

// ---- phase 14: the build-up ----

void cBossObj_F::Phase14() {
    const int f = Frame();
    if (f == 17890) {
        StopBossErase();
        collidable = 1;
        variant = 3;
        param = 0.0;
    }
    if (f == 17900 || f == 18200 || f == 18500) cSoundSystem::GetInstance().RequestSe(11);
    if (IsEvery(f, 17900, 18860, 60))
        cEffect::AddCharge(90, row, 5, false, kChargeLayer, GetShared(), 150, 0.75);
    if (IsEvery(f, 18200, 18860, 60))
        cEffect::AddCharge(90, row, 5, false, kChargeLayer, GetShared(), 300, 1.5);
    if (IsEvery(f, 18500, 18860, 60))
        cEffect::AddCharge(90, row, 7, false, kChargeLayer, GetShared(), 450, 2.0);
    // Six rings a burst, three frames apart, each turned 2.5 degrees on; faster every burst.
    if (IsEvery(f, 18000, 18780, 60)) ++variant;
    const int inBurst = (f - 18000) % 60;
    if (IsWithin(f, 18000, 18780 + 15) && inBurst <= 15 && inBurst % 3 == 0) {
        FireRing("Bullet_M4", ByDifficulty(12, 18, 36), param, variant);
        param += 2.5;
        cSoundSystem::GetInstance().RequestSe(15);
    }
    if (IsWithin(f, 18200, 18899)) {
        const int h = f - 18200;
        SetSkyColour(static_cast<int>(180 - 180 * h / 699.0),
                     static_cast<int>(100 - 80 * h / 699.0), static_cast<int>(80 * h / 699.0));
    }
    if (f == 18805) {
        StartBossErase();
        SetPlayerLocks(1, false);
        cScoreSystem::GetInstance().EndFever();
        cGameEvent::GetInstance().Add(MakeEventBossFinal_LastSpell());
    }
    if (f == 18910) {
        for (double s = 0.0; s < 1.0; s += 0.01) cEffect::AddRipple(-2, -1, x, y, s);
        ++phase;
    }
}

// ---- phase 15: the last spell ----

void cBossObj_F::Phase15() {
    const int f = Frame();
    CountSpellFrame(3);
    if (f == 18920) {
        StopBossErase();
        StartSpell(7);
        for (int k = 0; k < kBeams; ++k) {
            beamAim[k] = 0.0;
            beamSpread[k] = 0.0;
        }
    }
    if (f == 19010) SetPlayerLocks(0, false);
    if (g_Difficulty >= 0 && g_Difficulty <= 2) {
        const BeamStarts& beams = kBeamStarts[g_Difficulty];
        for (int k = 0; k < beams.count; ++k) LastSpellBeam(k, beams.offsets[k]);
    }
    cScreenSystem& screen = cScreenSystem::GetInstance();
    if (f == 19120) screen.StartShake(1);
    if (f == 20320) screen.StartShake(2);
    if (f == 20920) screen.StartShake(3);
    if (f == 21715) {
        StartBossErase();
        StopGlow();
        if (escape != nullptr) escape->SetPuffStream(25, 8.0);
        // The last card closes without an extend, a shower or a move.
        cScoreSystem::GetInstance().CloseSpellCard(false);
        screen.StopShake();
        SetPlayerLocks(1, true);
        cScoreSystem::GetInstance().FreezeGauges();
        ++phase;
        collidable = 0;
    }
}

// Beam k runs cycles of 300 frames from its offset: it follows the player for 45 frames, warns
// for 60, fires for 210 and warns again over its last 30; every cycle widens its cone.
void cBossObj_F::LastSpellBeam(int k, int startOffset) {
    const int f = Frame();
    const int first = kFirstBeam + startOffset;
    if (f < first || k < 0 || k >= kBeams) return;
    const int j = (f - first) / kBeamCycle;
    if (j >= kBeamCycles) return;
    const int c = first + kBeamCycle * j;
    if (f == c) beamSpread[k] += ByDifficultyReal(12, 11, 10);
    const int n = static_cast<int>(std::ceil(beamSpread[k] / 10.0));
    if (f <= c + 44) beamAim[k] = GetAngleToPlayer();
    if (f <= c + 59 || IsWithin(f, c + 240, c + 274)) {
        for (int i = 0; i < n; ++i) {
            const double angle = beamAim[k] + FinalSpread(beamSpread[k]);
            cEffect::AddFlash(120, 0, 0xFF0000, kChargeLayer, x, y, angle, 20.0, 1.0);
        }
    }
    if (IsWithin(f, c + 60, c + 269)) {
        const double a = beamAim[k] * kDegToRad;
        for (int i = 0; i < n; ++i) {
            const double angle = beamAim[k] + FinalSpread(beamSpread[k]);
            cLaser::GetInstance().AddObj(std::make_shared<cLaserObj_A>(
                row, x + 48 * KitCos(a), y + 48 * KitSin(a), 3.0, angle));
        }
    }
    if (f == c + 60 || f == c + 66) cSoundSystem::GetInstance().RequestSe(31);
}

// ---- phase 16: the ending ----

void cBossObj_F::Phase16() {
    const int f = Frame();
    MovePlayerInEnding(f);
    PlayEndingExplosions(f);
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    if (f == 22340) {
        for (int i = 0; i < 6; ++i)
            cEffect::AddCharge(90, i, 2, true, kChargeLayer, GetShared(), 500, 2.0);
    }
    if (f == 22430) OpenViewToWholeScreen();
    if (f == 22520) MoveTo(15, g.GetPlayCenterX(), -100);
    if (f == 22550) {
        if (const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj())
            cEffect::AddCharge(180, 4, 50, true, kEndingLayer, player, 1000, 2.0);
    }
    if (f == 22580) cGameEvent::GetInstance().Add(MakeEventBossFinal_Ora());
    if (f == 22740) {
        x = g.GetPlayCenterX();
        y = g.GetPlayBottom() - 50;
        MoveTo(500, g.GetPlayCenterX(), g.GetPlayCenterY() - 100);
        if (escape != nullptr) {
            escape->ClearPuffs();
            escape->SetPuffStream(1, 25.0);
        }
    }
    RaiseWhiteLight(f);
    if (f == 23500) alive = 0;
}

// The player glides below the boss, is held there, and from 22740 is taken below the screen.
void cBossObj_F::MovePlayerInEnding(int f) {
    const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
    if (player == nullptr) return;
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const double cx = g.GetPlayCenterX();
    if (f == 21775) player->GlideTo(cx, g.GetPlayCenterY() + 200, 90);
    if (f >= 21864) player->GlideTo(cx, g.GetPlayCenterY() + 200, 1);
    if (f >= 22740) player->GlideTo(cx, g.GetPlayRight() + 100, 1);
}

void cBossObj_F::PlayEndingExplosions(int f) {
    if (IsEvery(f, 21720, 22370, 12)) ExplodeNear(3, x, y, 50000);
    if (IsEvery(f, 21900, 22370, 9)) ExplodeNear(3, x, y, 100000);
    if (IsEvery(f, 22075, 22370, 6)) ExplodeNear(4, x, y, 150000);
    if (IsEvery(f, 22250, 22370, 3)) ExplodeNear(4, x, y, 200000);
    if (IsOneOf(f, kBursts)) {
        for (int i = 0; i < 5; ++i) ExplodeNear(5, x, y, 150000);
        cSoundSystem::GetInstance().RequestSe(9);
    }
}

// The boss's last ring bursts, the score display and the clipping go, and the play area becomes
// the whole screen; a game reset puts them back.
void cBossObj_F::OpenViewToWholeScreen() {
    for (double t = 0.1; t <= 1.0; t += 0.05) {
        cEffect::AddRipple(-3, 0xFFFFFF, x, y, t);
        ExplodeNear(5, x, y, 150000);
    }
    cScoreSystem::GetInstance().ShowDisplay(false, false);
    g_ClipToPlayArea = 0;
    cScreenGeometry::GetInstance().SetWholeScreenPlayArea();
}

void cBossObj_F::RaiseWhiteLight(int f) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    cScreenSystem& screen = cScreenSystem::GetInstance();
    if (f == 22900) screen.StartShake(1);
    if (f == 23000) screen.StartShake(3);
    if (f == 23100) screen.StartShake(5);
    if (f == 23200) screen.StartShake(10);
    // Three streams of rising flashes, each larger and faster than the last.
    struct Stream {
        int from;
        int scaleBase;
        int speedBase;
    };
    constexpr Stream kStreams[] = {{22900, 500, 5000}, {23000, 1500, 10000}, {23100, 2500, 15000}};
    for (const Stream& s : kStreams) {
        if (!IsWithin(f, s.from, 23280)) continue;
        const int c = GetRandomInt(1000);
        const int v = GetRandomInt(5000);
        const int u = GetRandomInt(g.screenWidth);
        cEffect::AddFlash(60, 4, 0xFFFFFF, kChargeLayer, u, g.screenHeight + 50, -90,
                          (s.speedBase + v) / 1000.0, (s.scaleBase + c) / 1000.0);
    }
    if (IsEvery(f, 23200, 23500, 15)) {
        for (int wx = 0; wx <= 800; wx += 50)
            cEffect::AddFlash(300, 4, 0xFFFFFF, kChargeLayer, wx, g.screenHeight + 100, -90, 15,
                              10);
    }
    if (f == 23230) {
        cGameEvent::GetInstance().Add(MakeEventBossEnd(4));
        screen.StopShake();
    }
    if (IsEvery(f, 23280, 99999, 100))
        cBackGround::GetInstance().AddFillScreen(0, 6, 150, 0xFFFFFF);
}

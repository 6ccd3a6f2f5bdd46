// A scripted player for whole sections: each frame it picks the keys from what is on screen, the
// same way every time, so a run with it is as repeatable as any recorded input. It holds shot,
// steers to the move whose path keeps farthest from the bullets, lasers and enemies of the next
// frames, and in a tight spot starts fever and then casts a spell, as a player may.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/input_system.h"
#include "core/master_base.h"
#include "core/screen_geometry.h"
#include "core/system_conf.h"
#include "enemies/zako.h"
#include "game/game_control.h"
#include "game/play_params.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "platform/headless/headless.h"

namespace pilot {

// Holds the keys of these actions (bit n: action n) on the headless devices, and no others; poll
// afterwards.
inline void HoldActions(uint32_t actions) {
    const cKeyConf& keys = cInputSystem::GetInstance().keyConf;
    headless::ReleaseAllKeys();
    for (int action = 0; action < kActionCount; ++action) {
        if (((actions >> action) & 1u) != 0) headless::SetKeyHeld(keys.keyCode[action], true);
    }
}

class cSectionPilot {
public:
    // Fever ends as soon as nothing is near, so that a section that never refills it (the
    // Extra) keeps some for later; off, fever runs until it is spent or let go.
    bool feverInBursts = false;
    // The ship moves and is hit before anything else moves in an update, so it meets things where
    // they were one update earlier; off, the look-ahead moves both together.
    bool laggedContacts = false;
    // Both: how the pilot lives through the Extra, where the first hit ends the game.
    void PlayCarefully() { feverInBursts = laggedContacts = true; }
    // Plays a boss for its spell cards, whose capture asks for a rate that only steady hits
    // reach: shoots at the boss whenever one is there, casts a spell whenever the gauge allows
    // and the boss is in line, keeps fever going through a card and reads danger from farther
    // off; held in place by a script, it dodges by the one step it is allowed. Off, the pilot
    // plays as it always has.
    bool captureSpells = false;

    // Looks at the game and holds this frame's keys on the headless devices; poll afterwards.
    void HoldKeys() { HoldActions(ChooseActions()); }

    // This frame's actions as a mask (bit n: action n held), for a backend that presses keys its
    // own way.
    uint32_t ChooseActions() {
        uint32_t actions = 0;
        const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
        if (!player || player->age.Get() != 0 || player->life == 0) return actions;
        actions |= Bit(kActionShot);

        const double speed = GetPlayerSpeed(GetGameControl().GetPlayParams().speedCode);
        const std::shared_ptr<cObjBase> boss = captureSpells ? Boss() : nullptr;
        // Held in place by a script: only the one step before it is put back counts.
        const bool heldNow =
            captureSpells && (lastMoved_ || wasHeld_) && player->x == lastX_ && player->y == lastY_;
        wasHeld_ = heldNow;
        const int lookAhead = heldNow ? 1 : kLookAhead;
        const double aimX = boss ? boss->x : AimX();
        int best = 0;
        double bestScore = -std::numeric_limits<double>::infinity();
        double bestClearance = 0.0;
        for (int move = 0; move < 9; ++move) {
            const double clearance = Clearance(*player, kMoves[move][0], kMoves[move][1], speed,
                                               lookAhead, laggedContacts);
            // Among safe paths, stay low and near the middle, under the enemies.
            const double nx = player->x + kMoves[move][0] * speed;
            const double ny = player->y + kMoves[move][1] * speed;
            const double drift = std::fabs(ny - kHomeY) * 0.02 + std::fabs(nx - aimX) * 0.01;
            const double score = std::min(clearance, kSafe) - drift;
            if (score > bestScore) {
                bestScore = score;
                best = move;
                bestClearance = clearance;
            }
        }
        if (kMoves[best][0] < 0) actions |= Bit(kActionLeft);
        if (kMoves[best][0] > 0) actions |= Bit(kActionRight);
        if (kMoves[best][1] < 0) actions |= Bit(kActionUp);
        if (kMoves[best][1] > 0) actions |= Bit(kActionDown);
        lastMoved_ = best != 0;
        lastX_ = player->x;
        lastY_ = player->y;

        // A fresh press each time (the keys as last polled): fever first, a spell when fever is
        // not ready.
        cScoreSystem& score = cScoreSystem::GetInstance();
        const PlayParams& params = GetGameControl().GetPlayParams();
        const int* held = cInputSystem::GetInstance().deviceHold;
        const bool canCast = score.spellGauge >= GetSpellCost(params.spellType);
        if (boss && canCast && std::fabs(player->x - boss->x) < kInLine && held[kActionSpell] == 0)
            actions |= Bit(kActionSpell);
        // Through a card fever runs while its time lasts beyond what one more start needs, which
        // stays for the moment something comes; held in place, it waits for that moment.
        const bool inDanger = bestClearance < (boss ? kBossDanger : kDanger);
        const bool feverToSpare = boss && !heldNow && !inDanger &&
                                  (score.spellActive != 0 || score.feverTime >= score.feverMax);
        if (score.feverOn) {
            bool keep = !feverInBursts || bestClearance < kSafe;
            if (captureSpells) keep = keep && (!feverToSpare || score.feverTime > kFeverToStart);
            if (params.settings.values[kSettingFeverType] != 0) {
                if (keep) actions |= Bit(kActionFever);
            } else if (!keep && held[kActionFever] == 0) {
                actions |= Bit(kActionFever);  // a fresh press ends it
            }
        } else if (feverToSpare && score.feverTime > kFeverToStart + kFeverSpareMargin) {
            if (held[kActionFever] == 0) actions |= Bit(kActionFever);
        } else if (inDanger) {
            if (score.IsFeverReady()) {
                if (held[kActionFever] == 0) actions |= Bit(kActionFever);
            } else if (canCast && held[kActionSpell] == 0) {
                actions |= Bit(kActionSpell);
            }
        }
        return actions;
    }

private:
    static constexpr int kMoves[9][2] = {{0, 0},   {-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                         {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    static constexpr int kLookAhead = 8;
    static constexpr double kHomeY = 480.0;
    static constexpr double kSafe = 40.0;
    static constexpr double kDanger = 8.0;
    static constexpr double kBossDanger = 24.0;
    static constexpr double kInLine = 30.0;
    // The fever time a start needs (outside the Extra), and what is spent beyond it at a time.
    static constexpr int kFeverToStart = 600;
    static constexpr int kFeverSpareMargin = 100;

    bool lastMoved_ = false;
    bool wasHeld_ = false;
    double lastX_ = 0.0, lastY_ = 0.0;

    static constexpr uint32_t Bit(int action) { return 1u << action; }

    // The enemy with the most life: a boss, where one is fighting.
    static std::shared_ptr<cObjBase> Boss() {
        std::shared_ptr<cObjBase> boss;
        for (const auto& obj : cZako::GetInstance().live) {
            if (!obj->alive || !obj->collidable || obj->life < 100000) continue;
            if (!boss || obj->life > boss->life) boss = obj;
        }
        return boss;
    }

    // The x of the lowest enemy, to shoot at; the middle when there is none.
    static double AimX() {
        const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
        double aimX = geometry.GetPlayCenterX();
        double lowest = -1e9;
        for (const auto& obj : cZako::GetInstance().live) {
            if (!obj->alive || obj->y < 0 || obj->y > 400 || obj->y < lowest) continue;
            lowest = obj->y;
            aimX = obj->x;
        }
        return std::clamp(aimX, geometry.GetPlayLeft() + 40.0, geometry.GetPlayRight() - 40.0);
    }

    // The smallest gap between the ship and anything that hurts over the next frames when it
    // keeps moving by (dx, dy): things fly on as they do now.
    static double Clearance(const cPlayerObj& player, int dx, int dy, double speed, int steps,
                            bool lagged) {
        const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
        const double left = geometry.GetPlayLeft() + 16.0, right = geometry.GetPlayRight() - 16.0;
        const double top = geometry.GetPlayTop() + 16.0, bottom = geometry.GetPlayBottom() - 16.0;
        double gap = std::numeric_limits<double>::infinity();
        auto scan = [&](const cMasterBase& manager, double extra) {
            for (const auto& obj : manager.live) {
                if (!obj->alive || !obj->collidable || obj->life <= 0) continue;
                const double radius = std::max(obj->hitSizeX, obj->hitSizeY) + extra;
                for (int k = 1; k <= kLookAhead; ++k) {
                    const int moved = std::min(k, steps);
                    const double px = std::clamp(player.x + dx * speed * moved, left, right);
                    const double py = std::clamp(player.y + dy * speed * moved, top, bottom);
                    const int ahead = lagged ? k - 1 : k;
                    const double qx = obj->x + obj->vx * ahead, qy = obj->y + obj->vy * ahead;
                    const double d = std::hypot(px - qx, py - qy) - radius - player.hitSizeX;
                    gap = std::min(gap, d + 1.5 * k);  // later contacts matter less
                }
            }
        };
        scan(cBullet::GetInstance(), 2.0);
        scan(cLaser::GetInstance(), 2.0);
        scan(cZako::GetInstance(), 6.0);
        return gap;
    }
};

}  // namespace pilot

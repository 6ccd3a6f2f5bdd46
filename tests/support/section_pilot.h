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

namespace testsupport {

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

    // Looks at the game and holds this frame's keys on the headless devices; poll afterwards.
    void HoldKeys() {
        const cKeyConf& keys = cInputSystem::GetInstance().keyConf;
        headless::ReleaseAllKeys();
        const uint32_t actions = ChooseActions();
        for (int action = 0; action < kActionCount; ++action) {
            if (((actions >> action) & 1u) != 0) headless::SetKeyHeld(keys.keyCode[action], true);
        }
    }

    // This frame's actions as a mask (bit n: action n held), for a backend that presses keys its
    // own way.
    uint32_t ChooseActions() {
        uint32_t actions = 0;
        const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
        if (!player || player->age.Get() != 0 || player->life == 0) return actions;
        actions |= Bit(kActionShot);

        const double speed = GetPlayerSpeed(GetGameControl().GetPlayParams().speedCode);
        int best = 0;
        double bestScore = -std::numeric_limits<double>::infinity();
        double bestClearance = 0.0;
        for (int move = 0; move < 9; ++move) {
            const double clearance =
                Clearance(*player, kMoves[move][0], kMoves[move][1], speed, laggedContacts);
            // Among safe paths, stay low and near the middle, under the enemies.
            const double nx = player->x + kMoves[move][0] * speed;
            const double ny = player->y + kMoves[move][1] * speed;
            const double drift = std::fabs(ny - kHomeY) * 0.02 + std::fabs(nx - AimX()) * 0.01;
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

        // A fresh press each time (the keys as last polled): fever first, a spell when fever is
        // not ready.
        cScoreSystem& score = cScoreSystem::GetInstance();
        const PlayParams& params = GetGameControl().GetPlayParams();
        const int* held = cInputSystem::GetInstance().deviceHold;
        if (score.feverOn) {
            const bool keepFever = !feverInBursts || bestClearance < kSafe;
            if (params.settings.values[kSettingFeverType] != 0) {
                if (keepFever) actions |= Bit(kActionFever);
            } else if (!keepFever && held[kActionFever] == 0) {
                actions |= Bit(kActionFever);  // a fresh press ends it
            }
        } else if (bestClearance < kDanger) {
            if (score.IsFeverReady()) {
                if (held[kActionFever] == 0) actions |= Bit(kActionFever);
            } else if (score.spellGauge >= GetSpellCost(params.spellType) &&
                       held[kActionSpell] == 0) {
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

    static constexpr uint32_t Bit(int action) { return 1u << action; }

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
    static double Clearance(const cPlayerObj& player, int dx, int dy, double speed, bool lagged) {
        const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
        const double left = geometry.GetPlayLeft() + 16.0, right = geometry.GetPlayRight() - 16.0;
        const double top = geometry.GetPlayTop() + 16.0, bottom = geometry.GetPlayBottom() - 16.0;
        double gap = std::numeric_limits<double>::infinity();
        auto scan = [&](const cMasterBase& manager, double extra) {
            for (const auto& obj : manager.live) {
                if (!obj->alive || !obj->collidable || obj->life <= 0) continue;
                const double radius = std::max(obj->hitSizeX, obj->hitSizeY) + extra;
                for (int k = 1; k <= kLookAhead; ++k) {
                    const double px = std::clamp(player.x + dx * speed * k, left, right);
                    const double py = std::clamp(player.y + dy * speed * k, top, bottom);
                    const int steps = lagged ? k - 1 : k;
                    const double qx = obj->x + obj->vx * steps, qy = obj->y + obj->vy * steps;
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

}  // namespace testsupport

#include "objects/player.h"

#include "core/screen_geometry.h"
#include "game/game_control.h"
#include "game/play_params.h"
#include "game/player_access.h"

double GetPlayerSpeed(int speedCode) {
    static constexpr double kSpeeds[5] = {4.0, 6.0, 8.0, 10.0, 15.0};
    return speedCode >= 0 && speedCode < 5 ? kSpeeds[speedCode] : 1.0;
}

cPlayer& cPlayer::GetInstance() {
    static cPlayer instance;
    return instance;
}

std::shared_ptr<cPlayerObj> cPlayer::GetPlayerObj() {
    return GetInstance().currentPlayer;
}

PlayerView GetPlayerView() {
    PlayerView view;
    if (const std::shared_ptr<cPlayerObj>& player = cPlayer::GetInstance().currentPlayer) {
        view.present = true;
        view.life = player->life;
        view.x = player->x;
        view.y = player->y;
    }
    return view;
}

void LockPlayerInput() {
    if (const std::shared_ptr<cPlayerObj>& player = cPlayer::GetInstance().currentPlayer) {
        player->inputLocked = 1;
    }
}

std::shared_ptr<cPlayerObj> cPlayer::CreatePlayer(double x, double y) {
    cPlayer& manager = GetInstance();
    PlayParams* params = &GetGameControl().GetPlayParams();
    manager.currentPlayer.reset();
    manager.currentPlayer = std::make_shared<cPlayerObj>(&manager, params);
    const std::shared_ptr<cPlayerObj>& player = manager.currentPlayer;
    // The player's picture ("PlayerImg") and hit shape come with the player.
    player->Init(10, player, x, y, 0.0, GetPlayerSpeed(params->speedCode), 255, BlendAlpha, nullptr,
                 0, 1.0);
    player->vx = 0.0;
    player->vy = 0.0;
    manager.pending.push_back(player);
    return player;
}

std::shared_ptr<cPlayerObj> cPlayer::RespawnPlayer() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    std::shared_ptr<cPlayerObj> player = CreatePlayer(geometry.GetPlayCenterX(), 650.0);
    player->invincibleFrames = 150;
    player->vx = (geometry.GetPlayCenterX() - player->x) / 30.0;
    player->vy = (550.0 - player->y) / 30.0;
    player->age.Set(30);
    player->minLife = 0;
    return player;
}

// The choice of difficulty, life cap, speed, shot and spell before a full game or the Extra
// section, with a demonstration ship flying the choices in the real play above the lists.
#pragma once

#include <cstdint>
#include <memory>

#include "core/img_library.h"
#include "core/shader_quad.h"
#include "game/menu_system.h"

class cDemoPlayerObj;

class cMenu_PlayerSelect : public cMenuTask, public cImgLibrary {
public:
    static constexpr int kRowLevel = 0;
    static constexpr int kRowLifeCap = 1;
    static constexpr int kRowSpeed = 2;
    static constexpr int kRowShot = 3;
    static constexpr int kRowSpell = 4;

    explicit cMenu_PlayerSelect(bool extra);
    ~cMenu_PlayerSelect() override;

    bool Update() override;
    void Draw() override;

    std::shared_ptr<cDemoPlayerObj> demoPlayer;
    cShaderQuad quad;
    int row = kRowLevel;
    uint8_t leaving = 0;
    int level = 0;
    int lifeCapCode = 4;
    int speedCode = 0;
    int shotType = 0;
    int spellType = 0;
    float scroll = 0.0f;
    int phase = 0;
    int tickerX = 0;
    int extra = 0;

private:
    void UpdateChoosing();
    void StartGame();
    void PlaceDemo(double y, bool stop, int mode);
    void DrawBackground();
    void DrawRowList();
    ImageHandle Cell(const char* key, int variant = 0);
};

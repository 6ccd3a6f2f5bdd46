// The practice set-up: one reached section, its difficulty, lives, speed, shot and spell. The
// choices outlive the screen, so it reopens with the last set-up.
#pragma once

#include <cstdint>

#include "game/menu_system.h"

// The practice choices of this run of the program; never saved.
struct PracticeChoices {
    uint8_t firstUse = 1;  // the player defaults are applied at the next opening
    int section = 1;
    int lives = 2;
    int level = 0;
    int speedCode = 0;
    int shotType = 0;
    int spellType = 0;
};

extern PracticeChoices g_PracticeChoices;

class cMenu_TitlePractice : public cMenuTask {
public:
    static constexpr int kRowSection = 0;
    static constexpr int kRowLevel = 1;
    static constexpr int kRowLives = 2;
    static constexpr int kRowSpeed = 3;
    static constexpr int kRowShot = 4;
    static constexpr int kRowSpell = 5;
    static constexpr int kRowStart = 6;

    cMenu_TitlePractice();

    bool Update() override;
    void Draw() override;

    uint8_t leaving = 0;

private:
    void UpdateChoosing();
    void StartPractice();
};

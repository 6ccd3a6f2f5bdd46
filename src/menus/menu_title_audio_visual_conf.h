// "Audio Visual.": screen mode, rotation, the two volumes and the music synchronisation, changed
// in place with left and right. A new screen mode takes effect when the screen is left.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_TitleAudioVisualConf : public cMenuTask {
public:
    enum Row : int { kScreenMode, kRotation, kBgmVolume, kSeVolume, kBgmSync, kRowCount };

    // Brings each row's setting inside the row's values (the rotation to a quarter turn), so the
    // help texts are indexed safely and a step never leaves the range the settings file accepts.
    cMenu_TitleAudioVisualConf();

    bool Update() override;
    void Draw() override;

    // Frames 0..60 while the effect-volume row is selected; the test sound plays at each wrap.
    int testSoundCounter = 0;

private:
    void Leave();
};

std::unique_ptr<cMenuTask> MakeMenuTitleAudioVisualConf();

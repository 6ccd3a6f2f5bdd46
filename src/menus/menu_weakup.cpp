/*
 * Shows the boot picture for the screen's orientation, fading in over frames 0 to 59 and out over
 * frames 480 to 539, with a marker blinking in 30-frame halves. After kLastFrame it resets the
 * counter and asks for the title scene.
 */
#include "menus/menu_weakup.h"

#include "core/system_conf.h"
#include "game/menu_factories.h"
#include "game/play_params.h"

namespace {

constexpr int kFadeFrames = 59;
constexpr int kFadeOutStart = 480;
constexpr int kMarkerY = 560;

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuWeakup() {
    return std::make_unique<cMenu_Weakup>();
}

cMenu_Weakup::cMenu_Weakup() {
    if (cSystemConf::GetInstance().IsPortrait()) {
        bootPicture = LoadImageFile("data/img/System/boot/kidou2.png", 0);
        portrait = 1;
    } else {
        bootPicture = LoadImageFile("data/img/System/boot/kidou.png", 0);
    }
    markerPicture = LoadImageFile("data/img/System/boot/Now.png", 0);
}

cMenu_Weakup::~cMenu_Weakup() {
    DeleteHandle(bootPicture);
    DeleteHandle(markerPicture);
}

bool cMenu_Weakup::Update() {
    const int c = counter;
    if (c <= kFadeFrames) {
        // For example, frame 30 gives 30 * 255 / 59 = 129.66, truncated to 129.
        alpha = static_cast<int>(c * 255.0 / kFadeFrames);
    } else if (c >= kFadeOutStart && c <= kFadeOutStart + kFadeFrames) {
        // Frame 539 reaches 0, and alpha stays at 0 until kLastFrame.
        alpha = static_cast<int>(255.0 - (c - kFadeOutStart) * 255.0 / kFadeFrames);
    }
    if (c < kLastFrame) {
        counter = c + 1;
    } else {
        counter = 0;
        // On to the title, as after a full game.
        g_pMenuMgr->RequestSceneChange(PlayMode::FullGame, false);
    }
    return true;
}

void cMenu_Weakup::Draw() {
    SetBlendMode(BlendAlpha, alpha);
    DrawImage(0, 0, bootPicture, 0);
    // The marker is shown for frames 0 to 29 of every 60 and hidden for the rest.
    if (counter % 60 < 30) DrawImage(portrait ? 380 : 550, kMarkerY, markerPicture, 1);
}

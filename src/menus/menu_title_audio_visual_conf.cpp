/*
 * The screen and sound settings page. Each row ties a value in the system settings array to a
 * maximum and a step. The constructor snaps the stored values onto those steps. Left and right
 * then edit the stored value in place. Volume changes reach the sound system at once, while a new
 * screen mode is applied only when the page is left.
 */
#include "menus/menu_title_audio_visual_conf.h"

#include <algorithm>
#include <cstdio>

#include "core/font_system.h"
#include "core/img_library.h"
#include "core/input_system.h"
#include "core/screen_system.h"
#include "core/shader_quad.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "menus/menu_common.h"
#include "menus/menu_labels.h"
#include "platform/kit.h"

namespace {

constexpr int kSeStep = 0;
constexpr int kSeTest = 13;
constexpr int kTestSoundPeriod = 60;  // the counter's last value: the sound every 61 frames

struct SettingRow {
    const char* label;
    int setting;
    int max;
    int step;
};
// The rows follow the Row enum order, because the cursor indexes this table directly.
constexpr SettingRow kRows[cMenu_TitleAudioVisualConf::kRowCount] = {
    {"Screen Mode.", kSettingScreenMode, 2, 1}, {"Screen Rota.", kSettingScreenRotation, 270, 90},
    {"BGM Volume.", kSettingBgmVolume, 10, 1},  {"SE Volume.", kSettingSeVolume, 10, 1},
    {"BGM Sync.", kSettingBgmSync, 2, 1},
};

constexpr const char* kScreenModeHelp[] = {"0：フルスクリーン。", "1：ウィンドウ。",
                                           "2：起動時に毎回確認。"};
constexpr const char* kBgmSyncHelp[] = {"0：補正無し。", "1：弱、0.1sのズレで補正します。",
                                        "2：強、0.05sのズレで補正します。"};

int32_t* Settings() {
    return cSystemConf::GetInstance().values;
}

void ApplyVolumes() {
    const int32_t* values = Settings();
    cSoundSystem::GetInstance().SetVolume(values[kSettingBgmVolume], values[kSettingSeVolume]);
}

// Switches the display to the mode asked for (0 full screen, 1 window) when it differs from the
// current one, and makes again everything a mode change loses: every image table, the fonts, the
// shaders and the screen targets. Mode 2 (ask at the start) waits for the next start.
void ApplyScreenMode(int mode) {
    // Mode 2 and any other value leave the display as it is.
    if (mode != 0 && mode != 1) return;
    if (mode == IsWindowMode()) return;
    ChangeWindowMode(mode);
    // Once the mode has switched, the images, fonts, shaders and screen targets are rebuilt, in
    // that order.
    cImgLibrary::ReloadAll();
    cFontSystem::GetInstance().SetUp();
    LoadShaders();
    cScreenSystem::GetInstance().CreateTargets();
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuTitleAudioVisualConf() {
    return std::make_unique<cMenu_TitleAudioVisualConf>();
}

cMenu_TitleAudioVisualConf::cMenu_TitleAudioVisualConf() {
    int32_t* values = Settings();
    for (const SettingRow& row : kRows) {
        int32_t& value = values[row.setting];
        // The value is clamped first and then rounded down to the step. For example, a rotation of
        // 200 becomes 200 / 90 * 90 = 180, and 400 clamps to 270.
        value = std::clamp(value, 0, row.max) / row.step * row.step;
    }
}

bool cMenu_TitleAudioVisualConf::Update() {
    const int* hold = cInputSystem::GetInstance().deviceHold;
    MoveCursor(hold[kActionUp], hold[kActionDown], kRowCount - 1, cursor, 0, 1);
    // This check keeps the cursor inside the table before kRows is indexed.
    if (cursor >= 0 && cursor < kRowCount) {
        const SettingRow& row = kRows[cursor];
        const bool moved = MoveCursor(hold[kActionLeft], hold[kActionRight], row.max,
                                      Settings()[row.setting], 0, row.step);
        // Only the two volume rows take effect immediately. The other rows just change the stored
        // value.
        if (moved && (cursor == kBgmVolume || cursor == kSeVolume)) ApplyVolumes();
    }
    // The counter runs 0 to 60 and plays the test sound as it wraps, so the sound plays once every
    // 61 frames. It is not reset when the row is left, so it resumes where it stopped.
    if (cursor == kSeVolume) {
        // A sample of the new volume now and then.
        if (testSoundCounter < kTestSoundPeriod) {
            ++testSoundCounter;
        } else {
            testSoundCounter = 0;
            cSoundSystem::GetInstance().RequestSe(kSeTest);
        }
    }
    if (hold[kActionCancel] == 1) Leave();
    return true;
}

void cMenu_TitleAudioVisualConf::Leave() {
    g_pMenuMgr->RequestPop();
    cSoundSystem::GetInstance().RequestSe(kSeStep);
    // The stored screen mode is applied as the page closes, after the pop has been requested.
    ApplyScreenMode(Settings()[kSettingScreenMode]);
}

void cMenu_TitleAudioVisualConf::Draw() {
    // The bar sits 6 pixels above each row's text, which is drawn at 150 + 40 × row.
    DrawCursorBar(cursor * 40 + 144, 255, 30);
    DrawMenuSeparators(60);
    SetBlendMode(BlendAlpha, 255);
    const cFontSystem& fonts = cFontSystem::GetInstance();
    DrawMenuText(200, 20, "Audio Visual.", fonts.Get(12));
    const FontHandle font = fonts.Get(10);
    const int32_t* values = Settings();
    for (int i = 0; i < kRowCount; ++i) {
        const int y = 150 + 40 * i;
        DrawMenuText(200, y, kRows[i].label, font);
        char value[16];
        std::snprintf(value, sizeof value, "%d", values[kRows[i].setting]);
        DrawMenuText(500, y, value, font);
    }

    const char* line1 = "";
    const char* line2 = "";
    switch (cursor) {
        case kScreenMode:
            line1 = "スクリーン表示　※再起動後、有効になります";
            // The help text is indexed by the mode value, which the constructor keeps between 0
            // and 2.
            line2 = LabelOf(kScreenModeHelp, values[kSettingScreenMode]);
            break;
        case kRotation:
            line1 = "画面向き。";
            // The second line is shown only when the settings report a portrait screen.
            if (cSystemConf::GetInstance().IsPortrait())
                line2 = "※詳細情報は表示されなくなります。";
            break;
        case kBgmVolume:
            line1 = "BGMの音量を指定します。";
            break;
        case kSeVolume:
            line1 = "効果音の音量を指定します。";
            break;
        case kBgmSync:
            line1 = "BGM同期補正機能（60FPS必須）";
            line2 = LabelOf(kBgmSyncHelp, values[kSettingBgmSync]);
            break;
        default:
            break;
    }
    // Rows without a second help line pass an empty string.
    DrawMenuHelp(line1, line2, "");
}

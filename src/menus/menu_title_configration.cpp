/*
 * The settings hub page. Up and down choose one of three entries, and OK pushes that entry's
 * settings page over this one. Cancel pops back. Draw shows the entries centred, with the help
 * text of the entry under the cursor.
 */
#include "menus/menu_title_configration.h"

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/sound_system.h"
#include "menus/menu_common.h"
#include "menus/menu_title_audio_visual_conf.h"
#include "menus/menu_title_key_conf.h"
#include "menus/menu_title_system_conf.h"
#include "platform/kit.h"

namespace {

constexpr int kSeStep = 0;

struct Entry {
    const char* text;
    const char* help;
};
// The entries are in cursor order and match the Entry enum, so the cursor indexes both text and
// help.
constexpr Entry kEntries[cMenu_TitleConfigration::kEntryCount] = {
    {"Main System.", "ゲーム設定を行います。"},
    {"Audio Visual.", "表示・音声関係の調整を行います。"},
    {"Key Configration.", "入力の設定を行います。"},
};

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuTitleConfigration() {
    return std::make_unique<cMenu_TitleConfigration>();
}

bool cMenu_TitleConfigration::Update() {
    const int* hold = cInputSystem::GetInstance().deviceHold;
    MoveCursor(hold[kActionUp], hold[kActionDown], kEntryCount - 1, cursor, 0, 1);
    cSoundSystem& sound = cSoundSystem::GetInstance();
    // OK counts only on the first held frame, and the step sound plays even when the cursor
    // matches no case.
    if (hold[kActionOk] == 1) {
        switch (cursor) {
            case kMainSystem:
                g_pMenuMgr->PushTask(MakeMenuTitleSystemConf());
                break;
            case kAudioVisual:
                g_pMenuMgr->PushTask(MakeMenuTitleAudioVisualConf());
                break;
            case kKeyConfig:
                g_pMenuMgr->PushTask(MakeMenuTitleKeyConf());
                break;
            default:
                break;
        }
        sound.RequestSe(kSeStep);
    }
    // Cancel also reacts only on the first held frame, then requests the pop and plays the same
    // step sound.
    if (hold[kActionCancel] == 1) {
        g_pMenuMgr->RequestPop();
        sound.RequestSe(kSeStep);
    }
    return true;
}

void cMenu_TitleConfigration::Draw() {
    // The bar sits 6 pixels above each entry's text, which is drawn at 210 + 50 × entry.
    DrawCursorBar(cursor * 50 + 204, 255, 30);
    DrawMenuSeparators(60);
    SetBlendMode(BlendAlpha, 255);
    const cFontSystem& fonts = cFontSystem::GetInstance();
    DrawMenuText(200, 20, "System Setting", fonts.Get(12));
    const FontHandle font = fonts.Get(10);
    for (int i = 0; i < kEntryCount; ++i) DrawMenuTextCentred(210 + 50 * i, kEntries[i].text, font);
    // An out-of-range cursor falls back to the first entry's help rather than reading past the
    // table.
    DrawMenuHelp(kEntries[cursor >= 0 && cursor < kEntryCount ? cursor : 0].help, "", "");
}

#include "menus/menu_title_key_conf.h"

#include <algorithm>

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/key_conf.h"
#include "core/sound_system.h"
#include "menus/menu_common.h"
#include "platform/kit.h"

namespace {

constexpr int kSeStep = 0;
// Row r edits action r + 2.
constexpr int kRowToAction = kActionShot - cMenu_TitleKeyConf::kRowFirstAction;
constexpr int kRowCount = cMenu_TitleKeyConf::kRowReturn + 1;

constexpr const char* kRowLabels[kRowCount] = {
    "Pad Select.", "Use Pov SW.", "Shot.",  "Spell.",    "Fever.",
    "OK.",         "Cansel.",     "Pause.", "Function.", "Return.",
};
constexpr int kRowLabelY[kRowCount] = {95, 165, 200, 235, 270, 305, 340, 375, 410, 445};

struct HelpLines {
    const char* line1;
    const char* line2;
};
constexpr HelpLines kHelp[kRowCount] = {
    {"使用するパッドを選択します。", ""},
    {"POVスイッチを移動キーとして使用する。", ""},
    {"ショットを発射するキーを、", "割り当ててください。"},
    {"スペルを発動するキーを、", "割り当ててください。"},
    {"フィーバを発動するキーを", "割り当ててください。"},
    {"メニュー画面等でOKキーとして", "作用するキーを割り当ててください。"},
    {"メニュー画面等でCANSELキーとして", "作用するキーを割り当ててください。"},
    {"プレイを一時停止するポーズキーを", "割り当ててください。"},
    {"便利ボタン。　演出の早送りや", "クイックリトライ等で使用します"},
    {"設定を終了します。", ""},
};

// Shown for a button or key the name tables do not know (a button above 20, a bit a file put
// below the buttons, a key without a name), instead of whatever was named last.
constexpr const char* kNoName = "?";

constexpr int kTitleFont = 12;
constexpr int kRowFont = 10;
constexpr int kPadNameFont = 7;

// With no pad connected the first pad stays chosen, so the number is never 0 or below.
int HighestPadNumber() {
    return std::max(GetPadCount(), 1);
}

void KeepPadNumberInRange(cKeyConf& keys) {
    if (keys.padNumber < 1 || keys.padNumber > HighestPadNumber()) keys.padNumber = 1;
}

// Pad bit b is button b - 3.
const char* PadButtonLabel(int bit) {
    const int number = bit - 3;
    return HasPadButtonName(number) ? GetPadButtonName(number) : kNoName;
}

const char* KeyLabel(int code) {
    return HasKeyName(code) ? GetKeyName(code) : kNoName;
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuTitleKeyConf() {
    return std::make_unique<cMenu_TitleKeyConf>();
}

cMenu_TitleKeyConf::cMenu_TitleKeyConf() {
    cKeyConf& keys = cInputSystem::GetInstance().keyConf;
    KeepPadNumberInRange(keys);
    // The devices read the hat only at 1, so anything else is shown and kept as off.
    keys.useHat = keys.useHat == 1 ? 1 : 0;
}

bool cMenu_TitleKeyConf::Update() {
    const cInputSystem& input = cInputSystem::GetInstance();
    MoveCursor(input.deviceHold[kActionUp], input.deviceHold[kActionDown], kRowReturn, cursor, 0,
               1);
    UpdateRow();
    return true;
}

void cMenu_TitleKeyConf::UpdateRow() {
    cInputSystem& input = cInputSystem::GetInstance();
    cKeyConf& keys = input.keyConf;
    const int left = input.deviceHold[kActionLeft];
    const int right = input.deviceHold[kActionRight];
    switch (cursor) {
        case kRowPadSelect:
            // A pad may have gone since the screen was built.
            KeepPadNumberInRange(keys);
            MoveCursor(left, right, HighestPadNumber(), keys.padNumber, 1, 1);
            break;
        case kRowUsePov:
            if (left == 1 || right == 1) keys.useHat = keys.useHat == 1 ? 0 : 1;
            break;
        case kRowReturn:
            if (IsActionPressed(kActionOk) || IsActionPressed(kActionCancel)) {
                g_pMenuMgr->RequestPop();
                cSoundSystem::GetInstance().RequestSe(kSeStep);
            }
            break;
        default:
            // Whatever is held is taken at once, the cancel key too: "Return." is the way out.
            if (cursor >= kRowFirstAction && cursor <= kRowLastAction) {
                input.AssignPadButton(cursor + kRowToAction);
                input.AssignKey(cursor + kRowToAction);
            }
            break;
    }
}

void cMenu_TitleKeyConf::Draw() {
    DrawCursorBar(cursor == kRowPadSelect ? 89 : 35 * cursor + 124, 255, 30);
    DrawMenuSeparators(60);

    const cFontSystem& fonts = cFontSystem::GetInstance();
    SetBlendMode(BlendAlpha, 255);
    DrawMenuText(200, 20, "Key Config.", fonts.Get(kTitleFont));
    const FontHandle rowFont = fonts.Get(kRowFont);
    for (int row = 0; row < kRowCount; ++row)
        DrawMenuText(200, kRowLabelY[row], kRowLabels[row], rowFont);

    const cKeyConf& keys = cInputSystem::GetInstance().keyConf;
    if (GetPadCount() != 0) {
        char instance[256] = "";
        char product[256] = "";
        GetPadNames(keys.padNumber, instance, sizeof(instance), product, sizeof(product));
        DrawMenuText(230, 132, product, fonts.Get(kPadNameFont));
    } else {
        DrawMenuText(230, 132, "Pad No Connect.", fonts.Get(kPadNameFont));
    }
    DrawMenuText(400, 165, keys.useHat == 1 ? "enable" : "disable", rowFont);
    DrawAssignments();

    const HelpLines& help = kHelp[cursor >= 0 && cursor < kRowCount ? cursor : 0];
    DrawMenuHelp(help.line1, help.line2, "");
}

void cMenu_TitleKeyConf::DrawAssignments() const {
    const cKeyConf& keys = cInputSystem::GetInstance().keyConf;
    const FontHandle font = cFontSystem::GetInstance().Get(kRowFont);
    for (int action = kActionShot; action <= kActionFunction; ++action) {
        const int y = 200 + 35 * (action - kActionShot);
        DrawMenuText(400, y, PadButtonLabel(keys.padBit[action]), font);
        DrawMenuText(440, y, ".", font);
        DrawMenuText(460, y, KeyLabel(keys.keyCode[action]), font);
    }
}

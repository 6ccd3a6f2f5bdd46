/*
 * Shows sixteen settings rows from kRows; each row names a slot in cSystemConf's values, that
 * slot's top value, a label function and three help lines. The constructor clamps every row's
 * value into 0..max, and Update then moves the cursor with up and down and changes the selected
 * value in place with left and right. The rows after kRowPlayerDefault are only reachable and
 * drawn while Player Default is nonzero. A change on the Player Default row or any row after it
 * sets g_PracticeChoices.firstUse. Draw fills each help line marked kDesc with the description of
 * the current value.
 */
#include "menus/menu_title_system_conf.h"

#include <algorithm>

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "menus/menu_common.h"
#include "menus/menu_labels.h"
#include "menus/menu_title_practice.h"
#include "platform/kit.h"

namespace {

constexpr int kSeStep = 0;
// With Player Default off the rows run from 0 to 10; with it on, from 0 to kLastRow, which is 15.
constexpr int kLastPlainRow = cMenu_TitleSystemConf::kRowPlayerDefault;
constexpr int kLastRow = cMenu_TitleSystemConf::kRowCount - 1;

// Each table is indexed by the setting's value through LabelOf: value 1 of a Show row gives
// "Show".
constexpr char kShowLabels[2][16] = {"Hide", "Show"};
constexpr char kEnableLabels[2][16] = {"disable", "enable"};
constexpr char kFeverTypeLabels[2][16] = {"Alternate", "Momentary"};
constexpr char kWaveLabels[3][16] = {"Low", "Mid", "High"};
constexpr char kPlayerDefaultLabels[2][16] = {"Free", "Fix"};

const char* ShowText(int value) {
    return LabelOf(kShowLabels, value);
}
const char* EnableText(int value) {
    return LabelOf(kEnableLabels, value);
}
const char* FeverTypeText(int value) {
    return LabelOf(kFeverTypeLabels, value);
}
const char* WaveText(int value) {
    return LabelOf(kWaveLabels, value);
}
const char* PlayerDefaultText(int value) {
    return LabelOf(kPlayerDefaultLabels, value);
}

// The descriptions of each value, shown in the help.
constexpr const char* kDescShow[] = {"　HIDE : 表示しない", "　SHOW : 表示する"};
constexpr const char* kDescTutorial[] = {"　DISABLE : 無し", "　ENABLE : 有り"};
constexpr const char* kDescQuickRestart[] = {"　DISABLE : 禁止", "　ENABLE : 許可（誤操作に注意）"};
constexpr const char* kDescLifeCapSetting[] = {"　DISABLE : 禁止",
                                               "　ENABLE : 許可（ご利用は計画的に）"};
constexpr const char* kDescFeverType[] = {"　Alternate : 押下ごとにON/OFF切り替え",
                                          "　Momentary : 押している間発動"};
constexpr const char* kDescWave[] = {"　Low : 自機周辺", "　Mid : 画面全体（低輝度）",
                                     "　High : 画面全体（高輝度）"};
constexpr const char* kDescFeverOkSe[] = {"　DISABLE : 鳴らさない", "　ENABLE : 鳴らす"};
constexpr const char* kDescPlayerDefault[] = {"　FREE : 固定しない。",
                                              "　FIX : カーソル初期位置を固定。"};
constexpr const char* kDescLevel[] = {"　EASY : 初心者向け。", "　NORMAL : 中～上級者向け",
                                      "　LUNATIC : ！？"};
constexpr const char* kDescLifeCap[] = {"　１機　：　▲", "　３機　：　▲▲▲", "　５機　：　▲▲▲▲▲",
                                        "　７機　：　▲▲▲▲▲▲▲", "　９機　：　▲▲▲▲▲▲▲▲▲"};
constexpr const char* kDescSpeed[] = {"　>     : １速", "　>>    : ２速", "　>>>   : ３速",
                                      "　>>>>  : ４速", "　>>>>> : ５速"};
constexpr const char* kDescShot[] = {"　STRAIGHT : 前方集中型ショット",
                                     "　WIDE : 前方拡散型ショット",
                                     "　ROLLING : 全方位回転型ショット"};
constexpr const char* kDescSpell[] = {"　BOMB : 雷撃「轟鳴弾」", "　THUNDER : 蒼雷「天の抜け道」",
                                      "　KAIHOU : 回遊「深魚の群れ」"};

// Marks the help line that shows the description of the current value.
constexpr const char* kDesc = nullptr;

// Returns a reference, so the clamp and MoveCursor write straight into the shared settings array.
int& Setting(int slot) {
    return cSystemConf::GetInstance().values[slot];
}

bool PlayerDefaultOn() {
    return Setting(kSettingPlayerDefault) != 0;
}

}  // namespace

// The order matters: index 10 must be Player Default, and the rows after it are the player
// defaults that are drawn indented and hidden while it is off.
const SystemConfRow cMenu_TitleSystemConf::kRows[kRowCount] = {
    {"Show Fps.",
     kSettingShowFps,
     1,
     ShowText,
     {"フレームレートの表示。", "※左下に表示されます。", kDesc},
     kDescShow},
    {"Tutorial Enable.",
     kSettingTutorial,
     1,
     EnableText,
     {"ゲームスタート時のチュートリアル有無。", kDesc, ""},
     kDescTutorial},
    {"Quick Restart.",
     kSettingQuickRestart,
     1,
     EnableText,
     {"クイックリスタートの使用。", "ポーズメニューで「Funcキー」を押下。", kDesc},
     kDescQuickRestart},
    {"Life Cap Setting.",
     kSettingLifeCapSetting,
     1,
     EnableText,
     {"自機セッティング時の最大残機の指定。", "※スコアラー向け", kDesc},
     kDescLifeCapSetting},
    {"Show Player Hit Area.",
     kSettingShowHitArea,
     1,
     ShowText,
     {"自機の当たり判定表示。", kDesc, ""},
     kDescShow},
    {"Fever Type.",
     kSettingFeverType,
     1,
     FeverTypeText,
     {"フィーバーの発動モードを指定。", kDesc, ""},
     kDescFeverType},
    {"Fever Start Wave.",
     kSettingFeverStartWave,
     2,
     WaveText,
     {"フィーバー発動時の衝撃波演出。", "※効果を高くすると見づらくなる可能性あり。", kDesc},
     kDescWave},
    {"Fever Now Circle.",
     kSettingFeverNowCircle,
     1,
     ShowText,
     {"フィーバー発動中のレインボーゲージ。", "視覚的に残時間が分かります。", kDesc},
     kDescShow},
    {"Fever OK SE.",
     kSettingFeverOkSe,
     1,
     EnableText,
     {"フィーバー使用可能時に効果音を鳴らす。", "残時間を見なくても音で判断できます。", kDesc},
     kDescFeverOkSe},
    {"Fever OK Effect.",
     kSettingFeverOkEffect,
     1,
     ShowText,
     {"フィーバー使用可能時の自機残像エフェクト。", "残時間を見なくても自機で判断できます。",
      kDesc},
     kDescShow},
    {"Player Default.",
     kSettingPlayerDefault,
     1,
     PlayerDefaultText,
     {"プレイヤー選択時の初期カーソルの位置設定。", "お好みの設定を記録できます。", kDesc},
     kDescPlayerDefault},
    {"Game Level.", kSettingGameLevel, 2, LevelLabel, {"難易度指定。", kDesc, ""}, kDescLevel},
    {"Life Capacity.",
     kSettingLifeCapacity,
     4,
     LifeCapLabel,
     {"最大残機。（指定有効時のみ適用）", kDesc, ""},
     kDescLifeCap},
    {"Speed.", kSettingSpeed, 4, SpeedLabel, {"移動速度。", kDesc, ""}, kDescSpeed},
    {"Shot Type.", kSettingShotType, 2, ShotLabel, {"ショットタイプ。", kDesc, ""}, kDescShot},
    {"Spell.", kSettingSpell, 2, SpellLabel, {"スペル。", kDesc, ""}, kDescSpell},
};

std::unique_ptr<cMenuTask> MakeMenuTitleSystemConf() {
    return std::make_unique<cMenu_TitleSystemConf>();
}

cMenu_TitleSystemConf::cMenu_TitleSystemConf() {
    for (const SystemConfRow& row : kRows) {
        int& value = Setting(row.setting);
        // For example, a stored 7 on Fever Start Wave (max 2) becomes 2, and a -1 becomes 0.
        value = std::clamp(value, 0, row.max);
    }
}

int cMenu_TitleSystemConf::LastRow() {
    return PlayerDefaultOn() ? kLastRow : kLastPlainRow;
}

bool cMenu_TitleSystemConf::Update() {
    const int* hold = cInputSystem::GetInstance().deviceHold;
    MoveCursor(hold[kActionUp], hold[kActionDown], LastRow(), cursor, 0, 1);
    // The cursor is clamped before indexing, so the table read always stays within kRows.
    const SystemConfRow& row = kRows[std::clamp(cursor, 0, kLastRow)];
    // The row's value moves within 0..row.max; a change on row kRowPlayerDefault or below it in
    // the list marks the practice choices for reloading.
    if (MoveCursor(hold[kActionLeft], hold[kActionRight], row.max, Setting(row.setting), 0, 1) &&
        cursor >= kRowPlayerDefault) {
        // The next practice set-up takes the new defaults.
        g_PracticeChoices.firstUse = 1;
    }
    // Reacts only when the hold value is exactly 1, unlike the held-key movement above.
    if (hold[kActionCancel] == 1) {
        g_pMenuMgr->RequestPop();
        cSoundSystem::GetInstance().RequestSe(kSeStep);
    }
    return true;
}

void cMenu_TitleSystemConf::Draw() {
    // The bar sits at 98 + 20 * cursor, two pixels above the row text at 100 + 20 * i.
    DrawCursorBar(cursor * 20 + 98, 255, 16);
    DrawMenuSeparators(84);
    SetBlendMode(BlendAlpha, 255);
    const cFontSystem& fonts = cFontSystem::GetInstance();
    DrawMenuText(200, 20, "Main System.", fonts.Get(12));
    const FontHandle font = fonts.Get(7);
    const int last = LastRow();
    for (int i = 0; i <= last; ++i) {
        const SystemConfRow& row = kRows[i];
        const int y = 100 + 20 * i;
        DrawMenuText(i > kRowPlayerDefault ? 230 : 200, y, row.label, font);
        DrawMenuText(500, y, row.valueText(Setting(row.setting)), font);
    }
    // A cursor outside the drawn rows falls back to row 0 for the help.
    const SystemConfRow& row = kRows[cursor >= 0 && cursor <= last ? cursor : 0];
    const int value = Setting(row.setting);
    // A value outside the description table gives an empty description rather than an out-of-range
    // read.
    const char* description = value >= 0 && static_cast<size_t>(value) < row.descriptions.size()
                                  ? row.descriptions[static_cast<size_t>(value)]
                                  : "";
    const char* lines[3];
    // For example, the Show Fps row keeps its first two help lines and shows kDescShow[value] as
    // its third.
    for (int i = 0; i < 3; ++i) lines[i] = row.help[i] == kDesc ? description : row.help[i];
    DrawMenuHelp(lines[0], lines[1], lines[2]);
}

/*
 * Builds the practice set-up screen. Its choices live in the global g_PracticeChoices rather than
 * in the screen, so closing and reopening keeps them. The constructor applies the player defaults
 * once per run, then pulls the level and section back into range. UpdateChoosing edits the row
 * under the cursor; choosing Start sets leaving and begins a transition. Once that transition is
 * done, Update builds a MenuGameStart from the choices and hands it to the game control.
 */
#include "menus/menu_title_practice.h"

#include <cstdio>

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "game/game_control.h"
#include "game/menu_factories.h"
#include "game/play_data.h"
#include "game/play_params.h"
#include "game/stage_work.h"
#include "menus/menu_common.h"
#include "menus/menu_labels.h"
#include "platform/kit.h"

PracticeChoices g_PracticeChoices;

namespace {

constexpr int kSeStep = 0;
constexpr int kSeStart = 1;

// The rows whose value simply steps through 0..max.
struct PlainRow {
    // row is the cursor position that edits this value; max is its upper bound, with 0 the lower.
    int row;
    int PracticeChoices::*value;
    int max;
};
// Lives run 0..kMostPracticeLives, speed 0..4, and shot and spell 0..2.
constexpr PlainRow kPlainRows[] = {
    {cMenu_TitlePractice::kRowLives, &PracticeChoices::lives, kMostPracticeLives},
    {cMenu_TitlePractice::kRowSpeed, &PracticeChoices::speedCode, 4},
    {cMenu_TitlePractice::kRowShot, &PracticeChoices::shotType, 2},
    {cMenu_TitlePractice::kRowSpell, &PracticeChoices::spellType, 2},
};

// Sections offered for the chosen level; the play data reads the level from g_PracticeLevel.
int PracticeStageCount(int level) {
    // Writes the global on every call, so each count lookup also changes the level the play data
    // reads.
    g_PracticeLevel = level;
    return cPlayData::GetInstance().GetPracticeStageCount();
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuTitlePractice() {
    return std::make_unique<cMenu_TitlePractice>();
}

cMenu_TitlePractice::cMenu_TitlePractice() {
    PracticeChoices& c = g_PracticeChoices;
    // firstUse is cleared even when the defaults setting is off, so the defaults are never applied
    // later in the run.
    if (c.firstUse) {
        const cSystemConf& conf = cSystemConf::GetInstance();
        if (conf.values[kSettingPlayerDefault] != 0) {
            c.level = conf.values[kSettingGameLevel];
            c.speedCode = conf.values[kSettingSpeed];
            c.shotType = conf.values[kSettingShotType];
            c.spellType = conf.values[kSettingSpell];
        }
        c.firstUse = 0;
    }
    // A level outside Easy..Lunatic (Extra from the player defaults) has no practice.
    if (c.level < 0 || c.level > 2) c.level = 0;
    // The reached sections may have changed since the last opening.
    const int count = PracticeStageCount(c.level);
    // With a count of 0 the section ends at 0, because the upper clamp runs last.
    if (c.section < 1) c.section = 1;
    if (c.section > count) c.section = count;
}

bool cMenu_TitlePractice::Update() {
    // While leaving, input is ignored until the transition finishes.
    if (!leaving) {
        UpdateChoosing();
    } else if (cScreenSystem::GetInstance().IsTransitionDone()) {
        StartPractice();
    }
    return true;
}

void cMenu_TitlePractice::UpdateChoosing() {
    const int* hold = cInputSystem::GetInstance().deviceHold;
    PracticeChoices& c = g_PracticeChoices;
    MoveCursor(hold[kActionUp], hold[kActionDown], kRowStart, cursor, 0, 1);
    const int left = hold[kActionLeft];
    const int right = hold[kActionRight];
    switch (cursor) {
        case kRowSection:
            // The section's range 1..count is looked up again each frame for the current level.
            MoveCursor(left, right, PracticeStageCount(c.level), c.section, 1, 1);
            break;
        case kRowLevel:
            // A level change only lowers the section: section 5 on a level with 3 reached sections
            // becomes 3.
            if (MoveCursor(left, right, 2, c.level, 0, 1)) {
                const int count = PracticeStageCount(c.level);
                if (count < c.section) c.section = count;
            }
            break;
        default:
            // The Start row matches no entry here, so left and right do nothing on it.
            for (const PlainRow& r : kPlainRows) {
                if (r.row == cursor) MoveCursor(left, right, r.max, c.*r.value, 0, 1);
            }
            break;
    }
    cSoundSystem& sound = cSoundSystem::GetInstance();
    // Ok acts only on the Start row; the other rows change by left and right alone.
    if (cursor == kRowStart && hold[kActionOk] == 1) {
        leaving = 1;
        cScreenSystem::GetInstance().StartTransitionDown(true);
        sound.RequestSe(kSeStart);
    }
    if (hold[kActionCancel] == 1) {
        g_pMenuMgr->RequestPop();
        sound.RequestSe(kSeStep);
    }
}

void cMenu_TitlePractice::StartPractice() {
    const PracticeChoices& c = g_PracticeChoices;
    MenuGameStart start;
    start.mode = PlayMode::Practice;
    start.section = c.section;
    start.level = c.level;
    start.speedCode = c.speedCode;
    start.shotType = c.shotType;
    start.spellType = c.spellType;
    // The stock for the mode turns the chosen lives into both the starting lives and the life cap
    // code.
    const StartStock stock = GetStartStock(start.mode, c.lives);
    start.lives = stock.lives;
    start.lifeCapCode = stock.lifeCapCode;
    GetGameControl().StartFromMenu(start);
    g_pMenuMgr->SetBackdropAlpha(0);
}

void cMenu_TitlePractice::Draw() {
    const PracticeChoices& c = g_PracticeChoices;
    // The bar sits 6 px above its row's text: Start (6) gives 394 against text at 400.
    DrawCursorBar(cursor * 40 + 154, 255, 30);
    DrawMenuSeparators(60);
    SetBlendMode(BlendAlpha, 255);
    cFontSystem& fonts = cFontSystem::GetInstance();
    const FontHandle title = fonts.Get(12);
    const FontHandle text = fonts.Get(10);
    DrawMenuText(200, 20, "Practice", title);
    // Listed in row order 0..5, so labels[i] sits beside values[i].
    const char* const labels[] = {"Session.", "Difficulty.", "Remain.",
                                  "Speed.",   "Shot.",       "Spell."};
    for (int i = 0; i < 6; ++i) DrawMenuText(200, 160 + 40 * i, labels[i], text);
    DrawMenuText(340, 400, "- Start -", text);

    char lives[16];
    std::snprintf(lives, sizeof lives, "%d", c.lives);
    const char* const values[] = {
        SectionLabel(c.section), LevelLabel(c.level),   lives,
        SpeedLabel(c.speedCode), ShotLabel(c.shotType), SpellLabel(c.spellType)};
    for (int i = 0; i < 6; ++i) DrawMenuText(450, 160 + 40 * i, values[i], text);

    static const char* const help[7][2] = {
        {"練習するステージを選択します。", "未プレイのステージは選択出来ません。"},
        {"難易度を設定します。", ""},
        {"残機を設定します。", ""},
        {"自機スピードを設定します。", ""},
        {"ショットタイプを設定します。", ""},
        {"使用するスペルを設定します。", ""},
        {"プラクティスを開始します。", ""},
    };
    // Clamps the index to the help table's seven rows.
    const int row = cursor >= 0 && cursor <= kRowStart ? cursor : 0;
    DrawMenuHelp(help[row][0], help[row][1], "");
}

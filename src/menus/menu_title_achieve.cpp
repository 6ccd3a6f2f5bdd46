/*
 * The achievement screen. The constructor copies each medal level from the play data once and
 * counts the entries that hold any medal. Update moves a column and a row cursor and advances the
 * blink counter. Draw shows the grid column by column, with the selected entry at index column
 * times seven plus row, then that entry's title and its three medal conditions. Entries 24 to 27
 * show placeholder text while their medal is 0.
 */
#include "menus/menu_title_achieve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/font_system.h"
#include "core/game_math.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "game/play_data.h"
#include "game/score_system.h"
#include "menus/menu_common.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kSeStep = 0;
constexpr int kBlinkLength = 60;
constexpr int kFirstSecret = 24;  // 24..27 stay hidden until earned
constexpr int kFirstAllClear = 21;
constexpr ColorValue kBoxColour = 0x7D7D00;
constexpr ColorValue kLineColour = 0x7D7D7D;
constexpr int kGridX = 290;
constexpr int kGridY = 150;
constexpr int kCellStepX = 60;
constexpr int kCellStepY = 40;
constexpr int kTitleFont = 12;
constexpr int kCountFont = 10;
constexpr int kNameFont = 8;
constexpr int kMedalFont = 2;
constexpr int kMedalX = 230;
constexpr int kMedalY[] = {503, 525, 547};

const char* const kLevelWords[] = {"Easy ", "Normal ", "Lunatic "};
const char* const kStageClears[] = {"Session1 Clear.",  "Boss1 Clear.",    "Session2 Clear.",
                                    "Boss2 Clear.",     "Session3 Clear.", "Boss3 Clear.",
                                    "Final Boss Clear."};
const char* const kSecretTitles[] = {"Excellent Rank. ", "Border of Life. ", "Extra Clear. ",
                                     "Extra Fever. "};
constexpr const char* kUnknownTitle = "Unknowun. ";
constexpr const char* kUnknownConditions = "？？？";

using Conditions = const char* const[3];  // bronze, silver, gold
Conditions kStageConditions = {"銅：クリア", "銀：裏ステージクリア", "金：クリアランク「Ｓ＋＋」"};
Conditions kAllClearConditions = {"銅：クリア", "銀：ノーコンティニュークリア",
                                  "金：全裏ステージ制覇クリア"};
Conditions kSecretConditions[] = {
    {"銅：Easyで「Ｓ＋＋＋」ランク取得", "銀：Normalで「Ｓ＋＋＋」ランク取得",
     "金：Lunaticで「Ｓ＋＋＋」ランク取得"},
    {"銅：最大残機「７」でクリア", "銀：最大残機「３・５」でクリア", "金：最大残機「１」でクリア"},
    {"銅：クリア", "銀：クリアランク「Ｓ＋＋」", "金：最高ランクを取得"},
    {"銅：フィーバー時間を５秒以上残してクリア", "銀：フィーバー時間を１０秒以上残してクリア",
     "金：フィーバー時間を２０秒以上残してクリア"},
};

// Entries 0..20 are the seven stages of each level, 21..23 the whole game of each level.
std::string BuildTitle(int entry) {
    // For example, entry 25 gives "Border of Life. ", and entry 22 gives "Normal " plus "ALL
    // Clear.".
    if (entry >= kFirstSecret) return kSecretTitles[entry - kFirstSecret];
    if (entry >= kFirstAllClear)
        return std::string(kLevelWords[entry - kFirstAllClear]) + "ALL Clear.";
    // Seven entries per level: entry 10 gives level 10 / 7 = 1 ("Normal ") and clear 10 % 7 = 3
    // ("Boss2 Clear.").
    return std::string(kLevelWords[entry / 7]) + kStageClears[entry % 7];
}

const char* const* ConditionsOf(int entry) {
    if (entry >= kFirstSecret) return kSecretConditions[entry - kFirstSecret];
    if (entry >= kFirstAllClear) return kAllClearConditions;
    return kStageConditions;
}

void DrawGreyLine(int y) {
    DrawLineThick(0, y, cScreenGeometry::GetInstance().screenWidth, y, kLineColour, 2);
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuTitleAchieve() {
    return std::make_unique<cMenu_TitleAchieve>();
}

cMenu_TitleAchieve::cMenu_TitleAchieve() {
    const cPlayData& playData = cPlayData::GetInstance();
    for (int k = 0; k < kAchievements; ++k) {
        // The clamp keeps the value in 0 to 3, because the medal later picks an icon row. Any
        // nonzero medal counts toward the unlock total.
        m_Medals[k] = std::clamp<int>(playData.achievements[static_cast<size_t>(k)], 0, kMedalGold);
        if (m_Medals[k] != 0) ++unlocked;
    }
}

bool cMenu_TitleAchieve::Update() {
    const int* hold = cInputSystem::GetInstance().deviceHold;
    // Left and right change the column, and up and down change the row. Together they give
    // GetSelected.
    MoveCursor(hold[kActionLeft], hold[kActionRight], kColumns - 1, column, 0, 1);
    MoveCursor(hold[kActionUp], hold[kActionDown], kRows - 1, cursor, 0, 1);
    // Only a hold count of exactly 1, the first frame of the press, pops the screen, so keeping
    // cancel held does not repeat the pop.
    if (hold[kActionCancel] == 1) {
        g_pMenuMgr->RequestPop();
        cSoundSystem::GetInstance().RequestSe(kSeStep);
    }
    // The counter takes the values 0 to 60 and then wraps to 0.
    blink = blink < kBlinkLength ? blink + 1 : 0;
    return true;
}

bool cMenu_TitleAchieve::IsHidden(int entry) const {
    // Only the four secret entries can be hidden, and only while their medal is 0.
    return entry >= kFirstSecret && m_Medals[entry] == 0;
}

void cMenu_TitleAchieve::Draw() {
    DrawSelectionBox();
    DrawHeading();
    DrawGrid();
    DrawGreyLine(460);
    DrawGreyLine(480);
    DrawAchieveName(GetSelected());
    DrawGreyLine(500);
    DrawGreyLine(570);
    DrawAchieveMedals(GetSelected());
}

void cMenu_TitleAchieve::DrawSelectionBox() {
    // The sine moves the alpha between 145 and 255. Because the phase drops by 10 on every draw,
    // one pulse lasts 36 draws.
    SetBlendMode(BlendAlpha, 200 + static_cast<int>(55.0 * KitSin(phase * kDegToRad)));
    const int x = 286 + kCellStepX * column;
    const int y = 146 + kCellStepY * cursor;
    DrawRect(x, y, x + 40, y + 40, kBoxColour, 1);
    SetBlendMode(BlendAlpha, 255);
    // The phase changes inside Draw, which is why this method is not const.
    phase -= 10;
    if (phase < 1) phase = 360;
}

void cMenu_TitleAchieve::DrawHeading() const {
    const cFontSystem& fonts = cFontSystem::GetInstance();
    DrawMenuText(200, 20, "Achievement", fonts.Get(kTitleFont));
    char count[32];
    // With five entries unlocked this prints "Unlock : 05 / 28".
    std::snprintf(count, sizeof count, "Unlock : %02d / %02d", unlocked, kAchievements);
    DrawMenuText(242, 85, count, fonts.Get(kCountFont));

    // A dark band under the grid, framed by two lines.
    const int width = cScreenGeometry::GetInstance().screenWidth;
    SetBlendMode(BlendAlpha, 100);
    // A 310-pixel-thick line centred at y 285 covers roughly y 130 to 440, the same span framed by
    // the grey lines drawn next.
    DrawLineThick(0, 285, width, 285, 0x000000, 310);
    SetBlendMode(BlendAlpha, 255);
    DrawGreyLine(130);
    DrawGreyLine(440);
}

void cMenu_TitleAchieve::DrawGrid() const {
    cScoreSystem& icons = cScoreSystem::GetInstance();
    SetBlendMode(BlendAlpha, 255);
    // The selected icon is skipped while bit 2 of the blink counter is clear. For example, it is
    // hidden at blink 0 to 3 and shown at 4 to 7.
    const bool selectedShown = (blink & 4) != 0;
    for (int k = 0; k < kAchievements; ++k) {
        if (k == GetSelected() && !selectedShown) continue;
        // The grid is ordered column first: entry 10 sits in column 1, row 3, which matches
        // GetSelected.
        const int c = k / kRows, r = k % kRows;
        DrawImage(kGridX + kCellStepX * c, kGridY + kCellStepY * r,
                  icons.GetHandleAt("AchieveIcon", 0, m_Medals[k], 0), 1);
    }
}

void cMenu_TitleAchieve::DrawAchieveName(int entry) const {
    const std::string title = IsHidden(entry) ? kUnknownTitle : BuildTitle(entry);
    const FontHandle font = cFontSystem::GetInstance().Get(kNameFont);
    const int width = MeasureTextWidthWithFont(title.c_str(), 64, font, 0);
    DrawMenuText(cScreenGeometry::GetInstance().GetPlayCenterX() - width / 2, 463, title.c_str(),
                 font);
}

void cMenu_TitleAchieve::DrawAchieveMedals(int entry) const {
    const FontHandle font = cFontSystem::GetInstance().Get(kMedalFont);
    if (IsHidden(entry)) {
        // A hidden entry gets a single placeholder line in place of its three conditions.
        DrawTextWithFont(kMedalX, kMedalY[0], kUnknownConditions, 0xFFFFFF, font, 0, 0);
        return;
    }
    const char* const* lines = ConditionsOf(entry);
    for (int i = 0; i < 3; ++i)
        DrawTextWithFont(kMedalX, kMedalY[i], lines[i], 0xFFFFFF, font, 0, 0);
}

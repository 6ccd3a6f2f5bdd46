/*
 * The Chronicle page. Three rows lead to the ranking, the play data and the achievements, and OK
 * pushes the chosen page over this one. Cancel pops back. The cursor's range comes from
 * kRowAchieve, and the entry texts and help are indexed by row number.
 */
#include "menus/menu_title_history.h"

#include "core/font_system.h"
#include "core/game_math.h"
#include "core/input_system.h"
#include "core/sound_system.h"
#include "menus/menu_common.h"
#include "menus/menu_title_achieve.h"
#include "menus/menu_title_play_data.h"
#include "menus/menu_title_ranking.h"
#include "platform/kit.h"

namespace {

constexpr const char* kEntryTexts[] = {"Ranking.", "Play Data.", "Achievement."};
constexpr const char* kHelp[] = {"ランキングを閲覧します。", "プレイ状況を閲覧します。",
                                 "実績を確認します。"};
constexpr int kFirstEntryY = 210;
constexpr int kEntryStep = 50;

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuTitleHistory() {
    return std::make_unique<cMenu_TitleHistory>();
}

bool cMenu_TitleHistory::Update() {
    const int* hold = cInputSystem::GetInstance().deviceHold;
    // The highest row is kRowAchieve, so the cursor range runs from 0 to 2.
    MoveCursor(hold[kActionUp], hold[kActionDown], kRowAchieve, cursor, 0, 1);
    cSoundSystem& sound = cSoundSystem::GetInstance();
    // OK counts only on its first held frame. The step sound plays for any OK, even if no case
    // matches.
    if (hold[kActionOk] == 1) {
        switch (cursor) {
            case kRowRanking:
                // The level last played; Normal before any game.
                g_pMenuMgr->PushTask(MakeMenuTitleRanking(g_Difficulty));
                break;
            case kRowPlayData:
                g_pMenuMgr->PushTask(MakeMenuTitlePlayData());
                break;
            case kRowAchieve:
                g_pMenuMgr->PushTask(MakeMenuTitleAchieve());
                break;
            default:
                break;
        }
        sound.RequestSe(0);
    }
    // Cancel, again only on its first held frame, requests the pop and plays the same sound.
    if (hold[kActionCancel] == 1) {
        g_pMenuMgr->RequestPop();
        sound.RequestSe(0);
    }
    return true;
}

void cMenu_TitleHistory::Draw() {
    // The bar sits 6 pixels above each entry's text, drawn at kFirstEntryY + kEntryStep × row, 210
    // + 50 × row.
    DrawCursorBar(cursor * kEntryStep + 204, 255, 30);
    DrawMenuSeparators(60);
    SetBlendMode(BlendAlpha, 255);
    cFontSystem& fonts = cFontSystem::GetInstance();
    DrawMenuText(200, 20, "Chronicle", fonts.Get(12));
    const FontHandle text = fonts.Get(10);
    for (int i = 0; i <= kRowAchieve; ++i)
        DrawMenuTextCentred(kFirstEntryY + kEntryStep * i, kEntryTexts[i], text);
    // An out-of-range cursor shows the first row's help, which keeps the index within kHelp.
    const int row = cursor >= 0 && cursor <= kRowAchieve ? cursor : 0;
    DrawMenuHelp(kHelp[row], "", "");
}

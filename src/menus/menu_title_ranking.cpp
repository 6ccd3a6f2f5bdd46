/*
 * Shows one level's ranking. The constructor turns every stored entry, for four levels and ten
 * places, into a RankingRow with MakeRow, so Draw reads only those copies. Update moves the level
 * with left and right and the selected place with up and down, and advances the blink counter. On
 * cancel it either pops the screen or, when it was opened with a highlighted place, requests a
 * scene change. Draw shows the ten places, then the selected place's details: section scores for
 * levels 0..2, or the Extra result for level 3.
 */
#include "menus/menu_title_ranking.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "core/text_format.h"
#include "game/game_control.h"
#include "game/play_data.h"
#include "game/play_params.h"
#include "menus/menu_common.h"
#include "menus/menu_labels.h"
#include "platform/kit.h"

namespace {

constexpr ColorValue kLineColour = 0x7D7D7D;
constexpr ColorValue kWhite = 0xFFFFFF;
// Place p's band starts at 106 + 30 * (p - 1), so place 10 is at 376, and is 21 px high.
constexpr int kFirstRowTop = 106;
constexpr int kRowStep = 30;
constexpr int kRowHeight = 21;
// Index into records: 8 holds the Extra section, 1..7 the sections shown as scores.
constexpr int kExtraSection = 8;

RankingRow MakeRow(const RankingEntry& entry) {
    RankingRow row;
    row.score = entry.score;
    // The stored name may lack its terminator.
    row.name.assign(entry.name, strnlen(entry.name, sizeof entry.name));
    const PlayParams& p = entry.params;
    // Each clamp bounds a code to the table its label function reads.
    row.speedCode = std::clamp(p.speedCode, 0, 4);
    row.shotType = std::clamp(p.shotType, 0, 2);
    row.spellType = std::clamp(p.spellType, 0, 2);
    row.lifeCapCode = std::clamp(p.lifeCapCode, 0, kExtraLifeCap);
    const StageRecord& extra = entry.records[kExtraSection];
    row.clearRank = std::clamp(extra.clearRank, 0, 10);
    row.rate = std::max(extra.rate, 0);
    row.feverTime = std::max(entry.feverTime, 0);
    // records[1..7] go to sectionScores[0..6]; records[0] is not copied.
    for (int s = 1; s <= 7; ++s)
        row.sectionScores[static_cast<size_t>(s - 1)] = entry.records[static_cast<size_t>(s)].score;
    return row;
}

void DrawLineAcross(int y) {
    DrawLineThick(0, y, cScreenGeometry::GetInstance().screenWidth, y, kLineColour, 2);
}

void DrawEdged(int x, int y, const char* text, FontHandle font, ColorValue edge) {
    DrawTextWithFont(x, y, text, 0x000000, font, edge, 0);
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuTitleRanking(int level, int place) {
    return std::make_unique<cMenu_TitleRanking>(level, place);
}

cMenu_TitleRanking::cMenu_TitleRanking(int level, int place) {
    cursor = std::clamp(level, 0, kLevels - 1);
    highlightLevel = cursor;
    // A place outside 1..10 leaves highlightPlace at -1 and the selection on the first place.
    if (place >= 1 && place <= kPlaces) {
        highlightPlace = place;
        selectedEntry = place - 1;
    }
    const cPlayData& data = cPlayData::GetInstance();
    for (size_t l = 0; l < kLevels; ++l)
        for (size_t e = 0; e < kPlaces; ++e) m_Rows[l][e] = MakeRow(data.rankings[l][e]);
}

const RankingRow& cMenu_TitleRanking::Row(int level, int entry) const {
    // Both indices are clamped, so any selection or level reads a real row.
    return m_Rows[static_cast<size_t>(std::clamp(level, 0, kLevels - 1))]
                 [static_cast<size_t>(std::clamp(entry, 0, kPlaces - 1))];
}

bool cMenu_TitleRanking::Update() {
    const int* hold = cInputSystem::GetInstance().deviceHold;
    // Without the unlock the right key stops at level 2, keeping the Extra out of reach.
    const int lastLevel = cPlayData::GetInstance().IsExtraUnlocked() ? kExtraLevel : 2;
    MoveCursor(hold[kActionLeft], hold[kActionRight], lastLevel, cursor, 0, 1);
    MoveCursor(hold[kActionUp], hold[kActionDown], kPlaces - 1, selectedEntry, 0, 1);
    if (hold[kActionCancel] == 1) {
        // -1 means no place was highlighted, the way the Chronicle opens this screen.
        if (highlightPlace == -1) {
            g_pMenuMgr->RequestPop();
        } else {
            // After a full game or the Extra this goes back to the title.
            g_pMenuMgr->RequestSceneChange(GetGameControl().GetPlayParams().mode, false);
        }
        cSoundSystem::GetInstance().RequestSe(0);
    }
    // The counter runs 0..20 and wraps, a cycle of 21 frames.
    counter = counter < kBlinkCycle ? counter + 1 : 0;
    return true;
}

void cMenu_TitleRanking::Draw() {
    DrawCursorBar(selectedEntry * kRowStep + kFirstRowTop, 255, kRowHeight);
    SetBlendMode(BlendAlpha, 255);
    cFontSystem& fonts = cFontSystem::GetInstance();
    DrawMenuText(200, 20, "RANKING", fonts.Get(12));
    DrawEdged(200, 70, LevelLabel(cursor), fonts.Get(11), LevelColour(cursor));
    DrawPlaces();
    DrawDetails();
}

void cMenu_TitleRanking::DrawPlaces() const {
    cFontSystem& fonts = cFontSystem::GetInstance();
    const FontHandle numberFont = fonts.Get(16);
    const FontHandle nameFont = fonts.Get(7);
    const ColorValue edge = LevelColour(cursor);
    // The new place is hidden 11 frames of every 21.
    const bool blinkHidden = cursor == highlightLevel && counter >= 0 && counter <= 10;
    for (int place = 1; place <= kPlaces; ++place) {
        const int top = kFirstRowTop + kRowStep * (place - 1);
        DrawLineAcross(top);
        DrawLineAcross(top + kRowHeight);
        // The band lines are drawn before the skip, so a hidden place keeps its outline.
        if (blinkHidden && place == highlightPlace) continue;
        const RankingRow& row = Row(cursor, place - 1);
        char number[16];
        std::snprintf(number, sizeof number, "%d.", place);
        DrawEdged(180, top + 4, number, numberFont, edge);
        DrawEdged(220, top + 4, row.name.c_str(), nameFont, kWhite);
        DrawNumberRight(612, top + 4, numberFont, row.score, edge);
    }
}

void cMenu_TitleRanking::DrawDetails() const {
    const RankingRow& row = Row(cursor, selectedEntry);
    const FontHandle font = cFontSystem::GetInstance().Get(6);
    DrawMenuText(190, 410, "Speed.", font);
    DrawMenuText(205, 430, SpeedLabel(row.speedCode), font);
    DrawMenuText(190, 460, "Shot.", font);
    DrawMenuText(205, 480, ShotLabel(row.shotType), font);
    DrawMenuText(190, 510, "Spell.", font);
    DrawMenuText(205, 530, SpellLabel(row.spellType), font);
    DrawMenuText(190, 560, "Life Cap.", font);
    // The Extra's code has no cap, so no label.
    DrawMenuText(205, 580, LifeCapLabel(row.lifeCapCode), font);
    // Only the Extra level shows a clear result; the others show their seven section scores.
    if (cursor == kExtraLevel) {
        DrawExtraResult(row);
    } else {
        DrawSectionScores(row);
    }
}

void cMenu_TitleRanking::DrawExtraResult(const RankingRow& row) const {
    cFontSystem& fonts = cFontSystem::GetInstance();
    const FontHandle labelFont = fonts.Get(7);
    const FontHandle valueFont = fonts.Get(16);
    DrawMenuText(320, 410, "Rank.", labelFont);
    DrawMenuText(335, 430, RankLabel(row.clearRank), valueFont);
    char text[32];
    DrawMenuText(320, 460, "Rate.", labelFont);
    // Rate 12345 prints as 123.45%.
    std::snprintf(text, sizeof text, "%d.%02d%%", row.rate / 100, row.rate % 100);
    DrawMenuText(335, 480, text, valueFont);
    DrawMenuText(320, 510, "Remaining Fever Time.", labelFont);
    // feverTime 1234 gives 1234 / 600 = 2 and 34 * 165 / 1000 = 5, shown as 02:05; the second
    // field tops out at 599 * 165 / 1000 = 98.
    std::snprintf(text, sizeof text, "%02d:%02d", row.feverTime / 600,
                  row.feverTime % 600 * 165 / 1000);
    DrawMenuText(335, 530, text, valueFont);
}

void cMenu_TitleRanking::DrawSectionScores(const RankingRow& row) const {
    cFontSystem& fonts = cFontSystem::GetInstance();
    const FontHandle labelFont = fonts.Get(6);
    const FontHandle scoreFont = fonts.Get(15);
    for (int s = 1; s <= 7; ++s) {
        // Section s's line is at 430 + 20 * (s - 1), from 430 to 550.
        const int y = 430 + 20 * (s - 1);
        DrawMenuText(300, y, SectionLabel(s), labelFont);
        DrawNumberRight(615, y, scoreFont, row.sectionScores[static_cast<size_t>(s - 1)], kWhite);
    }
}

/*
 * Shows the play statistics screen. The constructor copies the four levels' counts and the play
 * time from the play data once and clamps negatives to 0, so Draw only formats these copies. Draw
 * takes its rows from kRows: labels down the left, one right-aligned column per level edged in
 * that level's colour, and a play-time line below. Cancel pops the screen.
 */
#include "menus/menu_title_play_data.h"

#include <algorithm>
#include <cstdio>

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "game/play_data.h"
#include "menus/menu_common.h"
#include "menus/menu_labels.h"
#include "platform/kit.h"

namespace {

constexpr ColorValue kLineColour = 0x7D7D7D;
// The right edge of column level is 400 + 70 * level: 400, 470, 540 and 610.
constexpr int kFirstColumnRight = 400;
constexpr int kColumnStep = 70;
constexpr int kHeaderY = 115;
constexpr int kLabelX = 190;
// Row i's text is at 150 + 50 * i, from 150 to 400; play time sits apart, at 500.
constexpr int kRowsTopY = 150;
constexpr int kRowStep = 50;
constexpr int kPlayTimeY = 500;

// The rows in the order shown, with the count each one prints.
struct StatRow {
    const char* label;
    // A pointer to member lets this one table drive both the clamping in the constructor and the
    // drawing, so a row added here appears in both.
    int32_t PlayStats::*count;
};
constexpr StatRow kRows[] = {
    {"Play Count.", &PlayStats::playCount},   {"Full Sequence.", &PlayStats::fullSequenceCount},
    {"Practice.", &PlayStats::practiceCount}, {"Clear.", &PlayStats::clearCount},
    {"Retry.", &PlayStats::retryCount},       {"Continue.", &PlayStats::continueCount},
};

// Black text with an edge, its right edge at x.
void DrawTextRight(int x, int y, const char* text, FontHandle font, ColorValue edge) {
    const int width = MeasureTextWidthWithFont(text, 24, font, 0);
    // Draws from x minus the measured width, so the text ends at x whatever its length.
    DrawTextWithFont(x - width, y, text, 0x000000, font, edge, 0);
}

// A grey band edge on both sides of a row: y and y + 21.
void DrawRowLines(int y) {
    const int width = cScreenGeometry::GetInstance().screenWidth;
    DrawLineThick(0, y, width, y, kLineColour, 2);
    // The band is 21 px high and spans the whole screen width.
    DrawLineThick(0, y + 21, width, y + 21, kLineColour, 2);
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuTitlePlayData() {
    return std::make_unique<cMenu_TitlePlayData>();
}

cMenu_TitlePlayData::cMenu_TitlePlayData() {
    const cPlayData& data = cPlayData::GetInstance();
    for (int level = 0; level < kLevels; ++level) {
        PlayStats& shown = m_Stats[static_cast<size_t>(level)];
        shown = data.stats[static_cast<size_t>(level)];
        // Only the counts named in kRows are clamped; any other PlayStats field is copied
        // unchanged.
        for (const StatRow& row : kRows) shown.*row.count = std::max(shown.*row.count, 0);
    }
    m_PlayTime = std::max(data.playTime, 0);
}

bool cMenu_TitlePlayData::Update() {
    if (IsActionPressed(kActionCancel)) {
        g_pMenuMgr->RequestPop();
        cSoundSystem::GetInstance().RequestSe(0);
    }
    return true;
}

void cMenu_TitlePlayData::Draw() {
    SetBlendMode(BlendAlpha, 255);
    DrawMenuText(200, 20, "Play Data", cFontSystem::GetInstance().Get(12));
    for (size_t i = 0; i < std::size(kRows); ++i)
        DrawRowLines(kRowsTopY - 4 + kRowStep * static_cast<int>(i));
    DrawColumns();
    const FontHandle labelFont = cFontSystem::GetInstance().Get(7);
    for (size_t i = 0; i < std::size(kRows); ++i)
        DrawMenuText(kLabelX, kRowsTopY + kRowStep * static_cast<int>(i), kRows[i].label,
                     labelFont);
    DrawPlayTime();
}

void cMenu_TitlePlayData::DrawColumns() const {
    cFontSystem& fonts = cFontSystem::GetInstance();
    const FontHandle headerFont = fonts.Get(7);
    const FontHandle countFont = fonts.Get(16);
    for (int level = 0; level < kLevels; ++level) {
        const int right = kFirstColumnRight + kColumnStep * level;
        const ColorValue edge = LevelColour(level);
        DrawTextRight(right, kHeaderY, LevelLabel(level), headerFont, edge);
        const PlayStats& stats = m_Stats[static_cast<size_t>(level)];
        for (size_t i = 0; i < std::size(kRows); ++i) {
            char text[16];
            // 16 bytes hold any int32_t in decimal, sign included.
            std::snprintf(text, sizeof text, "%d", stats.*kRows[i].count);
            DrawTextRight(right, kRowsTopY + kRowStep * static_cast<int>(i), text, countFont, edge);
        }
    }
}

void cMenu_TitlePlayData::DrawPlayTime() const {
    cFontSystem& fonts = cFontSystem::GetInstance();
    DrawRowLines(kPlayTimeY - 4);
    DrawMenuText(kLabelX, kPlayTimeY, "Play Time.", fonts.Get(7));
    // Hours are not capped: past 99 they take more digits.
    char text[32];
    // 3725 seconds gives 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, printed as
    // 01:02:05.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", m_PlayTime / 3600, m_PlayTime / 60 % 60,
                  m_PlayTime % 60);
    DrawMenuText(355, kPlayTimeY, text, fonts.Get(16));
}

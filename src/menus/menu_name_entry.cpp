/*
 * Implements the shared name grid and the two screens built on it. Each screen owns a
 * cNameEntryGrid and passes in its own blink counter and pulse phase every frame, then acts on the
 * Outcome that Update returns. The replay screen writes the finished name into its slot and pops
 * itself. The ranking screen copies the name into the settings and fades down; when the fade ends
 * it enters the ranking and pushes the ranking view. In both Draws, DrawHighlight must run before
 * DrawName, because its returned alpha is what the caret is drawn with.
 */
#include "menus/menu_name_entry.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/font_system.h"
#include "core/game_math.h"
#include "core/input_system.h"
#include "core/name_entry_grid.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "core/text_format.h"
#include "game/game_control.h"
#include "game/play_params.h"
#include "game/replay_file.h"
#include "game/score_system.h"
#include "menus/menu_common.h"
#include "menus/menu_title_ranking.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr const char* kDefaultName = "TOVRAK";
constexpr int kSeStep = 0;
constexpr int kSeSaved = 1;
constexpr int kBlinkCycle = 40;  // the counter runs 0..40
constexpr int kCellSize = 40;
constexpr int kCellLeft = 197;
constexpr int kCellTop = 329;
constexpr ColorValue kHighlight = 0x7D7D00;
constexpr ColorValue kWhite = 0xFFFFFF;
constexpr int kNameY = 230;
constexpr int kTitleFont = 12;
constexpr int kNameFont = 10;
constexpr int kGridFont = 7;
constexpr int kScoreFont = 17;
constexpr int kRankingBackdrop = 100;

void RequestSe(int index) {
    cSoundSystem::GetInstance().RequestSe(index);
}

int NameWidth(const std::string& name) {
    return MeasureTextWidthWithFont(name.c_str(), 64, cFontSystem::GetInstance().Get(kNameFont), 0);
}

void DrawTitle(const char* title) {
    DrawMenuText(200, 20, title, cFontSystem::GetInstance().Get(kTitleFont));
}

}  // namespace

// ---- the grid ----

cNameEntryGrid::cNameEntryGrid() {
    const char* stored = cSystemConf::GetInstance().name;
    // strnlen stops at the array's size, so a stored name with no terminator is still read only
    // within the settings field.
    name.assign(stored, strnlen(stored, sizeof(cSystemConf::name)));
    if (name.size() > static_cast<size_t>(kNameLength)) name.resize(kNameLength);
}

cNameEntryGrid::Outcome cNameEntryGrid::Update(int& counter) {
    // The counter wraps to 0 after reaching 40, so one blink cycle is 41 frames.
    counter = counter >= kBlinkCycle ? 0 : counter + 1;
    const int* hold = cInputSystem::GetInstance().deviceHold;
    MoveCursor(hold[kActionLeft], hold[kActionRight], kColumns - 1, column, 0, 1);
    MoveCursor(hold[kActionUp], hold[kActionDown], kRows - 1, row, 0, 1);

    if (IsActionPressed(kActionOk)) {
        // This returns before the sound request, so the finishing press plays no step sound, and
        // the end cell never appends a character.
        if (column == kEndColumn && row == kEndRow) return kFinished;
        // Once the name is full, further picks are ignored but still play the step sound.
        if (name.size() < static_cast<size_t>(kNameLength)) name += g_NameEntryGrid[row][column];
        RequestSe(kSeStep);
    }
    Outcome outcome = kEditing;
    // This is checked after OK, so an OK and a cancel in the same frame append a character and
    // remove it again. If the name was already full, the net effect is only the removal.
    if (IsActionPressed(kActionCancel)) {
        if (name.empty()) {
            outcome = kCancelledOnEmpty;
        } else {
            name.pop_back();
        }
        RequestSe(kSeStep);
    }
    return outcome;
}

void cNameEntryGrid::FinishName() {
    if (name.empty()) name = kDefaultName;
}

int cNameEntryGrid::DrawHighlight(int& phase) const {
    const int x = column * kCellSize + kCellLeft;
    const int y = row * kCellSize + kCellTop;
    // The pulse alpha swings between 50 and 250. For example, phase 90 gives 150 + 100 = 250, and
    // phase 270 gives 150 - 100 = 50.
    const int alpha = 150 + static_cast<int>(100.0 * KitSin(phase * kDegToRad));
    SetBlendMode(BlendAlpha, alpha);
    // The cell is filled at the pulsing alpha, then outlined at full opacity so the border stays
    // solid.
    DrawRect(x, y, x + kCellSize, y + kCellSize, kHighlight, 1);
    SetBlendMode(BlendAlpha, 255);
    DrawRect(x, y, x + kCellSize, y + kCellSize, kWhite, 0);
    // The phase steps 360, 350, ..., 10 and then resets to 360, giving a 36-frame pulse.
    phase -= 10;
    if (phase <= 0) phase = 360;
    return alpha;
}

void cNameEntryGrid::DrawName(int counter, int alpha) const {
    const int centreX = cScreenGeometry::GetInstance().screenCenterX;
    const int width = NameWidth(name);
    DrawMenuText(centreX - width / 2, kNameY, name.c_str(),
                 cFontSystem::GetInstance().Get(kNameFont));
    DrawLineThick(250, 252, 550, 252, kWhite, 1);

    // The caret shows for counter values 0..19 and 40, which is 21 of every 41 frames.
    const bool caretShown = counter <= 19 || counter == kBlinkCycle;
    if (name.size() >= static_cast<size_t>(kNameLength) || !caretShown) return;
    // The caret sits one pixel to the right of the centred name's right edge.
    const int x = centreX + 1 + width / 2;
    SetBlendMode(BlendAlpha, alpha);
    DrawRect(x, 243, x + 20, 248, kHighlight, 1);
    SetBlendMode(BlendAlpha, 255);
    DrawRect(x, 243, x + 20, 248, kWhite, 0);
}

void cNameEntryGrid::DrawCharacters() {
    const FontHandle font = cFontSystem::GetInstance().Get(kGridFont);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const char cell[2] = {g_NameEntryGrid[r][c], '\0'};
            // Each character is inset 13 pixels right and 11 down from its cell's corner.
            DrawMenuText(210 + kCellSize * c, 340 + kCellSize * r, cell, font);
        }
    }
    // The end cell at column 9, row 3 spans x 557..597 and y 449..489. These three letters step
    // diagonally down through it.
    DrawMenuText(562, 453, "E", font);
    DrawMenuText(572, 463, "N", font);
    DrawMenuText(582, 473, "D", font);
}

// ---- the replay name entry ----

std::unique_ptr<cMenuTask> MakeMenuReplayNameEntry(int slot) {
    return std::make_unique<cMenu_ReplayNameEntry>(slot);
}

cMenu_ReplayNameEntry::cMenu_ReplayNameEntry(int slot) : slot(slot) {}

bool cMenu_ReplayNameEntry::Update() {
    switch (grid.Update(counter)) {
        case cNameEntryGrid::kFinished:
            // The settings keep the ranking's name; a replay's name is its own.
            grid.FinishName();
            // The "saved" sound only for a replay that was: a failed write keeps the slot's
            // earlier file and says why in the log.
            if (WriteReplay(slot, grid.name.c_str()) == kReplayOk) RequestSe(kSeSaved);
            // The screen pops whether or not the write succeeded.
            g_pMenuMgr->RequestPop();
            break;
        case cNameEntryGrid::kCancelledOnEmpty:
            // A cancel on an empty name leaves without writing anything to the slot.
            g_pMenuMgr->RequestPop();
            break;
        default:
            break;
    }
    return true;
}

void cMenu_ReplayNameEntry::Draw() {
    SetDrawColorScale(255, 255, 255);
    const int alpha = grid.DrawHighlight(phase);
    SetBlendMode(BlendAlpha, 255);
    DrawTitle("Replay Name.");
    grid.DrawName(counter, alpha);
    cNameEntryGrid::DrawCharacters();
}

// ---- the ranking name entry ----

std::unique_ptr<cMenuTask> MakeMenuNameEntry() {
    return std::make_unique<cMenu_NameEntry>();
}

// The place is fixed at construction from the current total and is not recomputed later.
cMenu_NameEntry::cMenu_NameEntry() : place(cScoreSystem::GetInstance().GetRankingPosition()) {
    g_pMenuMgr->SetBackdropAlpha(kRankingBackdrop);
}

bool cMenu_NameEntry::Update() {
    if (leaving) {
        // Leave runs only once the downward transition has finished, so its work happens under the
        // cover.
        if (cScreenSystem::GetInstance().IsTransitionDone()) Leave();
        return true;
    }
    if (place == 0) {
        // Nothing to enter: any button leaves.
        if (IsAnyButtonHeld()) {
            leaving = 1;
            cScreenSystem::GetInstance().StartTransitionDown(false);
        }
        return true;
    }
    if (grid.Update(counter) == cNameEntryGrid::kFinished) {
        grid.FinishName();
        // The next name entry starts from this name.
        cSystemConf& conf = cSystemConf::GetInstance();
        // Clearing the field first leaves no bytes of an earlier, longer name behind.
        std::memset(conf.name, 0, sizeof(conf.name));
        std::memcpy(conf.name, grid.name.data(), grid.name.size());
        leaving = 1;
        cScreenSystem::GetInstance().StartTransitionDown(false);
        // The grid plays no sound on the finishing press, so this screen plays it here.
        RequestSe(kSeStep);
    }
    return true;
}

void cMenu_NameEntry::Leave() {
    if (place != 0) {
        // The ranking is entered with the finished name, and the ranking view opens for the
        // current difficulty with this place.
        cScoreSystem::GetInstance().EntryRanking(grid.name.c_str());
        g_pMenuMgr->PushTask(MakeMenuTitleRanking(g_Difficulty, place));
    } else {
        // With no place there is nothing to enter, so the scene changes with the flag off.
        g_pMenuMgr->RequestSceneChange(GetGameControl().GetPlayParams().mode, false);
    }
    cScreenSystem::GetInstance().StartTransitionUp(false);
}

void cMenu_NameEntry::Draw() {
    // Without a place no cell is highlighted, and the full alpha of 255 is used.
    const int alpha = place != 0 ? grid.DrawHighlight(phase) : 255;
    SetBlendMode(BlendAlpha, 255);
    DrawTitle("Name Entry.");
    const FontHandle font = cFontSystem::GetInstance().Get(kNameFont);
    if (place == 0) {
        DrawMenuText(200, 100, "No Entry.", font);
    } else if (counter <= 9 || (counter >= 20 && counter <= 29) || counter == kBlinkCycle) {
        char rank[24];
        std::snprintf(rank, sizeof rank, "Rank %d.", place);
        DrawMenuText(200, 100, rank, font);
    }
    DrawNumberRight(600, 140, cFontSystem::GetInstance().Get(kScoreFont),
                    cScoreSystem::GetInstance().GetTotalScore(), kWhite);
    DrawLineThick(190, 160, 610, 160, kWhite, 1);
    // The name and caret are drawn only when there is a place to enter.
    if (place != 0) grid.DrawName(counter, alpha);
    cNameEntryGrid::DrawCharacters();
}

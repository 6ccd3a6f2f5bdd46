/*
 * Lists the replay slots twenty to a page and, in playback mode, opens a detail screen whose
 * ReplayPlayback carries the chosen replay from its header read to the game start. The list keeps
 * its page and row in g_ReplayListPosition, so it reopens where it was left, and rereads its
 * twenty rows whenever the page changes or the refresh flag is set. In save mode OK pushes the
 * name entry for the slot, and cancel wipes the screen down before Leave moves on. On the detail
 * screen, OK runs CanStart, then ReadLogs, then a downward wipe. Start only hands the playback to
 * the game once that wipe is done, and a refusal wipes the screen back up.
 */
#include "menus/menu_title_replay_select.h"

#include <cstdio>

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "core/text_format.h"
#include "game/game_control.h"
#include "game/menu_factories.h"
#include "game/play_params.h"
#include "game/replay_file.h"
#include "game/stage_work.h"
#include "menus/menu_common.h"
#include "menus/menu_labels.h"
#include "menus/menu_name_entry.h"
#include "menus/menu_replay_save_ask.h"

// Kept outside the menu task so the position outlives each list instance; FirstSlotOfPage,
// UpdateChoosing and Draw all read it.
ReplayListPosition g_ReplayListPosition;

namespace {

constexpr int kSeStep = 0;
constexpr int kSeStart = 1;
constexpr int kTitleFont = 12;
constexpr int kRowFont = 7;
constexpr int kDetailFont = 10;
constexpr int kScoreFont = 16;

// For example, page 2 gives 2 * 20 = 40, so its rows show slots 40 to 59.
int FirstSlotOfPage() {
    return g_ReplayListPosition.page * cMenu_TitleReplaySelect::kRowsPerPage;
}

// "Full", "Extra", or the section a practice replay played.
const char* OrderLabel(const PlayParams& params) {
    if (params.mode == PlayMode::FullGame) return "Full";
    if (params.mode == PlayMode::Extra) return "Extra";
    return SectionLabel(params.section);
}

// Zero-padded fields, so year 7, month 3, day 9 becomes "0007/03/09"; snprintf cuts the text to
// fit the 48-byte buffer.
std::string DateText(const DateRecord& date) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year, date.month, date.day);
    return text;
}

// What a replay is shown with before it is read: lives 2 and the 9-life cap, the rest 0.
void ClearReplayHeader(std::string* name, DateRecord* date, PlayParams* params) {
    name->clear();
    *date = DateRecord{};
    *params = PlayParams{};
}

// Reads the slot as far as mode asks; neither the list nor the detail screen ever starts a
// replay that cannot be played back.
int ReadReplayHeader(int slot, int mode, std::string* name, DateRecord* date, PlayParams* params,
                     StageRecord* records) {
    // The reads go into locals and are copied out only on kReplayOk, so on any other status the
    // caller's cleared values stay untouched.
    char stored[kReplayNameSize] = {};
    DateRecord readDate{};
    PlayParams read;
    // mode sets how far the slot is read: the list passes kReplayReadHeader, while
    // ReplayPlayback::Open passes kReplayReadRecords together with a records buffer.
    const int status = ReadPlayableReplay(slot, mode, stored, &readDate, &read, records);
    if (status != kReplayOk) return status;
    *name = stored;
    *date = readDate;
    *params = read;
    return kReplayOk;
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuTitleReplaySelect(bool forPlayback) {
    return std::make_unique<cMenu_TitleReplaySelect>(forPlayback);
}

std::unique_ptr<cMenuTask> MakeMenuTitleReplayDetail(int slot) {
    return std::make_unique<cMenu_TitleReplayDetail>(slot);
}

// --- the list ---

cMenu_TitleReplaySelect::cMenu_TitleReplaySelect(bool forPlayback) : forPlayback(forPlayback) {
    // Starts on the stored page, so a reopened list shows the page it was left on.
    Refresh(FirstSlotOfPage());
}

// Each row is cleared before its read, so a failed slot keeps default fields and only its status
// differs; one call also clears the refresh flag.
void cMenu_TitleReplaySelect::Refresh(int firstSlot) {
    for (int i = 0; i < kRowsPerPage; ++i) {
        Row& row = rows[static_cast<size_t>(i)];
        ClearReplayHeader(&row.name, &row.date, &row.params);
        row.status = ReadReplayHeader(firstSlot + i, kReplayReadHeader, &row.name, &row.date,
                                      &row.params, nullptr);
    }
    refresh = 0;
}

// While leaving, input is ignored and each frame only checks whether the downward wipe has
// finished.
bool cMenu_TitleReplaySelect::Update() {
    if (!leaving) {
        UpdateChoosing();
    } else if (cScreenSystem::GetInstance().IsTransitionDone()) {
        Leave();
    }
    return true;
}

void cMenu_TitleReplaySelect::UpdateChoosing() {
    // Set after the name entry was pushed, so a replay saved there shows up on the next frame this
    // list updates.
    if (refresh) Refresh(FirstSlotOfPage());
    const int* hold = cInputSystem::GetInstance().deviceHold;
    ReplayListPosition& at = g_ReplayListPosition;
    // The page moves in 0..kLastPage and rereads all rows; the row index is moved separately and
    // kept across page changes.
    if (MoveCursor(hold[kActionLeft], hold[kActionRight], kLastPage, at.page, 0, 1))
        Refresh(FirstSlotOfPage());
    MoveCursor(hold[kActionUp], hold[kActionDown], kRowsPerPage - 1, at.row, 0, 1);

    cSoundSystem& sound = cSoundSystem::GetInstance();
    // For example, page 1 and row 5 give slot 25.
    const int slot = FirstSlotOfPage() + at.row;
    // Saving accepts any slot, empty or invalid ones too; playback opens the detail screen only
    // for a row read as kReplayOk, and otherwise OK does nothing.
    if (IsActionPressed(kActionOk)) {
        if (!forPlayback) {
            g_pMenuMgr->PushTask(MakeMenuReplayNameEntry(slot));
            sound.RequestSe(kSeStep);
            refresh = 1;
        } else if (rows[static_cast<size_t>(at.row)].status == kReplayOk) {
            g_pMenuMgr->PushTask(MakeMenuTitleReplayDetail(slot));
            sound.RequestSe(kSeStep);
        }
    }
    // Playback mode just pops the list; save mode wipes down first and leaves through Leave once
    // the wipe is done.
    if (IsActionPressed(kActionCancel)) {
        if (forPlayback) {
            g_pMenuMgr->RequestPop();
            sound.RequestSe(kSeStep);
        } else {
            leaving = 1;
            cScreenSystem::GetInstance().StartTransitionDown(false);
        }
    }
}

// Save mode only: the finished game goes on to the ranking name entry, or a practice back to the
// practice set-up. The list stays below until the scene change that ends the run.
void cMenu_TitleReplaySelect::Leave() {
    cScreenSystem::GetInstance().StartTransitionUp(false);
    LeadOnAfterReplaySave();
}

void cMenu_TitleReplaySelect::Draw() {
    const ReplayListPosition& at = g_ReplayListPosition;
    // The bar sits at 88 + 20 * row, two pixels above that row's text at 90 + 20 * row.
    DrawCursorBar(at.row * 20 + 88, 255, 16);
    DrawMenuSeparators(60);
    SetBlendMode(BlendAlpha, 255);
    cFontSystem& fonts = cFontSystem::GetInstance();
    DrawMenuText(200, 20, "Replay Select", fonts.Get(kTitleFont));

    const FontHandle font = fonts.Get(kRowFont);
    for (int i = 0; i < kRowsPerPage; ++i) {
        const Row& row = rows[static_cast<size_t>(i)];
        const int y = 90 + 20 * i;
        char slot[16];
        std::snprintf(slot, sizeof slot, "%d", FirstSlotOfPage() + i);
        DrawMenuText(200, y, slot, font);
        // A good row shows name, order and date; kReplayInvalid shows the error text; any other
        // status, unread included, shows dashes.
        if (row.status == kReplayOk) {
            DrawMenuText(240, y, row.name.c_str(), font);
            DrawMenuText(400, y, OrderLabel(row.params), font);
            DrawMenuText(500, y, DateText(row.date).c_str(), font);
        } else if (row.status == kReplayInvalid) {
            DrawMenuText(240, y, "Error File.", font);
        } else {
            DrawMenuText(240, y, "----------", font);
            DrawMenuText(400, y, "-----", font);
            DrawMenuText(500, y, "----/--/--", font);
        }
    }
    DrawMenuHelp(forPlayback ? "リプレイを選択します。" : "リプレイの保存先を選択します。", "", "");
}

// --- the playback's start ---

int ReplayPlayback::Open(int replaySlot) {
    // Everything is reset first, so a failed open leaves a default header and zeroed records for
    // Draw to show.
    slot = replaySlot;
    ClearReplayHeader(&name, &date, &params);
    records.fill(StageRecord{});
    return ReadReplayHeader(slot, kReplayReadRecords, &name, &date, &params, records.data());
}

bool ReplayPlayback::CanStart(int chosen) const {
    // A full game starts only from a section it reached: if its recorded section is 4, choosing 5
    // is refused while 4 is accepted.
    if (params.mode == PlayMode::FullGame && params.section < chosen) return false;
    // The Extra shows the whole screen, which a turned screen cannot.
    if (params.mode == PlayMode::Extra && cSystemConf::GetInstance().IsPortrait()) return false;
    // After the mode checks, IsPlayableReplay has the last word.
    return IsPlayableReplay(params);
}

// Only a full game uses the chosen section; a practice starts at its first recorded section and
// the Extra at SectionExtra.
int ReplayPlayback::StartingSection(int chosen) const {
    if (params.mode == PlayMode::Practice) return params.firstSection;
    if (params.mode == PlayMode::Extra) return SectionExtra;
    return chosen;
}

int ReplayPlayback::ReadLogs() const {
    // The log is emptied before the whole slot is read, so it holds only this replay; no header
    // outputs are passed because Open already filled them.
    cInputSystem::GetInstance().ClearReplayLog();
    return ReadPlayableReplay(slot, kReplayReadAll, nullptr, nullptr, nullptr, nullptr);
}

// The game is given the addresses of this object's params and records, not the values.
bool ReplayPlayback::Start(int chosen) const {
    MenuGameStart start;
    start.mode = params.mode;
    start.section = StartingSection(chosen);
    start.level = params.level;
    start.replayParams = &params;
    start.replayRecords = records.data();
    if (!GetGameControl().StartFromMenu(start)) return false;
    // The backdrop alpha is cleared only once the game has accepted the start.
    g_pMenuMgr->SetBackdropAlpha(0);
    return true;
}

// --- the detail screen ---

cMenu_TitleReplayDetail::cMenu_TitleReplayDetail(int slot) {
    // Cursor c puts the bar at 270 + 25 * c, the same y as the score row of section c, so 1 marks
    // the first row.
    cursor = 1;
    if (replay.Open(slot) != kReplayOk) {
        // Closes in the frame it opened: the pop is carried out after the list's update.
        g_pMenuMgr->RequestPop();
    }
}

bool cMenu_TitleReplayDetail::Update() {
    if (!leaving) {
        UpdateChoosing();
    } else if (cScreenSystem::GetInstance().IsTransitionDone()) {
        StartPlayback();
    }
    return true;
}

void cMenu_TitleReplayDetail::UpdateChoosing() {
    const int* hold = cInputSystem::GetInstance().deviceHold;
    // Only a full game can move the cursor; the other modes ignore the chosen section when
    // starting.
    if (replay.params.mode == PlayMode::FullGame)
        MoveCursor(hold[kActionUp], hold[kActionDown], kLastStartSection, cursor, 1, 1);
    cSoundSystem& sound = cSoundSystem::GetInstance();
    if (IsActionPressed(kActionOk)) {
        // A refused OK also ignores cancel in that frame.
        if (!replay.CanStart(cursor)) return;
        // If reading the logs fails, nothing starts and the frame goes on to the cancel check.
        if (replay.ReadLogs() == kReplayOk) {
            leaving = 1;
            cScreenSystem::GetInstance().StartTransitionDown(true);
            sound.RequestSe(kSeStart);
            // The playback is on its way: a cancel in the same frame must not pop this screen
            // from under its own wipe.
            return;
        }
    }
    if (IsActionPressed(kActionCancel)) {
        g_pMenuMgr->RequestPop();
        sound.RequestSe(kSeStep);
    }
}

void cMenu_TitleReplayDetail::StartPlayback() {
    if (!replay.Start(cursor)) {
        // The game refused the replay: uncover this screen again instead of a black stack.
        leaving = 0;
        cScreenSystem::GetInstance().StartTransitionUp(true);
    }
}

void cMenu_TitleReplayDetail::Draw() {
    const PlayParams& params = replay.params;
    const auto& records = replay.records;
    DrawCursorBar(cursor * 25 + 270, 255, 16);
    DrawMenuSeparators(84);
    SetBlendMode(BlendAlpha, 255);
    cFontSystem& fonts = cFontSystem::GetInstance();
    DrawMenuText(200, 20, "Replay Start", fonts.Get(kTitleFont));

    const FontHandle text = fonts.Get(kDetailFont);
    DrawMenuText(200, 110, "Player Name", text);
    DrawMenuText(400, 110, replay.name.c_str(), text);
    DrawLineThick(200, 130, 600, 130, 0xFFFFFF, 1);
    DrawMenuText(200, 140, "Difficulty", text);
    // A section past SectionFinal is named in place of the level.
    DrawMenuText(
        400, 140,
        params.section > SectionFinal ? SectionLabel(params.section) : LevelLabel(params.level),
        text);
    DrawMenuText(200, 170, "Order", text);
    DrawMenuText(400, 170, OrderLabel(params), text);
    DrawMenuText(200, 200, "Date", text);
    DrawMenuText(400, 200, DateText(replay.date).c_str(), text);
    DrawMenuText(200, 260, "Score", text);

    const FontHandle label = fonts.Get(kRowFont);
    const FontHandle score = fonts.Get(kScoreFont);
    if (params.mode != PlayMode::FullGame) {
        DrawMenuText(220, 297, SectionLabel(params.section), label);
        const size_t s = static_cast<size_t>(params.section);
        // A section outside the record table shows a score of 0.
        const int64_t value = s < records.size() ? records[s].score : 0;
        DrawNumberRight(590, 295, score, value, 0xFFFFFF);
    } else {
        // Rows are 25 pixels apart, matching the cursor bar's step; each label is drawn 2 pixels
        // lower than its number.
        for (int s = SectionSession1; s <= kLastStartSection; ++s) {
            const int y = 295 + 25 * (s - 1);
            DrawMenuText(220, y + 2, SectionLabel(s), label);
            DrawNumberRight(590, y, score, records[static_cast<size_t>(s)].score, 0xFFFFFF);
        }
    }

    // The first help line depends on the mode, and the Extra on a portrait screen gets its own
    // line.
    const char* line1 = "リプレイを再生します。";
    if (params.mode == PlayMode::FullGame) {
        line1 = "再生したい場面を選択します。";
    } else if (params.mode == PlayMode::Extra && cSystemConf::GetInstance().IsPortrait()) {
        line1 = "Extraは縦画面未対応のため再生できません。";
    }
    DrawMenuHelp(line1, "リプレイ再生中は、ショットキーで一時停止",
                 "スペル・フィーバーキーで早送りが出来ます。");
}

// The replay slots, twenty to a page: for playback (a valid replay opens its detail screen, which
// starts the playback) or, after a game, to pick the slot the replay is saved in.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/menu_system.h"
#include "game/play_params.h"
#include "game/score_system.h"
#include "platform/kit.h"

// Where the list stood when it was last left; it reopens there. Slot = page x 20 + row.
struct ReplayListPosition {
    int page = 0;  // 0..4
    int row = 0;   // 0..19
};

extern ReplayListPosition g_ReplayListPosition;

class cMenu_TitleReplaySelect : public cMenuTask {
public:
    static constexpr int kRowsPerPage = 20;
    static constexpr int kLastPage = 4;
    // Row statuses: a ReplayResult, or not read yet.
    static constexpr int kStatusUnread = 255;

    struct Row {
        int status = kStatusUnread;
        std::string name;
        DateRecord date{};
        PlayParams params;
    };

    explicit cMenu_TitleReplaySelect(bool forPlayback);

    bool Update() override;
    void Draw() override;
    // Rereads the 20 rows from firstSlot on.
    void Refresh(int firstSlot);

    bool forPlayback;  // false: the slot to save the finished game in
    uint8_t leaving = 0;
    uint8_t refresh = 0;  // reread when the name entry has closed
    std::array<Row, kRowsPerPage> rows;

private:
    void UpdateChoosing();
    void Leave();
};

// A replay's playback as the detail screen starts it, step by step. The replay checker starts its
// playbacks through these same steps, so that it plays what the screen would play and refuses
// what the screen refuses.
struct ReplayPlayback {
    int slot = 0;
    std::string name;
    DateRecord date{};
    PlayParams params;
    std::array<StageRecord, cScoreSystem::kSectionCount> records{};

    // The screen opening on the slot: its header and section records, kept only when the slot
    // holds a replay this program plays back; a ReplayResult.
    int Open(int slot);
    // Whether OK starts the playback from the section chosen: a full game's from any section it
    // reached; the others start where they must, and the Extra not on a turned screen.
    bool CanStart(int chosen) const;
    int StartingSection(int chosen) const;
    // OK: the logs emptied and the whole replay read into them; a ReplayResult.
    int ReadLogs() const;
    // The screen covered: the game takes the playback from its starting section, or refuses it.
    bool Start(int chosen) const;
};

// One replay's header and section scores; a full game's starting section is chosen here.
class cMenu_TitleReplayDetail : public cMenuTask {
public:
    static constexpr int kLastStartSection = 7;

    explicit cMenu_TitleReplayDetail(int slot);

    bool Update() override;
    void Draw() override;

    uint8_t leaving = 0;
    ReplayPlayback replay;

private:
    void UpdateChoosing();
    void StartPlayback();
};

std::unique_ptr<cMenuTask> MakeMenuTitleReplayDetail(int slot);

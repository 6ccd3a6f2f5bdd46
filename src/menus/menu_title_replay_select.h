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

// One replay's header and section scores; a full game's starting section is chosen here.
class cMenu_TitleReplayDetail : public cMenuTask {
public:
    static constexpr int kLastStartSection = 7;

    explicit cMenu_TitleReplayDetail(int slot);

    bool Update() override;
    void Draw() override;

    int slot;
    uint8_t leaving = 0;
    std::string name;
    DateRecord date{};
    PlayParams params;
    std::array<StageRecord, cScoreSystem::kSectionCount> records{};

private:
    bool CanStart() const;
    int StartingSection() const;
    void UpdateChoosing();
    void StartPlayback();
};

std::unique_ptr<cMenuTask> MakeMenuTitleReplayDetail(int slot);

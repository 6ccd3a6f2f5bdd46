// The two name entries and the character grid they share: a name of up to ten characters is
// picked cell by cell. The replay name entry names a replay before it is written into its slot;
// the ranking name entry enters a finished game into the ranking of its level.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/menu_system.h"

// The grid cursor and the name being typed. Every screen that uses it starts from the name kept
// in the settings.
class cNameEntryGrid {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 4;
    // Picking the last cell of the last row finishes the entry.
    static constexpr int kEndColumn = 9;
    static constexpr int kEndRow = 3;

    enum Outcome { kEditing, kFinished, kCancelledOnEmpty };

    // The settings' name, cut to the length of a name: one stored longer never reaches a replay
    // or the ranking whole.
    cNameEntryGrid();

    // One frame of input: steps the screen's blink counter, moves the cursor, appends or removes
    // a character. Requests sound 0 for every handled press except the one that finishes.
    Outcome Update(int& counter);
    // "TOVRAK" for an empty name.
    void FinishName();

    // The pulsing cell under the cursor; steps the screen's pulse and returns the alpha it drew
    // with, which the caret shares.
    int DrawHighlight(int& phase) const;
    // The name, its underline and the blinking caret.
    void DrawName(int counter, int alpha) const;
    // The characters and the end cell's label.
    static void DrawCharacters();

    std::string name;
    int column = 0;
    int row = 0;
};

class cMenu_ReplayNameEntry : public cMenuTask {
public:
    explicit cMenu_ReplayNameEntry(int slot);

    bool Update() override;
    void Draw() override;

    int slot;
    cNameEntryGrid grid;
};

class cMenu_NameEntry : public cMenuTask {
public:
    // Takes the place the game's total would take; the backdrop at 100.
    cMenu_NameEntry();

    bool Update() override;
    void Draw() override;

    cNameEntryGrid grid;
    int place = 0;  // 1..10, 0 when the total places nowhere
    uint8_t leaving = 0;

private:
    void Leave();
};

std::unique_ptr<cMenuTask> MakeMenuNameEntry();
// The replay list in save mode names the replay for its slot (0..99) with this.
std::unique_ptr<cMenuTask> MakeMenuReplayNameEntry(int slot);

// A private game folder for a headless run: a fresh temporary folder, current while the object
// lives, with the data of a real game folder linked in. Nothing the run writes (replays, and the
// settings, key and play-data files the game keeps) reaches the player's own folders: they go
// into this folder, and those the game writes at exit find it gone.
#pragma once

#include <string>

class cScratchGameFolder {
public:
    cScratchGameFolder() = default;
    // Removes the folder with everything in it; the current folder stays where it is (gone), so
    // that the files written at exit still find nowhere to go.
    ~cScratchGameFolder();
    cScratchGameFolder(const cScratchGameFolder&) = delete;
    cScratchGameFolder& operator=(const cScratchGameFolder&) = delete;

    // Creates the folder with data/ linked to gameFolder's and a Replay folder, and enters it.
    // false with a message in error when gameFolder has no data or the folder cannot be made.
    bool Enter(const std::string& gameFolder, std::string* error);

    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// The data archive reader as the game sees it. Starting the reader installs its file-access
// table in the kit, so every file the kit reads for the game (image tables, pictures, sounds,
// shaders) is looked for in a data archive first: "data/img/x.png" is member "img/x.png" of
// "data.<extension>" when that archive exists (the outermost folder with an archive wins), else
// the loose file. Font files do not pass through here.
//
// Paths are UTF-8 and may use "\" or "/"; folder and member names match case-insensitively.
#pragma once

#include <cstdint>

#include "platform/kit.h"

// The extension that marks archives ("vorn" for the game); an empty text or one of 64 characters
// or more restores the default "ARC".
int SetArchiveExtension(const char* extension);
// The key text (its first 12 bytes are kept); null: archives without a key. Archives already
// open keep the key they were opened with.
int SetArchiveKey(const char* keyText);

// Called by the game's start-up right after the kit has started, and before the end of the kit.
// EndArchiveReader releases the archives and gives the kit back its loose-file table; -1 when
// the reader was not started.
int StartArchiveReader();
int EndArchiveReader();

// The reader's table of the 13 file-access operations.
const FileAccessTable* GetArchiveFileAccessTable();

constexpr int kMaxOpenArchives = 4096;
constexpr int kMaxOpenArchiveFiles = 32768;

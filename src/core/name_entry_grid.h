// The characters of the name-entry screen, row by row.
#pragma once

extern const char g_NameEntryGrid[4][11];

/*
 * Four rows of ten characters; each row's eleventh byte is its terminator.
 */
#include "core/name_entry_grid.h"

const char g_NameEntryGrid[4][11] = {
    "0123456789",
    "ABCDEFGHIJ",
    "KLMNOPQRST",
    "UVWXYZ._  ",
};

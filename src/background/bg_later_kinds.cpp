#include "background/bg_later_kinds.h"

// It lasts the whole section: far longer than any fight.
cBGObj_CloudEscape::cBGObj_CloudEscape() {
    age.Set(0);
    minLife = 999999;
}

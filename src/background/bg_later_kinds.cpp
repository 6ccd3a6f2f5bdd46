#include "background/bg_later_kinds.h"

cBGObj_CloudCircle* g_pCloudCircle = nullptr;

// It lasts the whole section: far longer than any fight.
cBGObj_CloudEscape::cBGObj_CloudEscape() {
    age.Set(0);
    minLife = 999999;
}

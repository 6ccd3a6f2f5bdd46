#include "background/background.h"

cBackGround& cBackGround::GetInstance() {
    static cBackGround instance;
    return instance;
}

void cBackGround::Clear() {
    cMasterBase::Clear();
    baseColor = 0x000000;
    gridOn = 0;
    gridColor = 0xFFFFFF;
}

void cBackGround::SetBaseColor(int colour) {
    baseColorOn = 1;
    baseColor = colour;
}

// The base picture and the grid come with the backgrounds.
void cBackGround::DrawBase() {}

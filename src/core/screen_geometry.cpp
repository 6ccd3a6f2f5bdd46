/*
 * Keeps one shared screen size, play area and their centres; the Set methods fill them in, and
 * every reader reaches them through GetInstance.
 */
#include "core/screen_geometry.h"

cScreenGeometry& cScreenGeometry::GetInstance() {
    static cScreenGeometry geometry;
    return geometry;
}

void cScreenGeometry::SetStandardScreen() {
    screenWidth = 800;
    screenHeight = 600;
    screenCenterX = 400;
    screenCenterY = 300;
}

void cScreenGeometry::SetStandardPlayArea() {
    SetPlayArea(175, 0, 625, 600);
}

void cScreenGeometry::SetWholeScreenPlayArea() {
    SetPlayArea(0, 0, 800, 600);
}

void cScreenGeometry::SetPlayArea(int left, int top, int right, int bottom) {
    playLeft = left;
    playTop = top;
    playRight = right;
    playBottom = bottom;
    // Integer centres: the standard area gives 400, 300.
    playCenterX = (left + right) / 2;
    playCenterY = (top + bottom) / 2;
}

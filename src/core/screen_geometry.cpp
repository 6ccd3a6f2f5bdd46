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
    playLeft = 175;
    playTop = 0;
    playRight = 625;
    playBottom = 600;
    playCenterX = 400;
    playCenterY = 300;
}

void cScreenGeometry::SetWholeScreenPlayArea() {
    playLeft = 0;
    playTop = 0;
    playRight = 800;
    playBottom = 600;
    playCenterX = 400;
    playCenterY = 300;
}

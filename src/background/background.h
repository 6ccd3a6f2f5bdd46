// The background manager: owns everything drawn behind the play, draws the flat base of the play
// area before the draw layers, and makes each kind of background. The section scripts keep the
// objects the creators hand back (they live until the manager is cleared) to steer them.
#pragma once

#include <cstdint>

#include "background/background_obj.h"
#include "background/bg_cloud_circle.h"
#include "background/bg_cloud_escape.h"
#include "background/bg_cloud_heaven.h"
#include "background/bg_fill_screen.h"
#include "background/bg_forest.h"
#include "background/bg_stone_road.h"
#include "background/bg_wire_grid.h"
#include "core/master_base.h"
#include "core/vec2.h"

class cBackGround : public cMasterBase {
public:
    static constexpr const char* kTablePath = "data/img/Back/Obj_BackGround.csv";
    // Long enough to outlast any section: the composed backgrounds end only with Clear.
    static constexpr int kSectionLife = 999999;

    static cBackGround& GetInstance();

    // Empties the lists; black base, grid off, white grid.
    void Clear() override;
    void SetBaseColor(int colour);
    // Drawn first of every frame, under the draw layers: "Base" in the base colour (the colour
    // override wins while it is on) and, with the grid on, "Grid" over it in the grid colour.
    void DrawBase();

    // Every creator sets its object up, alpha-blended at image row 0, and puts it on pending.
    // The int arguments marked unused are read by nothing. A key missing from the table gives an
    // object that runs its course but draws nothing.

    // The tutorial's floor, heading down at speed; the fine grid below speed 1.
    void AddWireGrid(int layer, int unused, int colour, cVec2 pos, double speed);
    // The first stage's forest on layer 0, scrolling down at speed whatever its rotation, which
    // only turns its picture. Mind the order: the rotation comes before the speed.
    cBGObj_Forest* AddForest(int unused, cVec2 drawPoint, double rotation, double speed);
    // The first boss's forest road, set up as the forest.
    cBGObj_ForestLoad* AddForestLoad(int unused, cVec2 drawPoint, double rotation, double speed);
    // A drifting picture (clouds), dropped once it has left the play area after 2000 / speed
    // frames (the speed truncated).
    void AddImage(int layer, const char* imageKey, int alpha, int colour, cVec2 pos, double heading,
                  double speed, double rotation);
    cBGObj_CloudHeaven* AddCloudHeaven(int kind, int layer, int alpha, cVec2 pos, double speed);
    // A flash on layer 4 that holds holdFrames and then fades over alpha / 10 frames.
    void AddFillScreen(int unused, int holdFrames, int alpha, int colour);
    // Heading -90 at speed: a negative speed scrolls it down.
    cBGObj_StoneTailLoad* AddStoneTailLoad(double speed, double rotation);
    cBGObj_CloudCircle* AddCloudCircle(double turnSpeed, double scrollSpeed);
    cBGObj_CloudEscape* AddCloudEscape();
    cBGObj_CloudEscapeEx* AddCloudEscapeEx();

    // The scripts write these directly as well.
    uint8_t baseColorOn = 0;  // set by SetBaseColor
    int baseColor = 0xFFFFFF;
    uint8_t gridOn = 0;
    int gridColor = 0xFFFFFF;
};

// The minimum life of a drifting picture at speed: 2000 / the truncated speed. Below 1 in
// magnitude that would divide by zero; such a slow drifter gets the life of speed 1.
int GetDrifterMinLife(double speed);

// The generated pictures: simple shapes and colours that stand in for the game's art.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace dataset {

// What a picture shows; each style knows how to paint one cell of a sheet.
enum class PictureStyle {
    Ship,        // the player: arrow body, variant 0 level, 1 leaning right, 2 left; frame = flame
    HitMark,     // small ring with a red centre
    Dart,        // player shot, pointing right (drawn turned to its heading)
    Spark,       // hit flash, one cell per step, growing and fading
    Critter,     // small enemy, row = colour, variant = facing, frame = wing beat
    Orb,         // round bullet, row = colour
    Glow,        // soft white light
    Peach,       // item
    Cloud,       // background cloud
    PanelFrame,  // full-screen side panels around a clear play area
    Banner,      // bonus banner, row = kind
    TitleBack,   // title backdrop
    Fill,        // one flat colour
    Mask,        // grey-scale transition mask, pattern 0..10
    Hud,         // score display and bonus banner pictures, pattern = HudPicture
    Bullet,      // enemy bullet shapes, row = colour, pattern = BulletShape
    Effect,      // effect pictures, pattern = EffectPicture
    Laser,       // laser table pictures, pattern = LaserPicture
    PlayerShot,  // player-shot pictures, pattern = PShotPicture
    Player,      // the player's gauges and fever wind, pattern = PlayerPicture
    Back,        // background pictures, pattern = BackPicture
    Enemy,       // enemy circles and bosses, pattern = EnemyPicture
    Event,       // event table pictures, pattern = EventPicture
    Title,       // the title logo and the boot pictures, pattern = TitlePicture
    Select,      // the player select's table, pattern = SelectPicture
    Advice,      // the one-point advice's pictures, pattern = AdvicePicture
    Result,      // the section result's pictures, pattern = ResultPicture
};

// One cell of a sheet. Cells are counted row by row; index = (row x variants + variant) x
// frames + frame, as the game addresses them.
struct CellInfo {
    int x, y, width, height;  // where the cell sits in the sheet
    int index;
    int row, variant, frame;
    int frames;  // cells per animation strip, so a style can grade its steps
};

void PaintCell(cCanvas& canvas, PictureStyle style, uint32_t colour, int pattern,
               const CellInfo& cell);

// A 0xRRGGBB colour with an alpha, clamped to 0..255.
Rgba WithAlpha(uint32_t rgb, int alpha);

// The colour of an animation row: red, orange, yellow, green, cyan, blue, purple, white.
uint32_t GetRowColour(int row);

}  // namespace dataset

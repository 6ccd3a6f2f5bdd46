// The generated medal icons: the achievements screen draws a row for every medal, none included,
// so each row must show something and no two may be taken for each other. The side panels'
// backdrop keeps its rules out of what the score display draws over it.
#include "hud_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "canvas.h"
#include "pictures.h"

namespace {

using dataset::cCanvas;
using dataset::CellInfo;

struct Look {
    int visible = 0;             // pixels with alpha above a quarter
    double r = 0, g = 0, b = 0;  // their mean colour
};

Look PaintMedalRow(int row) {
    constexpr int kSide = 36;
    cCanvas canvas(kSide, kSide);
    const CellInfo cell{0, 0, kSide, kSide, row, row, 0, 0, 1};
    dataset::PaintHudCell(canvas, 0xFFFFFF, dataset::HudMedal, cell);
    Look look;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const dataset::Rgba p = canvas.GetPixel(x, y);
            if (p.a < 64) continue;
            ++look.visible;
            look.r += p.r;
            look.g += p.g;
            look.b += p.b;
        }
    }
    if (look.visible > 0) {
        look.r /= look.visible;
        look.g /= look.visible;
        look.b /= look.visible;
    }
    return look;
}

TEST(HudPicturesTest, MedalRowsAreAllVisibleAndTellApart) {
    Look looks[4];
    for (int row = 0; row < 4; ++row) {
        looks[row] = PaintMedalRow(row);
        EXPECT_GT(looks[row].visible, 100) << "row " << row;
    }
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            const double distance = std::abs(looks[a].r - looks[b].r) +
                                    std::abs(looks[a].g - looks[b].g) +
                                    std::abs(looks[a].b - looks[b].b);
            EXPECT_GT(distance, 60.0) << "rows " << a << " and " << b;
        }
    }
}

// Where the score display draws on the panels: the three choices and the achievements on the
// left; the bonus gauges or the spell history, which reaches the bottom, on the right.
TEST(HudPicturesTest, SidePanelRulesKeepClearOfThePanelsContents) {
    constexpr int kWidth = 800, kHeight = 600;
    struct Area {
        const char* name;
        int x0, y0, x1, y1;
    };
    const Area areas[] = {
        {"choices", 4, 34, 170, 236},
        {"achievements", 10, 275, 170, 576},
        {"bonus gauges and spell history", 630, 20, 790, 600},
    };
    cCanvas canvas(kWidth, kHeight);
    const CellInfo cell{0, 0, kWidth, kHeight, 0, 0, 0, 0, 1};
    dataset::PaintCell(canvas, dataset::PictureStyle::PanelFrame, 0x40A060, 0, cell);
    for (const Area& area : areas) {
        int ruled = 0;
        for (int y = area.y0; y < area.y1; ++y) {
            const dataset::Rgba first = canvas.GetPixel(area.x0, y);
            for (int x = area.x0; x < area.x1; ++x) {
                const dataset::Rgba p = canvas.GetPixel(x, y);
                if (p.r != first.r || p.g != first.g || p.b != first.b) {
                    ++ruled;
                    break;
                }
            }
        }
        EXPECT_EQ(ruled, 0) << area.name << ": rows that are not the plain backdrop";
    }
}

}  // namespace

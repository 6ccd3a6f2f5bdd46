// The event table's entries and pictures: the Session1 opening (title, captions, ready lines,
// the heroine, the light and the fever word), the fever banner's two lines with their glows and
// the speed-line overlay of the boss events. Texts are lettered in the pixel font, light on a
// clear ground, so that they read over any background.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// What a PictureStyle::Event picture shows (its pattern number).
// Lettered pictures come in pairs: the text in the entry's colour with a dark edge, and the same
// text as a soft white glow for the additive copies drawn over it.
enum EventPicture : int {
    EventSession1,
    EventSession1Glow,
    EventCaption1,
    EventCaption1Glow,
    EventCaption2,
    EventCaption2Glow,
    EventFeverWord,
    EventKeepTheFever,
    EventKeepTheFeverGlow,
    EventNeverEnd,
    EventNeverEndGlow,
    EventReadyLines,  // cells: the three ready lines
    EventLight,       // a white light with eight rays, so that its turning shows
    EventHeroine,     // the heroine's portrait
    EventSpeedLines,  // cells: four sets of speed lines round a clear middle
};

void AddEventEntries(std::vector<ImageEntry>& entries);

void PaintEventCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset

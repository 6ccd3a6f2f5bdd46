// The event table's entries and pictures: the Session1 opening (title, captions, ready lines,
// the heroine, the light and the fever word), the fever banner's two lines with their glows, the
// speed-line overlay of the boss events, and the Session2 opening and cloud warning. Texts are
// lettered in the pixel font, light on a clear ground, so that they read over any background.
#pragma once

#include <cstdint>
#include <string_view>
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
    // The Session2 opening and cloud warning.
    EventStage2Caption,
    EventStage3Caption,  // the Session3 opening, drawn as the Session2 one
    EventWarningGrad,    // red hazard bands at the top and bottom of the play area
    EventWarningBar,     // a black band edged with hazard stripes
    EventWarningWord,
    EventWarningWordGlow,
    EventWarningRing,      // a ring with ticks, so that its turn shows
    EventWarningRingGlow,  // the same ring as a soft white glow
    EventHeroineRing,      // a dashed inner ring
    EventHeroineRingGlow,
    EventCloudPanel,  // the diagram's dark panel with a light frame
    EventCloudZone,
    EventCloudIcon,     // a cloud seen in the diagram
    EventCloudEnemies,  // red marks inside the cloud, over the icon every other frame
    EventCloudCursor,   // a reticle
    EventCalloutUp,     // a label frame with a leader down to the right
    EventCalloutDown,   // a label frame with a leader up to the left
    EventSystemTitle,
    EventQuestion,
};

void AddEventEntries(std::vector<ImageEntry>& entries);

// The text centred in the cell, in the pixel font with its dark edge.
void PaintText(cCanvas& canvas, const CellInfo& cell, std::string_view text, int scale,
               uint32_t colour);
// The text as white light: a soft halo round white letters, without the dark edge, so that an
// additive copy brightens the letters and their surroundings only.
void PaintTextGlow(cCanvas& canvas, const CellInfo& cell, std::string_view text, int scale);

void PaintEventCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset

// The boss events' pictures in the event table: each boss's cut-in portrait (with a white
// silhouette for the trailing and glowing copies), smiling portrait, name plates and spell-name
// plates; the second boss's caution bands; the sisters' name cards; the final boss's opening
// texts, emblem and last-spell title; and the extra section's opening texts. Every boss keeps
// one look (hair, eyes, dress, what she wears) across her pictures, and plates are lettered on a
// dark band so that they read over any picture.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// The event pictures' pattern numbers from here on are the boss events'.
inline constexpr int kFirstBossEventPicture = 100;

enum BossEventPicture : int {
    BossPortrait = kFirstBossEventPicture,  // colour picks the boss (BossLook)
    BossSilhouette,                         // the portrait as white light
    BossSmile,                              // the boss's smiling face; the sisters as three
    BossSpellPlate,                         // rows: the spells' names; colour picks the boss
    BossNamePlate,                          // rows: a glitch each; colour picks the plate
    BossCautionBand,                        // yellow and black, lettered CAUTION
    BossCautionBandGlow,
    BossCautionMark,  // a warning triangle
    BossCautionMarkGlow,
    BossLettering,       // rows: texts of a set; colour picks the set (BossText)
    BossLetteringGlow,   // the same texts as white light
    BossUprightLetters,  // rows: a word with its letters one under the other
    BossEmblem,          // the final boss's crest
};

// Who a portrait, smile or plate belongs to (their colour field).
enum BossLook : uint32_t {
    LookBelika,
    LookFen,
    LookTamsin,
    LookOdessa,
    LookKerris,
    LookSarai,
    LookZol,
    LookSisters,  // the smile: all three
};

// The lettered sets (their colour field).
enum BossText : uint32_t {
    TextBelikaName,
    TextBelikaTitle,
    TextFenName,
    TextSisterNames,
    TextFamilyNames,
    TextLastSpell,
    TextFinalScroll,  // the faint lines of the final opening, then its title
    TextFinalCaptions,
    TextFinalNames,
    TextFinalWords,
    TextExtraPieces,
    TextExtraTitle,
    TextTrio,
};

void AddBossEventEntries(std::vector<ImageEntry>& entries);

void PaintBossEventCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset

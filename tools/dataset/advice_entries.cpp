/*
 * Paints the two one-point-advice screens, a teacher and an Extra boss, each one whole 800 x 600
 * picture listed in the title table. AddAdviceEntries lists both with a colour and a pattern
 * number, and PaintAdviceCell switches on that number to pick a painter. Each painter builds its
 * picture in layers: a vertical gradient sky, scenery, an underlined title, the figure, and the
 * speech panel last so that nothing covers it. All coordinates are offsets from the cell's
 * top-left corner.
 */
#include "advice_entries.h"

#include "hud_pictures.h"

namespace dataset {

namespace {

constexpr CellGrid kScreen{0, 1, 1, 800, 600};

// Where the screen writes its lines: up to six lines of 17 characters from (240, 335).
constexpr int kPanelX = 225, kPanelY = 318, kPanelW = 550, kPanelH = 160;

// Blends each 8-bit channel at bits 16, 8 and 0 linearly and rounds to nearest; bits 24 to 31 are
// dropped. Example: 0x000000 and 0x0000FF at t 0.5 give 127.5 + 0.5, so 0x000080.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto part = [&](int shift) {
        const double x = ((a >> shift) & 0xFF) * (1.0 - t) + ((b >> shift) & 0xFF) * t;
        return static_cast<uint32_t>(x + 0.5) << shift;
    };
    return part(16) | part(8) | part(0);
}

void PaintSky(cCanvas& c, const CellInfo& cell, uint32_t top, uint32_t bottom) {
    // Row y uses t = y / (height - 1), so the first row is exactly top and the last exactly
    // bottom; for a height of 600, row 599 gets t 1.
    for (int y = 0; y < cell.height; ++y)
        c.FillRect(cell.x, cell.y + y, cell.width, 1,
                   WithAlpha(Mix(top, bottom, static_cast<double>(y) / (cell.height - 1)), 255));
}

// A dark plate with a bright border and a tail pointing at the speaker on the left.
void PaintSpeechPanel(cCanvas& c, const CellInfo& cell, uint32_t accent) {
    // The border is a rectangle 3 pixels larger on every side, and the dark plate is filled over
    // it, leaving a 3-pixel frame. Swapping the two fills would hide the plate.
    const int x = cell.x + kPanelX, y = cell.y + kPanelY;
    const Rgba edge = WithAlpha(accent, 255);
    c.FillRect(x - 3, y - 3, kPanelW + 6, kPanelH + 6, edge);
    c.FillRect(x, y, kPanelW, kPanelH, WithAlpha(0x0A0A14, 255));
    // The tail starts on the border's left edge and points 37 pixels further left, towards the
    // figure.
    const double tail[] = {x - 3.0, y + 40.0, x - 40.0, y + 62.0, x - 3.0, y + 70.0};
    c.FillPolygon(tail, 3, edge);
}

void PaintTitle(cCanvas& c, const CellInfo& cell, const char* text, uint32_t colour) {
    DrawCellText(c, cell, 60, text, 5, colour);
    const int width = MeasurePixelText(text, 5);
    // The underline is the measured text width, centred. Example: text 300 wide in an 800-wide
    // cell starts at x 250.
    c.FillRect(cell.x + (cell.width - width) / 2, cell.y + 104, width, 4, WithAlpha(colour, 255));
}

// The teacher: a round head with glasses, a gown, and a pointer raised towards the panel.
void PaintTeacher(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    PaintSky(c, cell, 0x101838, 0x283868);
    for (int i = 0; i < 12; ++i)
        c.FillRect(cell.x + 40 + i * 64, cell.y + 150, 2, 140, WithAlpha(0x3A4A80, 255));
    PaintTitle(c, cell, "ONE POINT ADVICE", 0xFFE070);
    // The gown runs from cy + 60 to cy + 270, which reaches y 600, the cell's bottom edge. It is
    // drawn before the head so the head overlaps it.
    const double cx = cell.x + 120, cy = cell.y + 330;
    const double gown[] = {cx - 70, cy + 270, cx - 45, cy + 60,
                           cx + 45, cy + 60,  cx + 70, cy + 270};
    c.FillPolygon(gown, 4, WithAlpha(colour, 255));
    c.FillCircle(cx, cy, 48, WithAlpha(0xF0D0B0, 255));
    c.FillEllipse(cx, cy - 34, 52, 22, WithAlpha(0x402818, 255));
    c.DrawRing(cx - 17, cy + 4, 11, 3, WithAlpha(0x202020, 255));
    c.DrawRing(cx + 17, cy + 4, 11, 3, WithAlpha(0x202020, 255));
    c.FillRect(static_cast<int>(cx) - 6, static_cast<int>(cy) + 3, 12, 3, WithAlpha(0x202020, 255));
    c.FillEllipse(cx, cy + 28, 10, 4, WithAlpha(0xC04040, 255));
    // The pointer's far edge reaches x 221, just short of the panel border at 222.
    const double pointer[] = {cx + 40,  cy + 100, cx + 95, cy - 10,
                              cx + 101, cy - 7,   cx + 46, cy + 104};
    c.FillPolygon(pointer, 4, WithAlpha(0xC09060, 255));
    c.FillCircle(cx + 98, cy - 9, 5, WithAlpha(0xFFFFFF, 255));
    PaintSpeechPanel(c, cell, 0xFFE070);
}

// The Extra boss: a dark figure with horns before a red glow.
void PaintExtraBoss(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    PaintSky(c, cell, 0x200818, 0x501028);
    c.FillGlow(cell.x + 120, cell.y + 320, 180, WithAlpha(colour, 150));
    c.DrawRing(cell.x + 120, cell.y + 320, 150, 3, WithAlpha(colour, 200));
    c.DrawRing(cell.x + 120, cell.y + 320, 120, 2, WithAlpha(colour, 160));
    PaintTitle(c, cell, "EXTRA", 0xFF6080);
    const double cx = cell.x + 120, cy = cell.y + 320;
    const double dress[] = {cx - 80, cy + 280, cx - 40, cy + 60,
                            cx + 40, cy + 60,  cx + 80, cy + 280};
    c.FillPolygon(dress, 4, WithAlpha(0x180818, 255));
    const double hair[] = {cx - 56, cy + 90, cx - 50, cy - 30, cx + 50, cy - 30, cx + 56, cy + 90};
    // The hair is drawn before the face circle so that the face covers its middle. The horns are
    // drawn afterwards and so lie on top.
    c.FillPolygon(hair, 4, WithAlpha(0x301030, 255));
    c.FillCircle(cx, cy, 44, WithAlpha(0xF4E0E8, 255));
    const double left[] = {cx - 38, cy - 26, cx - 62, cy - 86, cx - 20, cy - 40};
    const double right[] = {cx + 38, cy - 26, cx + 62, cy - 86, cx + 20, cy - 40};
    c.FillPolygon(left, 3, WithAlpha(0x802040, 255));
    c.FillPolygon(right, 3, WithAlpha(0x802040, 255));
    c.FillEllipse(cx - 16, cy + 2, 7, 5, WithAlpha(colour, 255));
    c.FillEllipse(cx + 16, cy + 2, 7, 5, WithAlpha(colour, 255));
    const double smile[] = {cx - 14, cy + 22, cx + 14, cy + 22, cx, cy + 30};
    c.FillPolygon(smile, 3, WithAlpha(0x600020, 255));
    PaintSpeechPanel(c, cell, 0xFF6080);
}

}  // namespace

void AddAdviceEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    e.push_back(MakeImageEntry(kTitleCsv, "OnePoint", "data/img/System/OnePoint.png", kScreen)
                    .Paint(P::Advice, 0x4060C0, AdviceTeacher));
    e.push_back(MakeImageEntry(kTitleCsv, "OnePointZ", "data/img/System/OnePointZ.png", kScreen)
                    .Paint(P::Advice, 0xFF2050, AdviceExtraBoss));
}

// Any pattern other than the two known ones paints nothing and leaves the cell as it was.
void PaintAdviceCell(cCanvas& c, uint32_t colour, int pattern, const CellInfo& cell) {
    switch (pattern) {
        case AdviceTeacher:
            PaintTeacher(c, cell, colour);
            break;
        case AdviceExtraBoss:
            PaintExtraBoss(c, cell, colour);
            break;
        default:
            break;
    }
}

}  // namespace dataset

/*
 * Builds the event-table entries for the boss scenes (cut-in portraits, white silhouettes, smiling
 * faces, spell-name plates, lettering, the second boss's caution band and mark, and the final
 * boss's crest) and paints each of their cells. AddBossEventEntries pushes one entry per table row
 * with a pattern number and a colour field. PaintBossEventCell later switches on the pattern, and
 * for most patterns reads that colour field as an index: a look for figures and spell plates, a
 * text set for lettering. Figures are layered inside a Frame, each step painting over the last,
 * and every text cell picks its line by cell.row.
 */
#include "boss_event_entries.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "event_entries.h"
#include "hud_pictures.h"

namespace dataset {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kCsv = kGameEventCsv;

// Clamps alpha to 0..255 before the byte cast, so values such as 200 * edge or a * 0.8 cannot wrap
// round; with no alpha given the ink is opaque.
Rgba Ink(uint32_t rgb, double alpha = 255.0) {
    return MakeRgb(rgb, static_cast<uint8_t>(std::clamp(alpha, 0.0, 255.0)));
}

uint32_t Darker(uint32_t rgb, double t) {
    auto ch = [&](int shift) {
        const double v = (rgb >> shift) & 0xFF;
        return static_cast<uint32_t>(std::lround(v * (1.0 - t))) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// ---- Portraits ----

enum class Hair { Long, Short, Twin, Hood };
// Wings and Halo are painted behind the figure by PaintWearBehind; Horns, Crown and Ribbon in
// front of the head by PaintWearFront; None paints nothing in either.
enum class Wear { None, Wings, Horns, Crown, Ribbon, Halo };

// One figure's palette and build: hair, eye, dress and trim colours, which shapes it wears, and
// the pixel offset inside the cell that its Frame is centred on.
struct Look {
    uint32_t hair, eyes, dress, trim;
    Hair style;
    Wear wear;
    int pivotX, pivotY;  // where the events pin the cut-in: the figure stands round it
};

// Skin tone for face and neck; the smiling mouth also reuses it to cover the top of the red mouth
// ellipse.
constexpr uint32_t kSkin = 0xFFE2D2;

// Looks are addressed by position in the table; callers pass the colour field of a table row as
// the index.
const Look& GetLook(uint32_t who) {
    static const Look kLooks[] = {
        {0x60D0A0, 0xFFB020, 0x1E4430, 0xA0FF80, Hair::Long, Wear::Wings, 375, 500},   // Belika
        {0xFF6030, 0xFFE040, 0x202020, 0xFFD020, Hair::Short, Wear::Horns, 375, 500},  // Fen
        {0x40B0B0, 0x2080FF, 0xE8F4F4, 0xF05070, Hair::Long, Wear::Ribbon, 512, 512},  // Tamsin
        {0xD050A0, 0xC020C0, 0x602040, 0xFF90D0, Hair::Twin, Wear::None, 512, 512},    // Odessa
        {0x5070E0, 0xFFC040, 0x1C2450, 0x90B0FF, Hair::Hood, Wear::Halo, 512, 512},    // Kerris
        {0xB060FF, 0xFF3050, 0x301050, 0xFFD040, Hair::Long, Wear::Crown, 512, 512},   // Sarai
        {0xD0D0E0, 0xD02040, 0x181018, 0xD02050, Hair::Short, Wear::Horns, 512, 512},  // Zol
    };
    // An index past the end is clamped to the last look, e.g. 9 becomes min(9, 6) = 6.
    return kLooks[std::min<uint32_t>(who, std::size(kLooks) - 1)];
}

// A figure's own frame: (x, y) in thousandths of the figure's height round its middle.
struct Frame {
    // The canvas every shape of the figure is painted on.
    cCanvas& c;
    // Centre in canvas pixels and the scale u in pixels per unit, so a unit length of 100 becomes
    // 75 pixels at u = 0.75.
    double cx, cy, u;

    // Maps a figure unit to a canvas pixel; Y below is the same for rows.
    double X(double x) const { return cx + x * u; }
    double Y(double y) const { return cy + y * u; }
    void Ellipse(double x, double y, double rx, double ry, Rgba ink) const {
        c.FillEllipse(X(x), Y(y), rx * u, ry * u, ink);
    }
    // Takes flat x, y pairs in figure units, copies them, maps each pair through X and Y, and
    // passes size / 2 as the point count.
    void Polygon(std::initializer_list<double> xy, Rgba ink) const {
        std::vector<double> at(xy);
        for (size_t i = 0; i < at.size(); i += 2) {
            at[i] = X(at[i]);
            at[i + 1] = Y(at[i + 1]);
        }
        c.FillPolygon(at.data(), static_cast<int>(at.size() / 2), ink);
    }
};

// Each wing is mirrored by side: a broad trim-coloured shape at alpha 220, then a darker inner
// vane over it.
void PaintWearBehind(const Frame& f, const Look& look) {
    if (look.wear == Wear::Wings) {
        for (double side : {-1.0, 1.0}) {
            f.Polygon({side * 100, -40, side * 470, -330, side * 430, -120, side * 480, 40,
                       side * 360, 120, side * 130, 100},
                      Ink(look.trim, 220));
            f.Polygon({side * 130, 0, side * 400, -230, side * 330, 60},
                      Ink(Darker(look.trim, 0.35)));
        }
    }
    // The halo is a ring 175 units across its radius and 12 thick, centred above the head; radius
    // and width are scaled by u by hand because DrawRing is called on the canvas directly.
    if (look.wear == Wear::Halo)
        f.c.DrawRing(f.X(0), f.Y(-300), 175 * f.u, 12 * f.u, Ink(look.trim));
}

// Hair that falls behind the body, painted before PaintBody so that the dress overlaps it.
void PaintBackHair(const Frame& f, const Look& look) {
    const Rgba hair = Ink(look.hair);
    switch (look.style) {
        case Hair::Long:
            // Long hair is a five-point shape from above the head down to about y 230, past the
            // shoulders.
            f.Polygon({-135, -250, 135, -250, 200, 180, 0, 230, -200, 180}, hair);
            break;
        case Hair::Twin:
            f.Ellipse(-215, 10, 70, 230, hair);
            f.Ellipse(215, 10, 70, 230, hair);
            break;
        case Hair::Hood:
            // Hood: an outer ellipse in the dress colour with a darker lining inside it; PaintHead
            // uses the same 0.4 darkening so the back of the head blends with this lining.
            f.Ellipse(0, -220, 185, 200, Ink(look.dress));
            f.Ellipse(0, -210, 160, 170, Ink(Darker(look.dress, 0.4)));
            break;
        // Short hair leaves nothing behind; the head ellipse and fringe carry it alone.
        case Hair::Short:
            break;
    }
}

// Dress as a trapezoid from the shoulders (y -60) to the hem (y 480), then the hem band, collar
// and darker sleeve ellipses over it; the neck comes last so it sits over the collar's top.
void PaintBody(const Frame& f, const Look& look) {
    f.Polygon({-130, -60, 130, -60, 270, 480, -270, 480}, Ink(look.dress));
    f.Polygon({-270, 480, 270, 480, 245, 420, -245, 420}, Ink(look.trim));  // the hem
    f.Polygon({-70, -60, 70, -60, 0, 60}, Ink(look.trim));                  // the collar
    for (double side : {-1.0, 1.0})
        f.Ellipse(side * 150, 120, 32, 160, Ink(Darker(look.dress, 0.25)));
    f.Ellipse(0, -95, 36, 50, Ink(kSkin));  // neck
}

// A ten-point fringe over the forehead, painted after the face ellipse so that it covers the
// face's top edge.
void PaintFringe(const Frame& f, const Look& look) {
    f.Polygon({-88, -345, 88,  -345, 112, -300, 112,  -225, 70,   -250,
               25,  -215, -25, -250, -70, -220, -112, -235, -112, -300},
              Ink(look.hair));
}

// Wings, Halo and None fall to the default branch here, since they are handled behind the figure
// or not at all.
void PaintWearFront(const Frame& f, const Look& look) {
    switch (look.wear) {
        // Two dark horns, mirrored by side, rising from above the brow to a tip at y -440.
        case Wear::Horns:
            for (double side : {-1.0, 1.0})
                f.Polygon({side * 60, -330, side * 120, -320, side * 150, -440}, Ink(0x302020));
            break;
        case Wear::Crown:
            // A nine-point crown with a jewel in the eye colour at its middle.
            f.Polygon({-90, -340, -90, -400, -55, -365, -25, -420, 0, -370, 25, -420, 55, -365, 90,
                       -400, 90, -340},
                      Ink(look.trim));
            f.Ellipse(0, -370, 12, 12, Ink(look.eyes));
            break;
        case Wear::Ribbon:
            // Two bow loops mirrored by side, then a darker knot drawn over where they meet.
            for (double side : {-1.0, 1.0})
                f.Polygon({side * 20, -360, side * 110, -410, side * 105, -320}, Ink(look.trim));
            f.Ellipse(0, -360, 20, 20, Ink(Darker(look.trim, 0.3)));
            break;
        default:
            break;
    }
}

// The head round (0, -230): hair, face, fringe. Open eyes look out; closed ones smile.
void PaintHead(const Frame& f, const Look& look, bool smiling) {
    // The back of the head; for a hood it takes the darkened dress colour instead of the hair.
    f.Ellipse(0, -240, 140, 140,
              Ink(look.style == Hair::Hood ? Darker(look.dress, 0.4) : look.hair));
    f.Ellipse(0, -215, 102, 116, Ink(kSkin));
    PaintFringe(f, look);
    // Smiling: closed eyes as dark arches, a mouth made of a red ellipse whose top half is covered
    // by a skin ellipse, leaving a crescent, and blush ellipses at alpha 150.
    if (smiling) {
        for (double side : {-1.0, 1.0})
            f.Polygon({side * 20, -205, side * 42, -232, side * 64, -205, side * 56, -203,
                       side * 42, -220, side * 28, -203},
                      Ink(0x402030));
        f.Ellipse(0, -160, 42, 26, Ink(0xC03048));
        f.Ellipse(0, -172, 46, 18, Ink(kSkin));
        f.Ellipse(-70, -175, 16, 9, Ink(0xFF9090, 150));
        f.Ellipse(70, -175, 16, 9, Ink(0xFF9090, 150));
    } else {
        for (double side : {-1.0, 1.0}) {
            f.Ellipse(side * 42, -205, 18, 26, Ink(look.eyes));
            f.Ellipse(side * 42, -200, 8, 12, Ink(Darker(look.eyes, 0.6)));
            f.Ellipse(side * 42 + 6, -214, 6, 6, Ink(0xFFFFFF));
        }
        // A small downward triangle for a closed, neutral mouth.
        f.Polygon({-14, -150, 14, -150, 0, -140}, Ink(0xC04050));
    }
    PaintWearFront(f, look);
}

// Paints strictly back to front (aura, wear behind, back hair, body, head), so each later layer
// covers the earlier ones; the head here is never smiling.
void PaintFigure(const Frame& f, const Look& look, bool aura) {
    // The aura is a trim-coloured glow of radius 290 units round the chest, at alpha 90.
    if (aura) f.c.FillGlow(f.X(0), f.Y(-40), 290 * f.u, Ink(look.trim, 90));
    PaintWearBehind(f, look);
    PaintBackHair(f, look);
    PaintBody(f, look);
    PaintHead(f, look, false);
}

// The figure, 750 pixels tall, round the point the events pin it by. The pictures end just
// past the figure on the right and below: nothing is drawn there, and every launch loads them.
Frame FigureFrame(cCanvas& c, const CellInfo& cell, const Look& look) {
    // Units scale at 0.75: the hem at y 480 lands 360 pixels below the pivot, so with pivot (375,
    // 500) it reaches row 860 of an 880-row cell, and the wings' 480-unit reach spans columns 15
    // to 735 of a 750-wide cell.
    return {c, static_cast<double>(cell.x + look.pivotX), static_cast<double>(cell.y + look.pivotY),
            0.75};
}

// The full-colour cut-in, with the aura behind the figure.
void PaintPortrait(cCanvas& c, const CellInfo& cell, const Look& look) {
    PaintFigure(FigureFrame(c, cell, look), look, true);
}

// White light in the figure's shape, for the copies the events tint or add.
void PaintSilhouette(cCanvas& c, const CellInfo& cell, const Look& look) {
    // A scratch canvas the size of the cell, so the figure's alpha can be read on its own, without
    // what is already on the target.
    cCanvas shape(cell.width, cell.height);
    const CellInfo own{0, 0, cell.width, cell.height, 0, 0, 0, 0, 1};
    // The aura is left off here so that the glow does not widen the outline.
    PaintFigure(FigureFrame(shape, own, look), look, false);
    // Each covered pixel becomes white at 0.8 of the figure's alpha, e.g. 255 becomes 204; pixels
    // with zero alpha are left untouched.
    for (int j = 0; j < cell.height; ++j)
        for (int i = 0; i < cell.width; ++i)
            if (const uint8_t a = shape.GetPixel(i, j).a; a != 0)
                c.SetPixel(cell.x + i, cell.y + j, Ink(0xFFFFFF, a * 0.8));
}

// A smiling face filling the cell; the sisters side by side.
void PaintSmile(cCanvas& c, const CellInfo& cell, uint32_t who) {
    // Faces scale with the cell's shorter side so they fit either shape of cell.
    const double side = std::min(cell.width, cell.height);
    // The sisters' index is caught before GetLook is used; three heads stand at 20%, 50% and 80%
    // across and 62% down, with u = side * 0.0011 (0.33 in a 600 x 300 cell), each painted as back
    // hair and a smiling head with no body.
    if (who == LookSisters) {
        const uint32_t sisters[] = {LookTamsin, LookKerris, LookOdessa};
        for (int k = 0; k < 3; ++k) {
            const Frame f{c, cell.x + cell.width * (0.2 + 0.3 * k), cell.y + cell.height * 0.62,
                          side * 0.0011};
            PaintBackHair(f, GetLook(sisters[k]));
            PaintHead(f, GetLook(sisters[k]), true);
        }
        return;
    }
    // A single face: u = side * 0.0026, 1.04 in a 400 x 400 cell, with its frame centre 78% down
    // so that the head, at y -230, sits in the upper middle.
    const Frame f{c, cell.x + cell.width / 2.0, cell.y + cell.height * 0.78, side * 0.0026};
    const Look& look = GetLook(who);
    // A trim-coloured glow of radius 190 units behind the head, at alpha 120.
    c.FillGlow(f.X(0), f.Y(-230), 190 * f.u, Ink(look.trim, 120));
    PaintBackHair(f, look);
    PaintHead(f, look, true);
}

// ---- Lettering ----

struct Line {
    // The words of one cell row.
    std::string_view text;
    // Ink for that row's text; the plate edge uses the first line's colour instead.
    uint32_t colour;
};

// Scale is the pixel-font multiplier handed to the text painters; the lines are addressed by
// cell.row.
struct TextSetInfo {
    int scale;
    bool plate;   // on a dark band edged in the first line's colour
    bool glitch;  // rows after the first slip sideways in bands
    std::vector<Line> lines;
};

// Sets are addressed by position, and the row index picks a line within a set.
const TextSetInfo& GetTextSet(uint32_t set) {
    static const TextSetInfo kSets[] = {
        // TextBelikaName, TextBelikaTitle: the same words, each row slipped differently.
        {9,
         false,
         true,
         {{"BELIKA", 0x60D0A0},
          {"BELIKA", 0xFFFFFF},
          {"BELIKA", 0xA0FFD0},
          {"BELIKA", 0x60D0A0},
          {"BELIKA", 0xFFFFFF},
          {"BELIKA", 0xA0FFD0}}},
        {3,
         true,
         true,
         {{"THE FOREST WARDEN", 0xA0FF80},
          {"THE FOREST WARDEN", 0xFFFFFF},
          {"THE FOREST WARDEN", 0xA0FF80},
          {"THE FOREST WARDEN", 0xFFFFFF},
          {"THE FOREST WARDEN", 0xA0FF80},
          {"THE FOREST WARDEN", 0xFFFFFF}}},
        {4, true, false, {{"FEN - THE RED ALERT", 0xFF8040}}},
        {14, false, false, {{"TAMSIN", 0x60E0E0}, {"ODESSA", 0xFF70C0}, {"KERRIS", 0x80A0FF}}},
        {4,
         true,
         false,
         {{"TAMSIN VELLSTRAND", 0x60E0E0},
          {"ODESSA VELLSTRAND", 0xFF70C0},
          {"KERRIS VELLSTRAND", 0x80A0FF},
          {"THE VELLSTRAND SISTERS", 0xFFFFFF}}},
        {7, false, false, {{"LAST SPELL", 0xFF2040}}},
        {5,
         false,
         false,
         {{"THE SKY THAT NEVER ENDS", 0x404048},
          {"ABOVE THE LAST CLOUD", 0x404048},
          {"WHERE THE SESSIONS LEAD", 0x404048},
          {"ONE MORE SONG TO PLAY", 0x404048},
          {"AND NO WAY BACK DOWN", 0x404048},
          {"SHE IS WAITING THERE", 0x404048},
          {"FINAL SESSION", 0xC01030}}},
        {4,
         false,
         false,
         {{"THE LAST SESSION BEGINS", 0x202030},
          {"ABOVE THE ENDLESS CLOUDS", 0x202030},
          {"ONE GIRL STILL FLIES", 0x202030},
          {"TO MEET THE SKY ITSELF", 0x202030},
          {"HERE SHE COMES", 0x202030}}},
        {7, true, false, {{"SARAI", 0xC080FF}, {"ORA", 0xFF70B0}}},
        {14, false, false, {{"NOW", 0xFF2040}, {"OR", 0xFF2040}, {"NEVER", 0xFF2040}}},
        {4,
         false,
         false,
         {{"BEYOND", 0xE0D0FF},
          {"THE", 0xE0D0FF},
          {"LAST", 0xE0D0FF},
          {"SKY", 0xE0D0FF},
          {"A", 0xE0D0FF},
          {"STORM", 0xE0D0FF},
          {"IS", 0xE0D0FF},
          {"WAITING", 0xE0D0FF}}},
        {4, false, false, {{"EXTRA SESSION", 0xFFFFFF}}},
        {6, false, false, {{"ORA", 0xFFFFFF}, {"VS", 0xFFFFFF}, {"SARAI", 0xFFFFFF}}},
    };
    // As with looks, an index past the end gives the last set.
    return kSets[std::min<uint32_t>(set, std::size(kSets) - 1)];
}

// The spell names of each boss, as the score display names them.
const std::vector<std::string_view>& GetSpellNames(uint32_t who) {
    // Each list's length matches the row count of its spell-plate entry: 3, 4, 5 and 8.
    static const std::vector<std::string_view> kBelika = {"SCATTER LASER ARRAY",
                                                          "SERPENT METEOR STREAM", "BURNING COMET"};
    static const std::vector<std::string_view> kFen = {"NUCLEAR EXPLOSION", "VAST FLARE",
                                                       "ABYSS PLANET STAR", "ABYSS SUN"};
    static const std::vector<std::string_view> kSisters = {
        "SOLO PART - PALE STRINGS", "SOLO PART - BRIGHT BRASS", "SOLO PART - GREY STRINGS",
        "VELL CONCERTO", "GRAND ENSEMBLE"};
    static const std::vector<std::string_view> kSarai = {
        "SKYWARD OMEN",  "MONOLITH RAIN",     "BEYOND SENSE",  "PILLAR STRIKE",
        "EARTHLY CARES", "CRIMSON GALE WALL", "PILLAR FUNNEL", "CRIMSON GALE RHAPSODY"};
    // Any index without its own list, the sisters' index among them, gets the sisters' names.
    switch (who) {
        case LookBelika:
            return kBelika;
        case LookFen:
            return kFen;
        case LookSarai:
            return kSarai;
        default:
            return kSisters;
    }
}

// A dark band across the cell, edged above and below in the colour.
void PaintPlateBand(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    // The dark fill is inset 2 rows at top and bottom so the coloured edges do not blend over it;
    // a 48-row cell gets 44 dark rows.
    c.FillRect(cell.x, cell.y + 2, cell.width, cell.height - 4, Ink(0x100C18, 170));
    c.FillRect(cell.x, cell.y, cell.width, 2, Ink(colour));
    c.FillRect(cell.x, cell.y + cell.height - 2, cell.width, 2, Ink(colour));
}

// Bands of the row's own picture slipped sideways, a different pattern a row.
void Glitch(cCanvas& c, const CellInfo& cell) {
    // The first row is left straight, so each glitched set keeps one clean copy.
    if (cell.row == 0) return;
    // Shifts read from this copy, so pixels already moved on a row are never read again.
    cCanvas copy(cell.width, cell.height);
    for (int j = 0; j < cell.height; ++j)
        for (int i = 0; i < cell.width; ++i)
            copy.SetPixel(i, j, c.GetPixel(cell.x + i, cell.y + j));
    constexpr int kBand = 6;
    for (int j = 0; j < cell.height; ++j) {
        const int band = j / kBand;
        // Only bands where (band + row) % 3 == 0 move, by twice a value from -4 to 4: row 1, band
        // 2 gives (7 + 10) % 9 - 4 = 4 and (2 + 1) % 3 = 0, so the band slips 8 pixels; row 1,
        // band 0 gives a multiplier of 0 and stays put.
        const int slip = ((cell.row * 7 + band * 5) % 9 - 4) * ((band + cell.row) % 3 == 0 ? 2 : 0);
        for (int i = 0; i < cell.width; ++i)
            c.SetPixel(cell.x + i, cell.y + j, copy.GetPixel(i - slip, j));
    }
}

// Rows past the set's lines paint nothing.
void PaintLettering(cCanvas& c, const CellInfo& cell, uint32_t set, bool glow) {
    const TextSetInfo& info = GetTextSet(set);
    if (cell.row < 0 || cell.row >= static_cast<int>(info.lines.size())) return;
    const Line& line = info.lines[static_cast<size_t>(cell.row)];
    // The glow copy gets only the glowing text: no plate and no glitch, so it traces the plain
    // letters.
    if (glow) {
        PaintTextGlow(c, cell, line.text, info.scale);
        return;
    }
    // Plate first and glitch last, so the glitch shifts text and plate together.
    if (info.plate) PaintPlateBand(c, cell, info.lines.front().colour);
    PaintText(c, cell, line.text, info.scale, line.colour);
    if (info.glitch) Glitch(c, cell);
}

// Spell names are always white at scale 3; the plate edge is the boss's trim colour, or white for
// the sisters, whose index is kept away from GetLook.
void PaintSpellPlate(cCanvas& c, const CellInfo& cell, uint32_t who) {
    const std::vector<std::string_view>& names = GetSpellNames(who);
    // Rows beyond the boss's list of names stay empty.
    if (cell.row < 0 || cell.row >= static_cast<int>(names.size())) return;
    const uint32_t colour = who == LookSisters ? 0xFFFFFF : GetLook(who).trim;
    PaintPlateBand(c, cell, colour);
    PaintText(c, cell, names[static_cast<size_t>(cell.row)], 3, 0xFFFFFF);
}

// A word down the cell, a letter under the other, for the side bars.
void PaintUprightLetters(cCanvas& c, const CellInfo& cell, uint32_t set) {
    // Rows past the set's lines paint nothing, as in PaintLettering.
    const TextSetInfo& info = GetTextSet(set);
    if (cell.row < 0 || cell.row >= static_cast<int>(info.lines.size())) return;
    const Line& line = info.lines[static_cast<size_t>(cell.row)];
    // Each letter takes 9 * scale rows; a five-letter word at scale 6 needs 270 rows, so in a
    // 600-row cell it starts at (600 - 270) / 2 = 165.
    const int step = 9 * info.scale;
    const int top = (cell.height - static_cast<int>(line.text.size()) * step) / 2;
    for (size_t k = 0; k < line.text.size(); ++k)
        DrawCellText(c, cell, top + static_cast<int>(k) * step, line.text.substr(k, 1), info.scale,
                     line.colour);
}

// ---- The second boss's caution ----

constexpr uint32_t kCautionYellow = 0xF8D020;

// Glow: one white line per row whose alpha peaks at 200 mid-height and falls towards 0 at the top
// and bottom edges; in a 48-row band row 0 gets 1 - 23.5/24, about 0.02 of that.
void PaintCautionBand(cCanvas& c, const CellInfo& cell, bool glow) {
    const int w = cell.width, h = cell.height;
    if (glow) {
        for (int j = 0; j < h; ++j) {
            const double edge = 1.0 - std::fabs(j + 0.5 - h / 2.0) / (h / 2.0);
            c.FillRect(cell.x, cell.y + j, w, 1, Ink(0xFFFFFF, 200.0 * edge));
        }
        return;
    }
    // The top and bottom 8 rows are diagonal hatching, switching between yellow and near-black
    // every 12 steps of i + j; the middle is solid yellow, all at alpha 230.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const bool stripe = j < 8 || j >= h - 8;
            const uint32_t rgb = !stripe                   ? kCautionYellow
                                 : ((i + j) / 12) % 2 == 0 ? kCautionYellow
                                                           : 0x101010;
            c.SetPixel(cell.x + i, cell.y + j, Ink(rgb, 230));
        }
    // A cell covering only the solid middle, 32 rows tall for a 48-row band, so the text is placed
    // between the stripes.
    const CellInfo middle{cell.x, cell.y + 8, w, h - 16, 0, 0, 0, 0, 1};
    DrawCellText(c, middle, (h - 16 - 21) / 2, "CAUTION   CAUTION   CAUTION   CAUTION", 3,
                 0x101010);
}

// The glow is a soft white disc centred 60% down.
void PaintCautionMark(cCanvas& c, const CellInfo& cell, bool glow) {
    const double w = cell.width, h = cell.height;
    const double x = cell.x, y = cell.y;
    if (glow) {
        c.FillGlow(x + w / 2, y + h * 0.6, std::min(w, h) * 0.55, Ink(0xFFFFFF, 230));
        return;
    }
    // A near-black triangle with a yellow one inset over it leaves a dark border: 10 pixels at the
    // top, 5 at the bottom.
    const double outer[] = {x + w / 2, y + 2, x + w - 2, y + h - 2, x + 2, y + h - 2};
    c.FillPolygon(outer, 3, Ink(0x101010));
    const double inner[] = {x + w / 2, y + 12, x + w - 12, y + h - 7, x + 12, y + h - 7};
    c.FillPolygon(inner, 3, Ink(kCautionYellow));
    // The exclamation mark: an 8-pixel-wide bar from 35% to 67% down and a dot at 80%.
    c.FillRect(static_cast<int>(x + w / 2 - 4), static_cast<int>(y + h * 0.35), 8,
               static_cast<int>(h * 0.32), Ink(0x101010));
    c.FillCircle(x + w / 2, y + h * 0.8, 5, Ink(0x101010));
}

// ---- The final boss's crest ----

void PaintEmblem(cCanvas& c, const CellInfo& cell) {
    // Painted in the final boss's colours whatever the colour field holds.
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    // r is 0.48 of the shorter side: 230.4 pixels in a 480 x 480 cell.
    const double r = std::min(cell.width, cell.height) * 0.48;
    const Look& sarai = GetLook(LookSarai);
    c.FillGlow(cx, cy, r, Ink(sarai.hair, 120));
    c.DrawRing(cx, cy, r * 0.92, r * 0.05, Ink(sarai.trim));
    c.DrawRing(cx, cy, r * 0.78, r * 0.02, Ink(sarai.trim));
    std::vector<double> star;
    for (int k = 0; k < 16; ++k) {
        // Sixteen points alternating between 0.74r and 0.3r make an eight-pointed star; k = 0
        // gives angle -pi/2, so the first point is straight up.
        const double a = kPi * k / 8.0 - kPi / 2.0, d = k % 2 == 0 ? r * 0.74 : r * 0.3;
        star.push_back(cx + std::cos(a) * d);
        star.push_back(cy + std::sin(a) * d);
    }
    c.FillPolygon(star.data(), 16, Ink(sarai.hair));
    c.FillCircle(cx, cy, r * 0.16, Ink(sarai.eyes));
    // One point stands out, so that the crest's turn shows.
    c.FillCircle(cx, cy - r * 0.85, r * 0.06, Ink(sarai.eyes));
}

// ---- The table ----

struct Row {
    // Looked up in the event table by this key.
    const char* key;
    const char* picture;
    // With 1 the picture is a single cell; otherwise the cells are stacked and painted row by row,
    // each row getting its own line or name.
    int rows;  // cells one under the other, addressed as rows
    int width, height;
    // The pattern the painter switches on.
    int pattern;
    // Not always a colour: a look index for figures and spell plates, a text-set index for
    // lettering, an RGB value for one entry, or 0 where the painter ignores it.
    uint32_t colour;
};

}  // namespace

// Appends one event entry per row, in table order.
void AddBossEventEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    // Cut-ins are pinned by (375, 500) or (512, 512): the figure stands round that point.
    static const Row kRows[] = {
        {"Belika", "data/img/Event/Belika.png", 1, 750, 880, BossPortrait, LookBelika},
        {"Belika_Smile", "data/img/Event/Belika_Smile.png", 1, 400, 400, BossSmile, LookBelika},
        {"Belika_Spell", "data/img/Event/Belika_Spell.png", 3, 450, 48, BossSpellPlate, LookBelika},
        {"Belika_Name", "data/img/Event/Belika_Name.png", 6, 420, 84, BossNamePlate,
         TextBelikaName},
        {"Belika_Name2", "data/img/Event/Belika_Name2.png", 6, 450, 40, BossNamePlate,
         TextBelikaTitle},
        {"Boss2_FenCutin", "data/img/Event/Boss2_FenCutin.png", 1, 750, 880, BossPortrait, LookFen},
        {"Boss2_FenSmile", "data/img/Event/Boss2_FenSmile.png", 1, 400, 400, BossSmile, LookFen},
        {"Boss2_FenSpell", "data/img/Event/Boss2_FenSpell.png", 4, 450, 48, BossSpellPlate,
         LookFen},
        {"Boss2_FenName", "data/img/Event/Boss2_FenName.png", 1, 500, 56, BossLettering,
         TextFenName},
        // Bands 800 wide, drawn twice 800 apart; marks every 200.
        {"Boss2_FenCaution", "data/img/Event/Boss2_FenCaution.png", 1, 800, 48, BossCautionBand, 0},
        {"Boss2_FenCautionB", "data/img/Event/Boss2_FenCautionB.png", 1, 800, 48,
         BossCautionBandGlow, 0},
        {"Boss2_FenCautionMark", "data/img/Event/Boss2_FenCautionMark.png", 1, 96, 84,
         BossCautionMark, 0},
        {"Boss2_FenCautionMarkB", "data/img/Event/Boss2_FenCautionMarkB.png", 1, 96, 84,
         BossCautionMarkGlow, 0},
        {"Cutin_Tamsin", "data/img/Event/Cutin_Tamsin.png", 1, 736, 880, BossPortrait, LookTamsin},
        {"Cutin_TamsinF", "data/img/Event/Cutin_TamsinF.png", 1, 736, 880, BossSilhouette,
         LookTamsin},
        {"Cutin_Odessa", "data/img/Event/Cutin_Odessa.png", 1, 736, 880, BossPortrait, LookOdessa},
        {"Cutin_OdessaF", "data/img/Event/Cutin_OdessaF.png", 1, 736, 880, BossSilhouette,
         LookOdessa},
        {"Cutin_Kerris", "data/img/Event/Cutin_Kerris.png", 1, 736, 880, BossPortrait, LookKerris},
        {"Cutin_KerrisF", "data/img/Event/Cutin_KerrisF.png", 1, 736, 880, BossSilhouette,
         LookKerris},
        {"Boss3_Spell", "data/img/Event/Boss3_Spell.png", 5, 450, 48, BossSpellPlate, LookSisters},
        {"Boss3_Text", "data/img/Event/Boss3_Text.png", 3, 700, 120, BossLettering,
         TextSisterNames},
        {"Boss3_TextF", "data/img/Event/Boss3_TextF.png", 3, 700, 120, BossLetteringGlow,
         TextSisterNames},
        {"Boss3_VellstrandName", "data/img/Event/Boss3_VellstrandName.png", 4, 800, 64,
         BossLettering, TextFamilyNames},
        {"Boss3_VellstrandNameF", "data/img/Event/Boss3_VellstrandNameF.png", 4, 800, 64,
         BossLetteringGlow, TextFamilyNames},
        {"Boss3_VellSmile", "data/img/Event/Boss3_VellSmile.png", 1, 600, 300, BossSmile,
         LookSisters},
        {"Cutin_Sarai", "data/img/Event/Cutin_Sarai.png", 1, 736, 880, BossPortrait, LookSarai},
        {"Cutin_SaraiSmile", "data/img/Event/Cutin_SaraiSmile.png", 1, 400, 400, BossSmile,
         LookSarai},
        {"BossF_Spell", "data/img/Event/BossF_Spell.png", 8, 450, 48, BossSpellPlate, LookSarai},
        // Drawn about (256, 32), (1024, 64) and (256, 64): their middles.
        {"BossF_LS", "data/img/Event/BossF_LS.png", 1, 512, 64, BossLettering, TextLastSpell},
        {"BossF_Str1", "data/img/Event/BossF_Str1.png", 7, 2048, 128, BossLettering,
         TextFinalScroll},
        {"BossF_Str2", "data/img/Event/BossF_Str2.png", 5, 700, 56, BossLettering,
         TextFinalCaptions},
        {"BossF_Name", "data/img/Event/BossF_Name.png", 2, 420, 64, BossLettering, TextFinalNames},
        {"Cutin_Ora", "data/img/Event/Cutin_Ora.png", 1, 500, 500, EventHeroine, 0xFFFFFF},
        {"BossF_OraSar", "data/img/Event/BossF_OraSar.png", 3, 60, 600, BossUprightLetters,
         TextTrio},
        {"BossF_FS", "data/img/Event/BossF_FS.png", 1, 480, 480, BossEmblem, 0},
        {"BossF_Are", "data/img/Event/BossF_Are.png", 3, 512, 128, BossLettering, TextFinalWords},
        {"BossEx_Str1", "data/img/Event/BossEx_Str1.png", 8, 300, 36, BossLettering,
         TextExtraPieces},
        {"BossEx_Str2", "data/img/Event/BossEx_Str2.png", 1, 600, 40, BossLettering,
         TextExtraTitle},
        {"Cutin_ZolSmile", "data/img/Event/Cutin_ZolSmile.png", 1, 400, 400, BossSmile, LookZol},
    };
    // A single picture uses the one-cell grid form; a stacked picture gives its row count, one
    // column, and that many cells.
    for (const Row& row : kRows) {
        const CellGrid grid = row.rows == 1
                                  ? CellGrid{0, 1, 1, row.width, row.height}
                                  : CellGrid{row.rows, 1, row.rows, row.width, row.height};
        // Every row becomes an Event picture whose colour and pattern come back to
        // PaintBossEventCell when the cell is painted.
        e.push_back(MakeImageEntry(kCsv, row.key, row.picture, grid)
                        .Paint(P::Event, row.colour, row.pattern));
    }
}

// Reads colour per pattern: a look for figures and spell plates, a text set for lettering and
// upright letters, ignored for the caution pictures and the crest; patterns not listed here paint
// nothing.
void PaintBossEventCell(cCanvas& c, uint32_t colour, int pattern, const CellInfo& cell) {
    switch (pattern) {
        case BossPortrait:
            PaintPortrait(c, cell, GetLook(colour));
            break;
        case BossSilhouette:
            PaintSilhouette(c, cell, GetLook(colour));
            break;
        case BossSmile:
            PaintSmile(c, cell, colour);
            break;
        case BossSpellPlate:
            PaintSpellPlate(c, cell, colour);
            break;
        case BossNamePlate:
        // Name plates and plain lettering share one path, since whether a plate is drawn comes
        // from the text set.
        case BossLettering:
            PaintLettering(c, cell, colour, false);
            break;
        case BossLetteringGlow:
            PaintLettering(c, cell, colour, true);
            break;
        case BossCautionBand:
        case BossCautionBandGlow:
            // The glow variant is chosen from the pattern itself, so the two entries share one
            // painter.
            PaintCautionBand(c, cell, pattern == BossCautionBandGlow);
            break;
        case BossCautionMark:
        case BossCautionMarkGlow:
            PaintCautionMark(c, cell, pattern == BossCautionMarkGlow);
            break;
        case BossUprightLetters:
            PaintUprightLetters(c, cell, colour);
            break;
        case BossEmblem:
            PaintEmblem(c, cell);
            break;
        default:
            break;
    }
}

}  // namespace dataset

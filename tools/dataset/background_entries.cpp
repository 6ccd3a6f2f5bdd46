#include "background_entries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dataset {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kTable = kBackGroundCsv;

Rgba Shade(uint32_t rgb, int alpha) {
    return MakeRgb(rgb, static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
}

// Mixes two colours channel by channel, t from 0 (a) to 1 (b).
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int shift) {
        const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        return static_cast<uint32_t>(std::lround(va + (vb - va) * t)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// A fixed pseudo-random sequence, so every build paints the same pictures.
class cSprinkle {
public:
    explicit cSprinkle(uint32_t seed) : m_State(seed * 2654435761u + 1u) {}
    // 0 to 1.
    double Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return (m_State & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
    }
    double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t m_State;
};

// Shapes of a picture that repeats down the screen are painted once more a period above and
// below, so that the seam never shows.
template <typename Paint>
void Wrapped(const CellInfo& cell, double y, Paint paint) {
    for (double dy : {-1.0, 0.0, 1.0}) paint(cell.y + y + dy * cell.height);
}

void PaintBase(cCanvas& c, const CellInfo& cell) {
    for (int y = 0; y < cell.height; ++y) {
        const double t = static_cast<double>(y) / cell.height;
        c.FillRect(cell.x, cell.y + y, cell.width, 1, Shade(Mix(0xB4B4B4, 0x8C8C8C, t), 255));
    }
    cSprinkle r(11);
    for (int i = 0; i < 6; ++i)
        c.FillGlow(cell.x + r.Between(0, cell.width), cell.y + r.Between(0, cell.height),
                   r.Between(120, 220), Shade(0xFFFFFF, 18));
}

void PaintGrid(cCanvas& c, const CellInfo& cell) {
    constexpr int kStep = 45;
    for (int x = 0; x < cell.width; x += kStep)
        c.FillRect(cell.x + x, cell.y, 1, cell.height, Shade(0xFFFFFF, 70));
    for (int y = 0; y < cell.height; y += kStep)
        c.FillRect(cell.x, cell.y + y, cell.width, 1, Shade(0xFFFFFF, 70));
}

// Lines both ways, the mesh centred on the picture's middle; every fourth line a little brighter.
void PaintWire(cCanvas& c, const CellInfo& cell, int mesh) {
    const int mid = cell.width / 2;
    for (int k = -(mid / mesh); k <= mid / mesh; ++k) {
        const int alpha = k % 4 == 0 ? 190 : 120;
        c.FillRect(cell.x + mid + k * mesh - 1, cell.y, 2, cell.height, Shade(0xFFFFFF, alpha));
    }
    for (int y = 0; y < cell.height; y += mesh) {
        const int alpha = (y / mesh) % 4 == 0 ? 190 : 120;
        c.FillRect(cell.x, cell.y + y, cell.width, 2, Shade(0xFFFFFF, alpha));
    }
}

// One tree crown seen from above: a shadow, the crown and a dull highlight.
void PaintCrown(cCanvas& c, double x, double y, double radius, uint32_t leaf) {
    c.FillGlow(x + radius * 0.25, y + radius * 0.3, radius * 1.25, Shade(0x081408, 150));
    c.FillCircle(x, y, radius, Shade(leaf, 255));
    c.FillGlow(x - radius * 0.3, y - radius * 0.3, radius * 0.6,
               Shade(Mix(leaf, 0x80A070, 0.3), 70));
}

void PaintForest(cCanvas& c, const CellInfo& cell) {
    c.FillRect(cell.x, cell.y, cell.width, cell.height, Shade(0x142814, 255));
    cSprinkle r(23);
    for (int i = 0; i < 150; ++i) {
        const double x = cell.x + r.Between(0, cell.width), y = r.Between(0, cell.height);
        const double radius = r.Between(28, 64);
        const uint32_t leaf = Mix(0x1A361A, 0x2E5228, r.Next());
        Wrapped(cell, y, [&](double wy) { PaintCrown(c, x, wy, radius, leaf); });
    }
}

void PaintGround(cCanvas& c, const CellInfo& cell) {
    // The worn track: lighter in the middle, fading to the sides.
    const double mid = cell.width / 2.0;
    for (int x = 0; x < cell.width; ++x) {
        const double d = std::min(std::fabs(x + 0.5 - mid) / 110.0, 1.0);
        c.FillRect(cell.x + x, cell.y, 1, cell.height,
                   Shade(Mix(0x32281C, 0x4C3F2C, 0.8 * (1.0 - d * d)), 255));
    }
    cSprinkle r(37);
    for (int i = 0; i < 40; ++i) {
        const double x = cell.x + r.Between(0, cell.width), y = r.Between(0, cell.height);
        const double radius = r.Between(30, 90);
        const uint32_t tone = r.Next() < 0.5 ? 0x241C14 : 0x44382A;
        Wrapped(cell, y, [&](double wy) { c.FillGlow(x, wy, radius, Shade(tone, 110)); });
    }
}

void PaintTreeRow(cCanvas& c, const CellInfo& cell) {
    cSprinkle r(41);
    const double edge = cell.x + cell.width * 0.45;  // where the crowns begin, facing the road
    for (int i = 0; i < 26; ++i) {
        const double y = (i + r.Between(-0.3, 0.3)) * cell.height / 26.0;
        const double radius = r.Between(34, 52);
        const double x = edge + radius + r.Between(0, cell.x + cell.width - edge - radius);
        const uint32_t leaf = Mix(0x1E3C1C, 0x34582C, r.Next());
        Wrapped(cell, y, [&](double wy) { PaintCrown(c, x, wy, radius, leaf); });
    }
}

void PaintStars(cCanvas& c, const CellInfo& cell) {
    c.FillRect(cell.x, cell.y, cell.width, cell.height, Shade(0x000000, 255));
    cSprinkle r(53);
    for (int i = 0; i < 110; ++i) {
        const double x = cell.x + r.Between(0, cell.width), y = r.Between(0, cell.height);
        const bool bright = r.Next() < 0.12;
        const double size = bright ? r.Between(1.4, 2.2) : r.Between(0.6, 1.2);
        const uint32_t tone = bright ? 0xB0B8E0 : 0x606890;
        Wrapped(cell, y, [&](double wy) {
            c.FillGlow(x, wy, size * 4.0, Shade(tone, 60));
            c.FillCircle(x, wy, size, Shade(tone, 255));
        });
    }
}

void PaintCloudRing(cCanvas& c, const CellInfo& cell) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double ring = std::min(cell.width, cell.height) * 0.33;
    cSprinkle r(67);
    for (int i = 0; i < 28; ++i) {
        const double a = 2.0 * kPi * i / 28.0;
        const double d = ring + r.Between(-18, 18);
        c.FillGlow(cx + std::cos(a) * d, cy + std::sin(a) * d, r.Between(40, 64),
                   Shade(0xC8D0DC, 110));
    }
}

// Shapes of a picture that repeats sideways, painted once more a period to each side.
template <typename Paint>
void WrappedAcross(const CellInfo& cell, double x, Paint paint) {
    for (double dx : {-1.0, 0.0, 1.0}) paint(cell.x + x + dx * cell.width);
}

// A dusky sky, darker at the top, with long banks of cloud; the banks run on across the sides.
void PaintSkyCloud(cCanvas& c, const CellInfo& cell) {
    for (int y = 0; y < cell.height; ++y) {
        const double t = static_cast<double>(y) / cell.height;
        c.FillRect(cell.x, cell.y + y, cell.width, 1, Shade(Mix(0x1C2440, 0x3A4A6A, t), 255));
    }
    cSprinkle r(71);
    for (int bank = 0; bank < 7; ++bank) {
        const double y = cell.y + r.Between(30, cell.height - 30);
        const uint32_t tone = Mix(0x56688A, 0x7A88A4, r.Next());
        for (int puff = 0; puff < 14; ++puff) {
            const double x = r.Between(0, cell.width), dy = r.Between(-18, 18);
            const double radius = r.Between(40, 80);
            WrappedAcross(cell, x,
                          [&](double wx) { c.FillGlow(wx, y + dy, radius, Shade(tone, 70)); });
        }
    }
}

// Space: near-black blue with a faint violet haze and scattered stars.
void PaintSpace(cCanvas& c, const CellInfo& cell) {
    c.FillRect(cell.x, cell.y, cell.width, cell.height, Shade(0x05060F, 255));
    cSprinkle r(79);
    for (int i = 0; i < 5; ++i)
        c.FillGlow(cell.x + r.Between(80, cell.width - 80),
                   cell.y + r.Between(80, cell.height - 80), r.Between(120, 200),
                   Shade(r.Next() < 0.5 ? 0x302060 : 0x183058, 60));
    for (int i = 0; i < 160; ++i) {
        const double x = cell.x + r.Between(2, cell.width - 2);
        const double y = cell.y + r.Between(2, cell.height - 2);
        const bool bright = r.Next() < 0.1;
        const uint32_t tone = bright ? 0xD0D8FF : 0x8088B0;
        if (bright) c.FillGlow(x, y, 6.0, Shade(tone, 90));
        c.FillCircle(x, y, bright ? 1.5 : 0.8, Shade(tone, 255));
    }
}

// A warm light fading to nothing at the edge, with eight faint rays so that its turn shows.
void PaintSunLight(cCanvas& c, const CellInfo& cell) {
    const double cx = cell.width / 2.0, cy = cell.height / 2.0, r0 = cell.width / 2.0;
    for (int j = 0; j < cell.height; ++j)
        for (int i = 0; i < cell.width; ++i) {
            const double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
            const double r = std::sqrt(dx * dx + dy * dy) / r0;
            if (r >= 1.0) continue;
            const double ray = std::pow(std::fabs(std::cos(std::atan2(dy, dx) * 4.0)), 16.0);
            const double a = (std::pow(1.0 - r, 2.5) * 0.8 + ray * 0.25 * (1.0 - r)) * 160.0;
            c.SetPixel(cell.x + i, cell.y + j, Shade(0xFFE0A0, static_cast<int>(a)));
        }
}

// Flagstones in rows of 64, each row cut at its own places; the cuts of a row close at 512, so
// the tile joins itself both ways.
void PaintStoneRoad(cCanvas& c, const CellInfo& cell) {
    constexpr int kRow = 64;
    c.FillRect(cell.x, cell.y, cell.width, cell.height, Shade(0x17171A, 255));  // the joints
    cSprinkle r(83);
    for (int top = 0; top < cell.height; top += kRow) {
        int left = static_cast<int>(r.Between(0, 60));
        const int first = left;
        while (left < first + cell.width) {
            const int rest = first + cell.width - left;
            int width = std::min(static_cast<int>(r.Between(70, 140)), rest);
            if (rest - width < 40) width = rest;  // no sliver at the end of a row
            const Rgba stone = Shade(Mix(0x2E2E33, 0x45434A, r.Next()), 255);
            // The stone without its joints, split where it crosses the side.
            for (int at = left + 2; at < left + width - 2;) {
                const int from = at % cell.width;
                const int run = std::min(left + width - 2 - at, cell.width - from);
                c.FillRect(cell.x + from, cell.y + top + 2, run, kRow - 4, stone);
                at += run;
            }
            left += width;
        }
    }
    // Wear: a few soft stains over the stones.
    for (int i = 0; i < 18; ++i) {
        const double x = r.Between(0, cell.width), y = r.Between(0, cell.height);
        const double radius = r.Between(30, 70);
        WrappedAcross(cell, x, [&](double wx) {
            Wrapped(cell, y, [&](double wy) { c.FillGlow(wx, wy, radius, Shade(0x101012, 60)); });
        });
    }
}

// Crowns on the picture's left, thinning towards the open right that faces the road.
void PaintTreeColumn(cCanvas& c, const CellInfo& cell) {
    cSprinkle r(89);
    const double edge = cell.x + cell.width * 0.6;
    for (int i = 0; i < 30; ++i) {
        const double y = (i + r.Between(-0.3, 0.3)) * cell.height / 30.0;
        const double radius = r.Between(30, 48);
        const double x = cell.x + r.Between(radius * 0.5, edge - cell.x - radius);
        const uint32_t leaf = Mix(0x1A341A, 0x2E4E28, r.Next());
        Wrapped(cell, y, [&](double wy) { PaintCrown(c, x, wy, radius, leaf); });
    }
}

// Marks round a ring, every one turned along it: little diamonds, so that the ring's turn shows.
void PaintRingMarks(cCanvas& c, double cx, double cy, double radius, int marks, double size,
                    Rgba ink) {
    for (int k = 0; k < marks; ++k) {
        const double a = 2.0 * kPi * k / marks;
        const double ux = std::cos(a), uy = std::sin(a);
        const double mx = cx + ux * radius, my = cy + uy * radius;
        const double diamond[] = {mx + ux * size,       my + uy * size,      mx - uy * size * 0.5,
                                  my + ux * size * 0.5, mx - ux * size,      my - uy * size,
                                  mx + uy * size * 0.5, my - ux * size * 0.5};
        c.FillPolygon(diamond, 4, ink);
    }
}

void PaintPulseCircle(cCanvas& c, const CellInfo& cell) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double r = std::min(cell.width, cell.height) * 0.46;
    const Rgba ink = Shade(0x70F0F0, 255);
    c.DrawRing(cx, cy, r, 5.0, ink);
    c.DrawRing(cx, cy, r * 0.86, 2.0, ink);
    c.DrawRing(cx, cy, r * 0.5, 3.0, ink);
    PaintRingMarks(c, cx, cy, r * 0.93, 24, 9.0, ink);
    PaintRingMarks(c, cx, cy, r * 0.68, 6, 22.0, Shade(0xB0FFFF, 255));
}

void PaintGlowCircle(cCanvas& c, const CellInfo& cell) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double r = std::min(cell.width, cell.height) * 0.47;
    const Rgba ink = Shade(0xE8D0FF, 230);
    c.DrawRing(cx, cy, r, 6.0, ink);
    c.DrawRing(cx, cy, r * 0.9, 2.0, ink);
    c.DrawRing(cx, cy, r * 0.42, 4.0, ink);
    PaintRingMarks(c, cx, cy, r * 0.95, 48, 5.0, ink);
    // An eight-pointed star of chords, three marks apart.
    for (int k = 0; k < 8; ++k) {
        const double a = kPi * k / 4.0, b = a + kPi * 3.0 / 4.0;
        const double x1 = cx + std::cos(a) * r * 0.88, y1 = cy + std::sin(a) * r * 0.88;
        const double x2 = cx + std::cos(b) * r * 0.88, y2 = cy + std::sin(b) * r * 0.88;
        const double len = std::hypot(x2 - x1, y2 - y1);
        const double nx = -(y2 - y1) / len * 1.5, ny = (x2 - x1) / len * 1.5;
        const double chord[] = {x1 + nx, y1 + ny, x2 + nx, y2 + ny,
                                x2 - nx, y2 - ny, x1 - nx, y1 - ny};
        c.FillPolygon(chord, 4, Shade(0xE8D0FF, 160));
    }
}

}  // namespace

void AppendBackGroundEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    struct Row {
        const char* key;
        const char* picture;
        int width, height;
        int pattern;
    };
    // The play area is 450 x 600; the tiles repeat at the periods their scrolling wraps at.
    static const Row kRows[] = {
        {"Base", "data/img/Back/Base.png", 450, 600, BackBase},
        {"Grid", "data/img/Back/Grid.png", 450, 600, BackGrid},
        {"WireFrame32", "data/img/Back/WireFrame32.png", 768, 1024, BackWireFine},
        {"WireFrame64", "data/img/Back/WireFrame64.png", 768, 1024, BackWireCoarse},
        {"Forest", "data/img/Back/Forest.png", 1024, 512, BackForest},
        {"Tuti", "data/img/Back/Tuti.png", 512, 512, BackEarth},
        {"ForestLoad", "data/img/Back/ForestLoad.png", 200, 512, BackTreeRow},
        {"StarBack", "data/img/Back/StarBack.png", 512, 512, BackStars},
        {"CloudCircle", "data/img/Back/CloudCircle.png", 512, 512, BackCloudRing},
        // The second boss's sky repeats sideways at its width; the space behind it is drawn
        // half as large again, circling the play centre.
        {"Boss2Cloud", "data/img/Back/Boss2Cloud.png", 512, 640, BackSkyCloud},
        {"Space", "data/img/Back/Space.png", 512, 512, BackSpace},
        {"SunLight", "data/img/Back/SunLight.png", 256, 256, BackSunLight},
        {"StoneTail", "data/img/Back/StoneTail.png", 512, 512, BackStoneRoad},
        {"ForestTree", "data/img/Back/ForestTree.png", 256, 512, BackTreeColumn},
        // Drawn over the play at the play centre: the sisters' three, and the final boss's
        // circles at up to 1.3 times their size.
        {"Tamsi", "data/img/Back/Tamsi.png", 512, 512, BackPulseCircle},
        {"SaraiCircle", "data/img/Back/SaraiCircle.png", 480, 480, BackGlowCircle},
    };
    for (const Row& row : kRows)
        e.push_back(MakeImageEntry(kTable, row.key, row.picture, {0, 1, 1, row.width, row.height})
                        .Paint(P::Back, 0xFFFFFF, row.pattern));
    // Clouds drift over and under the play at low alpha.
    e.push_back(MakeImageEntry(kTable, "Cloud2", "data/img/Back/Cloud2.png", {0, 1, 1, 320, 192})
                    .Paint(P::Cloud, 0xFFFFFF));
    e.push_back(MakeImageEntry(kTable, "Cloud3", "data/img/Back/Cloud3.png", {0, 1, 1, 192, 128})
                    .Paint(P::Cloud, 0xFFFFFF));
    e.push_back(MakeImageEntry(kTable, "Cloud_Scroll", "data/img/Back/Cloud_Scroll.png",
                               {0, 1, 1, 512, 256})
                    .Paint(P::Cloud, 0xFFFFFF));
}

void PaintBackCell(cCanvas& c, uint32_t /*colour*/, int pattern, const CellInfo& cell) {
    switch (pattern) {
        case BackBase:
            PaintBase(c, cell);
            break;
        case BackGrid:
            PaintGrid(c, cell);
            break;
        case BackWireFine:
            PaintWire(c, cell, 32);
            break;
        case BackWireCoarse:
            PaintWire(c, cell, 64);
            break;
        case BackForest:
            PaintForest(c, cell);
            break;
        case BackEarth:
            PaintGround(c, cell);
            break;
        case BackTreeRow:
            PaintTreeRow(c, cell);
            break;
        case BackStars:
            PaintStars(c, cell);
            break;
        case BackCloudRing:
            PaintCloudRing(c, cell);
            break;
        case BackSkyCloud:
            PaintSkyCloud(c, cell);
            break;
        case BackSpace:
            PaintSpace(c, cell);
            break;
        case BackSunLight:
            PaintSunLight(c, cell);
            break;
        case BackStoneRoad:
            PaintStoneRoad(c, cell);
            break;
        case BackTreeColumn:
            PaintTreeColumn(c, cell);
            break;
        case BackPulseCircle:
            PaintPulseCircle(c, cell);
            break;
        case BackGlowCircle:
            PaintGlowCircle(c, cell);
            break;
        default:
            break;
    }
}

}  // namespace dataset

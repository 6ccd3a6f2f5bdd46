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
        default:
            break;
    }
}

}  // namespace dataset

#include "enemy_entries.h"

#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace dataset {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The saucers' hull colour by row.
constexpr uint32_t kSaucerRows[3] = {0xE0B030, 0xE04040, 0x40D060};

Rgba Tint(uint32_t rgb, int alpha) {
    return MakeRgb(rgb, static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
}

// rgb moved toward other by t (0..1), channel by channel.
uint32_t Blend(uint32_t rgb, uint32_t other, double t) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double a = (rgb >> shift) & 0xFF, b = (other >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

// A star of points tips between an outer and an inner radius, first tip straight up.
void FillStar(cCanvas& c, double cx, double cy, int points, double outer, double inner,
              Rgba colour) {
    std::vector<double> xy;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -kPi / 2.0 + i * kPi / points;
        xy.push_back(cx + std::cos(a) * r);
        xy.push_back(cy + std::sin(a) * r);
    }
    c.FillPolygon(xy.data(), points * 2, colour);
}

void PaintRuneRing(cCanvas& c, double cx, double cy, double half, uint32_t rgb) {
    c.DrawRing(cx, cy, half - 3.0, 2.0, Tint(rgb, 230));
    c.DrawRing(cx, cy, half * 0.72, 1.5, Tint(rgb, 180));
    // Runes: small bars between the rings, twelve of them, so the turning shows.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6.0;
        const double r = half * 0.86;
        c.FillCircle(cx + std::cos(a) * r, cy + std::sin(a) * r, i % 3 == 0 ? 3.0 : 1.8,
                     Tint(rgb, 220));
    }
}

// White, so that the hue the sisters tint it with shows as it is.
void PaintTrioCircle(cCanvas& c, double cx, double cy, double half) {
    c.DrawRing(cx, cy, half - 3.0, 2.5, Tint(0xFFFFFF, 230));
    for (int k = 0; k < 5; ++k)
        c.DrawRing(cx, cy, half * (0.5 + 0.07 * k), 1.0, Tint(0xFFFFFF, 150));
    for (int k = 0; k < 3; ++k) {
        const double a = -kPi / 2.0 + k * 2.0 * kPi / 3.0;
        const double r = half * 0.86;
        c.FillCircle(cx + std::cos(a) * r, cy + std::sin(a) * r, half * 0.08, Tint(0xFFFFFF, 240));
    }
}

void PaintMagicCircle(cCanvas& c, double cx, double cy, double half) {
    c.DrawRing(cx, cy, half - 3.0, 2.5, Tint(0xFFFFFF, 230));
    c.DrawRing(cx, cy, half - 12.0, 1.5, Tint(0xFFFFFF, 200));
    // Two triangles, drawn as thin outlines of dots along their edges.
    for (int t = 0; t < 2; ++t) {
        for (int k = 0; k < 3; ++k) {
            const double a0 = -kPi / 2.0 + t * kPi + k * 2.0 * kPi / 3.0;
            const double a1 = a0 + 2.0 * kPi / 3.0;
            const double r = half - 12.0;
            for (int s = 0; s <= 24; ++s) {
                const double u = s / 24.0;
                const double px = cx + (std::cos(a0) * (1.0 - u) + std::cos(a1) * u) * r;
                const double py = cy + (std::sin(a0) * (1.0 - u) + std::sin(a1) * u) * r;
                c.FillCircle(px, py, 1.2, Tint(0xFFFFFF, 210));
            }
        }
    }
}

// The first boss: two pairs of swept wings (the far pair dim), a slender body with a golden
// trim and a bright core, under a thin halo that sets it apart from every small enemy.
void PaintWinged(cCanvas& c, double cx, double cy, double half, uint32_t rgb) {
    c.DrawRing(cx, cy - half * 0.1, half * 0.92, 1.5, Tint(0xFFE080, 150));
    const double farWings[] = {cx,
                               cy - half * 0.05,
                               cx + half * 0.98,
                               cy - half * 0.35,
                               cx + half * 0.7,
                               cy + half * 0.6,
                               cx,
                               cy + half * 0.25,
                               cx - half * 0.7,
                               cy + half * 0.6,
                               cx - half * 0.98,
                               cy - half * 0.35};
    c.FillPolygon(farWings, 6, Tint(Blend(rgb, 0x203040, 0.5), 150));
    const double wings[] = {
        cx, cy - half * 0.2, cx + half * 0.95, cy - half * 0.7, cx + half * 0.6,  cy + half * 0.3,
        cx, cy + half * 0.1, cx - half * 0.6,  cy + half * 0.3, cx - half * 0.95, cy - half * 0.7};
    c.FillPolygon(wings, 6, Tint(rgb, 190));
    const double trim[] = {cx, cy - half * 0.9,  cx + half * 0.34, cy,
                           cx, cy + half * 0.95, cx - half * 0.34, cy};
    c.FillPolygon(trim, 4, Tint(0xFFE080, 255));
    const double body[] = {cx, cy - half * 0.85, cx + half * 0.3, cy,
                           cx, cy + half * 0.9,  cx - half * 0.3, cy};
    c.FillPolygon(body, 4, Tint(rgb, 255));
    c.FillGlow(cx, cy - half * 0.1, half * 0.22, Tint(0xFFFFFF, 255));
    c.FillCircle(cx, cy - half * 0.1, half * 0.12, Tint(0xFFFFFF, 255));
}

void PaintCore(cCanvas& c, double cx, double cy, double half, uint32_t rgb) {
    FillStar(c, cx, cy, 8, half * 0.95, half * 0.55, Tint(rgb, 200));
    c.FillCircle(cx, cy, half * 0.5, Tint(rgb, 255));
    c.FillGlow(cx, cy, half * 0.35, Tint(0xFFFFFF, 255));
}

void PaintRobed(cCanvas& c, double cx, double cy, double half, uint32_t rgb) {
    const double robe[] = {
        cx, cy - half * 0.35, cx + half * 0.6, cy + half * 0.9, cx - half * 0.6, cy + half * 0.9};
    c.FillPolygon(robe, 3, Tint(rgb, 255));
    c.FillCircle(cx, cy - half * 0.5, half * 0.24, Tint(0xFFE0C8, 255));
    c.DrawRing(cx, cy - half * 0.78, half * 0.22, 2.0, Tint(0xFFF080, 230));
}

void PaintCrowned(cCanvas& c, double cx, double cy, double half, uint32_t rgb) {
    FillStar(c, cx, cy + half * 0.1, 5, half * 0.9, half * 0.4, Tint(rgb, 240));
    const double crown[] = {cx - half * 0.35,
                            cy - half * 0.45,
                            cx - half * 0.25,
                            cy - half * 0.8,
                            cx - half * 0.1,
                            cy - half * 0.6,
                            cx,
                            cy - half * 0.9,
                            cx + half * 0.1,
                            cy - half * 0.6,
                            cx + half * 0.25,
                            cy - half * 0.8,
                            cx + half * 0.35,
                            cy - half * 0.45};
    c.FillPolygon(crown, 7, Tint(0xFFD040, 255));
    c.FillCircle(cx, cy + half * 0.1, half * 0.18, Tint(0xFFFFFF, 255));
}

// Spikes all round and two eyes: nothing a bullet looks like.
void PaintKedama(cCanvas& c, double cx, double cy, double half, uint32_t rgb) {
    FillStar(c, cx, cy, 14, half * 0.95, half * 0.66, Tint(Blend(rgb, 0x000000, 0.35), 255));
    c.FillCircle(cx, cy, half * 0.66, Tint(rgb, 255));
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * half * 0.25, ey = cy - half * 0.1;
        c.FillCircle(ex, ey, half * 0.17, Tint(0xFFFFFF, 255));
        c.FillCircle(ex + side * half * 0.04, ey + half * 0.03, half * 0.08, Tint(0x101018, 255));
    }
}

// A dark armoured diamond with a lit slit: an escort, not a shot.
void PaintPod(cCanvas& c, double cx, double cy, double half, uint32_t rgb) {
    const double shell[] = {cx, cy - half * 0.92, cx + half * 0.7, cy,
                            cx, cy + half * 0.92, cx - half * 0.7, cy};
    c.FillPolygon(shell, 4, Tint(Blend(rgb, 0x202030, 0.55), 255));
    const double plate[] = {cx, cy - half * 0.6, cx + half * 0.42, cy,
                            cx, cy + half * 0.6, cx - half * 0.42, cy};
    c.FillPolygon(plate, 4, Tint(rgb, 255));
    const double slit[] = {cx - half * 0.3, cy - half * 0.07, cx + half * 0.3, cy - half * 0.07,
                           cx + half * 0.3, cy + half * 0.07, cx - half * 0.3, cy + half * 0.07};
    c.FillPolygon(slit, 4, Tint(0xFFFFE0, 255));
}

// The final boss's turret: a blunt carved stone lying nose right (it is drawn turned to its
// heading), grey with a coloured rune ring, heavier than any small enemy.
void PaintPillar(cCanvas& c, double cx, double cy, double w, double h, uint32_t rgb) {
    const double stone[] = {
        cx - w * 0.46, cy - h * 0.36, cx + w * 0.3,  cy - h * 0.42, cx + w * 0.47, cy,
        cx + w * 0.3,  cy + h * 0.42, cx - w * 0.46, cy + h * 0.36, cx - w * 0.38, cy};
    c.FillPolygon(stone, 6, Tint(0x6C6A70, 255));
    const double face[] = {
        cx - w * 0.36, cy - h * 0.22, cx + w * 0.26, cy - h * 0.28, cx + w * 0.36, cy,
        cx + w * 0.26, cy + h * 0.28, cx - w * 0.36, cy + h * 0.22};
    c.FillPolygon(face, 5, Tint(0x9A98A0, 255));
    c.DrawRing(cx, cy, h * 0.26, 2.0, Tint(rgb, 240));
    c.FillGlow(cx, cy, h * 0.16, Tint(rgb, 255));
}

// The final boss's flying stones: a slim spike nose right with a lit seam along its length.
void PaintShard(cCanvas& c, double cx, double cy, double w, double h, uint32_t rgb) {
    const double spike[] = {cx - w * 0.48, cy - h * 0.3, cx + w * 0.1, cy - h * 0.4,
                            cx + w * 0.48, cy,           cx + w * 0.1, cy + h * 0.4,
                            cx - w * 0.48, cy + h * 0.3};
    c.FillPolygon(spike, 5, Tint(0x8A8480, 255));
    const double seam[] = {cx - w * 0.4, cy - h * 0.07, cx + w * 0.38,
                           cy,           cx - w * 0.4,  cy + h * 0.07};
    c.FillPolygon(seam, 3, Tint(rgb, 255));
    c.FillGlow(cx + w * 0.05, cy, h * 0.18, Tint(0xFFFFFF, 200));
}

// A flat hull under a glass dome with lights along its rim: the extra boss's familiars, one row
// per kind (gold for the rows that march and stream, red for the gunners and the swarm, green
// for the turrets).
void PaintSaucer(cCanvas& c, double cx, double cy, double half, uint32_t rgb) {
    c.FillCircle(cx, cy - half * 0.2, half * 0.38, Tint(0xB0E8FF, 200));
    const double hull[] = {
        cx - half * 0.95, cy, cx - half * 0.5, cy - half * 0.22, cx + half * 0.5, cy - half * 0.22,
        cx + half * 0.95, cy, cx + half * 0.5, cy + half * 0.3,  cx - half * 0.5, cy + half * 0.3};
    c.FillPolygon(hull, 6, Tint(Blend(rgb, 0x303040, 0.4), 255));
    c.FillRect(static_cast<int>(cx - half * 0.8), static_cast<int>(cy - half * 0.04),
               static_cast<int>(half * 1.6), static_cast<int>(half * 0.08) + 1, Tint(rgb, 255));
    for (int i = -3; i <= 3; ++i)
        c.FillCircle(cx + i * half * 0.22, cy + half * 0.14, half * 0.06, Tint(0xFFFFE0, 255));
}

// The extra boss: six long spikes and six short ones round a dark disc with a staring eye.
void PaintEye(cCanvas& c, double cx, double cy, double half, uint32_t rgb) {
    FillStar(c, cx, cy, 6, half * 0.95, half * 0.42, Tint(Blend(rgb, 0x101020, 0.35), 220));
    FillStar(c, cx, cy, 12, half * 0.7, half * 0.45, Tint(rgb, 255));
    c.FillCircle(cx, cy, half * 0.42, Tint(0x140C28, 255));
    c.DrawRing(cx, cy, half * 0.42, 2.0, Tint(0xFFFFFF, 230));
    c.FillCircle(cx, cy, half * 0.24, Tint(0xF0F0FF, 255));
    c.FillCircle(cx, cy, half * 0.11, Tint(rgb, 255));
}

// The extra boss's circle: white, so that the hue tint colours it whole.
void PaintEyeRing(cCanvas& c, double cx, double cy, double half) {
    c.DrawRing(cx, cy, half - 3.0, 2.0, Tint(0xFFFFFF, 220));
    c.DrawRing(cx, cy, half * 0.8, 1.5, Tint(0xFFFFFF, 170));
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6.0;
        const double tip[] = {
            cx + std::cos(a) * (half - 4.0),      cy + std::sin(a) * (half - 4.0),
            cx + std::cos(a + 0.12) * half * 0.8, cy + std::sin(a + 0.12) * half * 0.8,
            cx + std::cos(a - 0.12) * half * 0.8, cy + std::sin(a - 0.12) * half * 0.8};
        c.FillPolygon(tip, 3, Tint(0xFFFFFF, 200));
    }
}

// The second boss's true shape: six tongues of flame, the upper ones tallest, round a heart
// that burns white.
void PaintFlame(cCanvas& c, double cx, double cy, double half, uint32_t rgb) {
    for (int i = 0; i < 6; ++i) {
        const double a = -kPi / 2.0 + (i - 2.5) * kPi / 7.0;
        const double reach = half * (0.95 - 0.08 * std::abs(i - 2.5));
        const double side = a + kPi / 2.0;
        const double tongue[] = {
            cx + std::cos(side) * half * 0.2, cy + std::sin(side) * half * 0.2,
            cx + std::cos(a) * reach,         cy + std::sin(a) * reach,
            cx - std::cos(side) * half * 0.2, cy - std::sin(side) * half * 0.2};
        c.FillPolygon(tongue, 3, Tint(Blend(rgb, 0xFFD040, i % 2 * 0.5), 220));
    }
    const double body[] = {cx, cy - half * 0.55, cx + half * 0.38, cy + half * 0.2,
                           cx, cy + half * 0.9,  cx - half * 0.38, cy + half * 0.2};
    c.FillPolygon(body, 4, Tint(rgb, 255));
    c.FillGlow(cx, cy + half * 0.15, half * 0.3, Tint(0xFFF0C0, 255));
    c.FillCircle(cx, cy + half * 0.15, half * 0.12, Tint(0xFFFFFF, 255));
}

// The circle behind the second boss: teeth pointing outward round a double ring, white so the
// tint shows.
void PaintToothRing(cCanvas& c, double cx, double cy, double half) {
    c.DrawRing(cx, cy, half * 0.78, 2.0, Tint(0xFFFFFF, 220));
    c.DrawRing(cx, cy, half * 0.62, 1.2, Tint(0xFFFFFF, 160));
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8.0, w = kPi / 32.0;
        const double tooth[] = {
            cx + std::cos(a - w) * half * 0.78, cy + std::sin(a - w) * half * 0.78,
            cx + std::cos(a) * (half - 2.0),    cy + std::sin(a) * (half - 2.0),
            cx + std::cos(a + w) * half * 0.78, cy + std::sin(a + w) * half * 0.78};
        c.FillPolygon(tooth, 3, Tint(0xFFFFFF, 200));
    }
}

}  // namespace

void AddEnemyEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    // One ring per colour row: a circle is drawn in its enemy's row.
    e.push_back(
        MakeImageEntry(kZakoCsv, "Zako_Circle", "data/img/Enemy/Zako_Circle.png", {8, 8, 1, 96, 96})
            .Paint(P::Enemy, 0xFFFFFF, EnemyBossCircle)
            .Hit(32)
            .Damage("data/img/Enemy/Zako_Circle_Hit.png", {1, 1, 1, 96, 96}, P::Enemy));
    e.push_back(MakeImageEntry(kZakoCsv, "Zako_MethodCircle",
                               "data/img/Enemy/Zako_MethodCircle.png", {0, 1, 1, 128, 128})
                    .Paint(P::Enemy, 0xFFFFFF, EnemyMagicCircle));
    // The final boss's circle, drawn white: the boss tints it by its hue counter.
    e.push_back(MakeImageEntry(kZakoCsv, "Boss_SaraiCircle", "data/img/Enemy/Boss_SaraiCircle.png",
                               {0, 1, 1, 192, 192})
                    .Paint(P::Enemy, 0xFFFFFF, EnemyMagicCircle));
    // The Session1 small enemies' own sprites, one cell per colour row.
    e.push_back(
        MakeImageEntry(kZakoCsv, "Zako_Kedama", "data/img/Enemy/Zako_Kedama.png", {8, 8, 1, 32, 32})
            .Paint(P::Enemy, 0xFFFFFF, EnemyKedama)
            .Hit(10)
            .Damage("data/img/Enemy/Zako_Kedama_Hit.png", {1, 1, 1, 32, 32}));
    // The Session3 ghosts: the furball's look at a larger size, one cell per colour row.
    e.push_back(
        MakeImageEntry(kZakoCsv, "Zako_Ghost", "data/img/Enemy/Zako_Ghost.png", {8, 8, 1, 40, 40})
            .Paint(P::Enemy, 0xFFFFFF, EnemyKedama)
            .Hit(12)
            .Damage("data/img/Enemy/Zako_Ghost_Hit.png", {1, 1, 1, 40, 40}));
    e.push_back(
        MakeImageEntry(kZakoCsv, "Zako_Dummy", "data/img/Enemy/Zako_Dummy.png", {8, 8, 1, 24, 24})
            .Paint(P::Enemy, 0xFFFFFF, EnemyPod)
            .Hit(8)
            .Damage("data/img/Enemy/Zako_Dummy_Hit.png", {1, 1, 1, 24, 24}));
    // The final boss's familiars, one cell per colour row.
    e.push_back(MakeImageEntry(kZakoCsv, "Zako_Pillar1", "data/img/Enemy/Zako_Pillar1.png",
                               {8, 8, 1, 64, 48})
                    .Paint(P::Enemy, 0xFFFFFF, EnemyPillar)
                    .Hit(18)
                    .Damage("data/img/Enemy/Zako_Pillar1_Hit.png", {1, 1, 1, 64, 48}));
    e.push_back(MakeImageEntry(kZakoCsv, "Zako_Pillar2", "data/img/Enemy/Zako_Pillar2.png",
                               {8, 8, 1, 48, 24})
                    .Paint(P::Enemy, 0xFFFFFF, EnemyShard)
                    .Hit(10)
                    .Damage("data/img/Enemy/Zako_Pillar2_Hit.png", {1, 1, 1, 48, 24}));
    // The extra boss's familiars: row 0 marchers and streamers, row 1 swarm, gunners and divers,
    // row 2 the turrets.
    e.push_back(
        MakeImageEntry(kZakoCsv, "Boss_UFO", "data/img/Enemy/Boss_UFO.png", {3, 3, 1, 48, 48})
            .Paint(P::Enemy, 0xFFFFFF, EnemySaucer)
            .Hit(14)
            .Damage("data/img/Enemy/Boss_UFO_Hit.png", {1, 1, 1, 48, 48}));
    struct Boss {
        const char* key;
        const char* picture;
        const char* flash;
        int pattern;
        uint32_t colour;
        double hit;
        int size = 96;  // of its square cell
        int rows = 1;   // the sisters take a colour row each, so each row has its cell
    };
    static const Boss kBosses[] = {
        {"Boss_Belika", "data/img/Enemy/Boss_Belika.png", "data/img/Enemy/Boss_Belika_Hit.png",
         EnemyWinged, 0x60D0A0, 24.0, 128},
        {"Boss_PyrraCore", "data/img/Enemy/Boss_PyrraCore.png",
         "data/img/Enemy/Boss_PyrraCore_Hit.png", EnemyCore, 0xFF7040, 26.0},
        {"Boss_Pyrra", "data/img/Enemy/Boss_Pyrra.png", "data/img/Enemy/Boss_Pyrra_Hit.png",
         EnemyFlame, 0xD03048, 26.0, 128},
        {"Boss_Kerris", "data/img/Enemy/Boss_Kerris.png", "data/img/Enemy/Boss_Kerris_Hit.png",
         EnemyRobed, 0x5070E0, 20.0, 96, 8},
        {"Boss_Odessa", "data/img/Enemy/Boss_Odessa.png", "data/img/Enemy/Boss_Odessa_Hit.png",
         EnemyRobed, 0xD050A0, 20.0, 96, 8},
        {"Boss_Tamsin", "data/img/Enemy/Boss_Tamsin.png", "data/img/Enemy/Boss_Tamsin_Hit.png",
         EnemyRobed, 0x40B0B0, 20.0, 96, 8},
        {"Boss_Sarai", "data/img/Enemy/Boss_Sarai.png", "data/img/Enemy/Boss_Sarai_Hit.png",
         EnemyCrowned, 0xB060FF, 28.0},
        {"Boss_Zol", "data/img/Enemy/Boss_Zol.png", "data/img/Enemy/Boss_Zol_Hit.png", EnemyEye,
         0xE03048, 24.0, 112},
    };
    // The second boss's circle, drawn at 1.5 times its size.
    e.push_back(MakeImageEntry(kZakoCsv, "Boss_FenCircle", "data/img/Enemy/Boss_FenCircle.png",
                               {0, 1, 1, 128, 128})
                    .Paint(P::Enemy, 0xFFFFFF, EnemyToothRing));
    e.push_back(MakeImageEntry(kZakoCsv, "Boss_VellCircle", "data/img/Enemy/Boss_VellCircle.png",
                               {1, 1, 1, 128, 128})
                    .Paint(P::Enemy, 0xFFFFFF, EnemyTrioCircle));
    for (const Boss& b : kBosses) {
        e.push_back(MakeImageEntry(kZakoCsv, b.key, b.picture, {b.rows, b.rows, 1, b.size, b.size})
                        .Paint(P::Enemy, b.colour, b.pattern)
                        .Hit(b.hit)
                        .Damage(b.flash, {1, 1, 1, b.size, b.size}, P::Enemy));
    }
    e.push_back(MakeImageEntry(kZakoCsv, "Boss_ZolCircle", "data/img/Enemy/Boss_ZolCircle.png",
                               {1, 1, 1, 192, 192})
                    .Paint(P::Enemy, 0xFFFFFF, EnemyEyeRing));
}

void PaintEnemyCell(cCanvas& c, uint32_t colour, int pattern, const CellInfo& cell) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double half = std::min(cell.width, cell.height) / 2.0;
    switch (pattern) {
        case EnemyBossCircle:
            PaintRuneRing(c, cx, cy, half, GetRowColour(cell.row));
            break;
        case EnemyMagicCircle:
            PaintMagicCircle(c, cx, cy, half);
            break;
        case EnemyWinged:
            PaintWinged(c, cx, cy, half, colour);
            break;
        case EnemyCore:
            PaintCore(c, cx, cy, half, colour);
            break;
        case EnemyTrioCircle:
            PaintTrioCircle(c, cx, cy, half);
            break;
        case EnemyRobed:
            PaintRobed(c, cx, cy, half, colour);
            break;
        case EnemyCrowned:
            PaintCrowned(c, cx, cy, half, colour);
            break;
        case EnemyKedama:
            PaintKedama(c, cx, cy, half, GetRowColour(cell.row));
            break;
        case EnemyPod:
            PaintPod(c, cx, cy, half, GetRowColour(cell.row));
            break;
        case EnemyPillar:
            PaintPillar(c, cx, cy, cell.width, cell.height, GetRowColour(cell.row));
            break;
        case EnemyShard:
            PaintShard(c, cx, cy, cell.width, cell.height, GetRowColour(cell.row));
            break;
        case EnemySaucer:
            PaintSaucer(c, cx, cy, half, kSaucerRows[static_cast<unsigned>(cell.row) % 3u]);
            break;
        case EnemyEye:
            PaintEye(c, cx, cy, half, colour);
            break;
        case EnemyEyeRing:
            PaintEyeRing(c, cx, cy, half);
            break;
        case EnemyFlame:
            PaintFlame(c, cx, cy, half, colour);
            break;
        case EnemyToothRing:
            PaintToothRing(c, cx, cy, half);
            break;
        default:
            break;
    }
}

}  // namespace dataset

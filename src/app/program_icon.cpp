#include "app/program_icon.h"

#include <array>

namespace {

constexpr int kSide = kProgramIconSide;

constexpr double Clamp01(double v) {
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

// Newton's steps, for the few lengths worked out before the drawing.
constexpr double Root(double v) {
    double r = v > 1.0 ? v : 1.0;
    for (int i = 0; i < 40; ++i) r = 0.5 * (r + v / r);
    return r;
}

// Channels 0..255, alpha 0..1.
struct Colour {
    double r = 0, g = 0, b = 0, a = 0;
};

// Paints c over the pixel, on the share of it that the shape covers.
constexpr void Over(Colour& pixel, const Colour& c, double cover) {
    const double a = c.a * cover;
    if (a <= 0.0) return;
    const double under = pixel.a * (1.0 - a);
    const double out = a + under;
    pixel.r = (c.r * a + pixel.r * under) / out;
    pixel.g = (c.g * a + pixel.g * under) / out;
    pixel.b = (c.b * a + pixel.b * under) / out;
    pixel.a = out;
}

// The share of the pixel centred at (x, y) that a disc covers, its rim a pixel wide. Near the
// rim (r² - d²) / 2r is the distance inside it, without a root.
constexpr double Disc(double x, double y, double cx, double cy, double r) {
    const double dx = x - cx, dy = y - cy;
    return Clamp01((r * r - dx * dx - dy * dy) / (2.0 * r) + 0.5);
}

// A straight edge from p towards q; Inside is the distance of a point on the side that lies
// clockwise of it on screen (negative on the other side).
struct Edge {
    double px = 0, py = 0, nx = 0, ny = 0;
    constexpr Edge(double fromX, double fromY, double toX, double toY) : px(fromX), py(fromY) {
        const double dx = toX - fromX, dy = toY - fromY, length = Root(dx * dx + dy * dy);
        nx = -dy / length;
        ny = dx / length;
    }
    constexpr double Inside(double x, double y) const { return (x - px) * nx + (y - py) * ny; }
};

// The ship, an arrowhead pointing up: apex, right wing tip, the notch of its tail, left wing tip,
// clockwise.
constexpr double kApexX = 32, kApexY = 10, kWingX = 14, kWingY = 46, kNotchY = 38;
constexpr Edge kShipRight(kApexX, kApexY, kApexX + kWingX, kWingY);
constexpr Edge kTailRight(kApexX + kWingX, kWingY, kApexX, kNotchY);
constexpr Edge kTailLeft(kApexX, kNotchY, kApexX - kWingX, kWingY);
constexpr Edge kShipLeft(kApexX - kWingX, kWingY, kApexX, kApexY);

constexpr double Ship(double x, double y) {
    if (y < kApexY - 1 || y > kWingY + 1 || x < kApexX - kWingX - 1 || x > kApexX + kWingX + 1)
        return 0.0;
    const double tailRight = kTailRight.Inside(x, y), tailLeft = kTailLeft.Inside(x, y);
    double inside = tailRight > tailLeft ? tailRight : tailLeft;  // the notch is concave
    const double right = kShipRight.Inside(x, y), left = kShipLeft.Inside(x, y);
    if (right < inside) inside = right;
    if (left < inside) inside = left;
    return Clamp01(inside + 0.5);
}

// Eight bullets on a ring about the ship, between the points of the compass.
constexpr double kRingX = 32, kRingY = 32, kRingRadius = 23, kBulletRadius = 4;
constexpr double kNear = 0.9238795325112867 * kRingRadius;  // cos 22.5 degrees
constexpr double kFar = 0.3826834323650898 * kRingRadius;   // sin 22.5 degrees
constexpr double kBullets[8][2] = {
    {kRingX + kNear, kRingY - kFar}, {kRingX + kFar, kRingY - kNear},
    {kRingX - kFar, kRingY - kNear}, {kRingX - kNear, kRingY - kFar},
    {kRingX - kNear, kRingY + kFar}, {kRingX - kFar, kRingY + kNear},
    {kRingX + kFar, kRingY + kNear}, {kRingX + kNear, kRingY + kFar},
};

constexpr Colour kRim{255, 96, 160, 1};
constexpr Colour kSkyTop{52, 28, 110, 1}, kSkyBottom{14, 10, 44, 1};
constexpr Colour kBulletGlow{255, 80, 150, 1}, kBulletCore{255, 236, 246, 1};
constexpr Colour kFlame{255, 170, 40, 1}, kHull{250, 248, 240, 1}, kCockpit{90, 200, 255, 1};

constexpr uint32_t Packed(const Colour& c) {
    const auto channel = [](double v) { return static_cast<uint32_t>(v + 0.5) & 0xFFu; };
    return channel(c.a * 255.0) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

constexpr Colour IconPixel(int column, int row) {
    const double x = column + 0.5, y = row + 0.5;
    const double centre = kSide / 2.0;
    Colour pixel;
    const double badge = Disc(x, y, centre, centre, centre - 0.5);
    if (badge <= 0.0) return pixel;
    Over(pixel, kRim, badge);
    const double t = y / kSide;
    const Colour sky{kSkyTop.r + (kSkyBottom.r - kSkyTop.r) * t,
                     kSkyTop.g + (kSkyBottom.g - kSkyTop.g) * t,
                     kSkyTop.b + (kSkyBottom.b - kSkyTop.b) * t, 1};
    Over(pixel, sky, Disc(x, y, centre, centre, centre - 3.0));
    for (const auto& bullet : kBullets) {
        const double dx = x - bullet[0], dy = y - bullet[1];
        if (dx * dx + dy * dy > (kBulletRadius + 1) * (kBulletRadius + 1)) continue;
        Over(pixel, kBulletGlow, Disc(x, y, bullet[0], bullet[1], kBulletRadius));
        Over(pixel, kBulletCore, Disc(x, y, bullet[0], bullet[1], kBulletRadius / 2));
    }
    Over(pixel, kFlame, Disc(x, y, kApexX, kNotchY + 6, 3.5));
    Over(pixel, kHull, Ship(x, y));
    Over(pixel, kCockpit, Disc(x, y, kApexX, 27, 3));
    return pixel;
}

constexpr std::array<uint32_t, kSide * kSide> DrawIcon() {
    std::array<uint32_t, kSide * kSide> pixels{};
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            pixels[row * kSide + column] = Packed(IconPixel(column, row));
    return pixels;
}

constexpr std::array<uint32_t, kSide* kSide> kIcon = DrawIcon();

}  // namespace

const uint32_t* ProgramIconPixels() {
    return kIcon.data();
}

/*
 * Keeps pixels in one byte vector, four RGBA bytes each, row by row from the top. SetPixel and
 * FillRect overwrite pixels. Each shape routine instead works out a coverage for every pixel in a
 * box one pixel wider than the shape and hands it to BlendPixel. All pixel access is
 * bounds-checked, so shapes may run past the edges.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace dataset {

namespace {

// Coverage of a pixel whose centre lies d pixels inside (positive) or outside an edge.
double EdgeCoverage(double d) {
    // A pixel centre exactly on the edge gets 0.5, one half a pixel or more inside gets 1, and one
    // half a pixel or more outside gets 0.
    return std::clamp(d + 0.5, 0.0, 1.0);
}

// Rounds to nearest and then clamps, so 255.6 becomes 255 and negatives become 0.
uint8_t ToByte(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

// Negative sizes become zero, and every pixel starts as transparent black.
cCanvas::cCanvas(int width, int height)
    : m_Width(std::max(width, 0)),
      m_Height(std::max(height, 0)),
      m_Pixels(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4, 0) {}

Rgba cCanvas::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {};
    const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

void cCanvas::SetPixel(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void cCanvas::BlendPixel(int x, int y, Rgba colour, double coverage) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    // Coverage scales the colour's alpha. When the result is zero the pixel is left alone, which
    // also keeps oa above zero for the divisions below.
    const double sa = colour.a / 255.0 * std::clamp(coverage, 0.0, 1.0);
    if (sa <= 0.0) return;
    uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
    const double da = p[3] / 255.0;
    // Alpha is straight, not premultiplied: over a transparent pixel with sa 0.5, oa is 0.5, each
    // channel keeps the source value, and alpha is stored as 128.
    const double oa = sa + da * (1.0 - sa);
    auto mix = [&](uint8_t s, uint8_t d) { return ToByte((s * sa + d * da * (1.0 - sa)) / oa); };
    p[0] = mix(colour.r, p[0]);
    p[1] = mix(colour.g, p[1]);
    p[2] = mix(colour.b, p[2]);
    p[3] = ToByte(oa * 255.0);
}

void cCanvas::Fill(Rgba colour) {
    FillRect(0, 0, m_Width, m_Height, colour);
}

void cCanvas::FillRect(int x, int y, int w, int h, Rgba colour) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, m_Width), y1 = std::min(y + h, m_Height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) SetPixel(px, py, colour);
}

void cCanvas::FillCircle(double cx, double cy, double radius, Rgba colour) {
    FillEllipse(cx, cy, radius, radius, colour);
}

void cCanvas::FillEllipse(double cx, double cy, double rx, double ry, Rgba colour) {
    if (rx <= 0.0 || ry <= 0.0) return;
    // Lower bounds are floored and upper bounds truncated, with a one-pixel margin so the soft rim
    // is included.
    const int x0 = static_cast<int>(std::floor(cx - rx - 1)), x1 = static_cast<int>(cx + rx + 1);
    const int y0 = static_cast<int>(std::floor(cy - ry - 1)), y1 = static_cast<int>(cy + ry + 1);
    const double r = std::min(rx, ry);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            // Distance to the rim, measured in pixels along the smaller radius.
            const double d = (1.0 - std::sqrt(dx * dx + dy * dy)) * r;
            BlendPixel(x, y, colour, EdgeCoverage(d));
        }
    }
}

void cCanvas::DrawRing(double cx, double cy, double radius, double thickness, Rgba colour) {
    const double outer = radius + thickness / 2, inner = radius - thickness / 2;
    const int x0 = static_cast<int>(std::floor(cx - outer - 1)),
              x1 = static_cast<int>(cx + outer + 1);
    const int y0 = static_cast<int>(std::floor(cy - outer - 1)),
              y1 = static_cast<int>(cy + outer + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dist = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Coverage is the lesser of the two edges: with radius 10 and thickness 4, the ring is
            // solid from 8.5 to 11.5 and empty inside 7.5 and beyond 12.5.
            const double c = std::min(EdgeCoverage(outer - dist), EdgeCoverage(dist - inner));
            BlendPixel(x, y, colour, c);
        }
    }
}

void cCanvas::FillGlow(double cx, double cy, double radius, Rgba colour) {
    if (radius <= 0.0) return;
    const int x0 = static_cast<int>(std::floor(cx - radius - 1)),
              x1 = static_cast<int>(cx + radius + 1);
    const int y0 = static_cast<int>(std::floor(cy - radius - 1)),
              y1 = static_cast<int>(cy + radius + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Coverage is t squared, so halfway out a pixel gets a quarter of the colour's alpha,
            // and at the radius it gets none.
            const double t = 1.0 - std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            if (t > 0.0) BlendPixel(x, y, colour, t * t);
        }
    }
}

void cCanvas::FillPolygon(const double* xy, int points, Rgba colour) {
    if (points < 3) return;
    double minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (int i = 1; i < points; ++i) {
        minX = std::min(minX, xy[2 * i]);
        maxX = std::max(maxX, xy[2 * i]);
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    auto inside = [&](double px, double py) {
        bool in = false;
        for (int i = 0, j = points - 1; i < points; j = i++) {
            const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // Even-odd test: an edge that straddles the sample's row toggles the result when it
            // crosses to the sample's right. Straddling guarantees yi differs from yj, so the
            // division never divides by zero.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(maxY); ++y) {
        for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(maxX); ++x) {
            int hits = 0;
            // Sixteen samples on a 4 by 4 grid per pixel: for example, 12 hits give a coverage of
            // 0.75.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++hits;
            BlendPixel(x, y, colour, hits / 16.0);
        }
    }
}

}  // namespace dataset

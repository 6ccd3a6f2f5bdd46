// A plain RGBA picture that the data-set builder paints into before writing it as PNG.
#pragma once

#include <cstdint>
#include <vector>

namespace dataset {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba MakeRgb(uint32_t rgb, uint8_t alpha = 255) {
    return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                static_cast<uint8_t>(rgb), alpha};
}

class cCanvas {
public:
    cCanvas(int width, int height);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    const std::vector<uint8_t>& GetPixels() const { return m_Pixels; }  // rows of RGBA, top first

    Rgba GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba colour);  // outside the picture: ignored
    // Source-over blend of colour with its alpha times coverage (0..1).
    void BlendPixel(int x, int y, Rgba colour, double coverage);

    void Fill(Rgba colour);
    void FillRect(int x, int y, int w, int h, Rgba colour);  // replaces, clipped
    // Anti-aliased shapes, blended; centres and radii in pixels (pixel centres at +0.5).
    void FillCircle(double cx, double cy, double radius, Rgba colour);
    void FillEllipse(double cx, double cy, double rx, double ry, Rgba colour);
    void DrawRing(double cx, double cy, double radius, double thickness, Rgba colour);
    // Soft dot: full colour in the middle, alpha falling to 0 at the radius.
    void FillGlow(double cx, double cy, double radius, Rgba colour);
    // Filled convex or concave polygon (even-odd), 4x4 supersampled.
    void FillPolygon(const double* xy, int points, Rgba colour);

private:
    int m_Width;
    int m_Height;
    std::vector<uint8_t> m_Pixels;
};

}  // namespace dataset

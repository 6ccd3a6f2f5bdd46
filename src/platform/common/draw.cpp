// The kit's picture and shape drawing: every operation becomes triangles in target pixels for
// the backend, and (for the headless backend) one record of the call as the game made it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/common/draw_state.h"
#include "platform/common/images.h"
#include "platform/kit.h"

namespace kit {
namespace {

using backend::Quad;
using backend::Vertex;

constexpr double kTurn = 6.283185307179586;
constexpr int kMaxCircleSegments = 256;
// Big enough for the largest shape (a disc or a ring of the most segments); drawing is
// single-threaded, so one buffer of each serves every call without allocating.
constexpr int kMaxVertices = kMaxCircleSegments * 3;
Vertex g_Vertices[kMaxVertices];
Quad g_Quads[kMaxCircleSegments];

struct Color4 {
    float r, g, b, a;
};

Color4 PictureColor() {
    Color4 c;
    DrawColorNow(&c.r, &c.g, &c.b, &c.a);
    return c;
}

// A shape's colour under the current colour scale and blend parameter.
Color4 ShapeColor(ColorValue color) {
    Color4 c = PictureColor();
    c.r *= static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    c.g *= static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    c.b *= static_cast<float>(color & 0xFF) / 255.0f;
    return c;
}

struct UvRect {
    float u0, v0, u1, v1;
};

UvRect CellUv(const ImageInfo& info);

// u, v over the picture as loaded, and where they lead on the texture (see backend::PictureMap).
UvRect PictureUv(const ImageInfo& info) {
    if (info.pictureWidth <= 0 || info.pictureHeight <= 0) return CellUv(info);
    const float pw = static_cast<float>(info.pictureWidth);
    const float ph = static_cast<float>(info.pictureHeight);
    return {static_cast<float>(info.pictureX) / pw, static_cast<float>(info.pictureY) / ph,
            static_cast<float>(info.pictureX + info.width) / pw,
            static_cast<float>(info.pictureY + info.height) / ph};
}

backend::PictureMap PictureMapOf(const ImageInfo& info) {
    backend::PictureMap map;
    if (info.pictureWidth <= 0 || info.pictureHeight <= 0) return map;
    if (info.pictureWidth == info.textureWidth && info.pictureHeight == info.textureHeight &&
        info.pictureX == info.srcX && info.pictureY == info.srcY)
        return map;  // the picture is its texture
    map.width = static_cast<float>(info.pictureWidth);
    map.height = static_cast<float>(info.pictureHeight);
    map.shiftX = static_cast<float>(info.srcX - info.pictureX);
    map.shiftY = static_cast<float>(info.srcY - info.pictureY);
    return map;
}

UvRect CellUv(const ImageInfo& info) {
    const float tw = static_cast<float>(info.textureWidth);
    const float th = static_cast<float>(info.textureHeight);
    return {static_cast<float>(info.srcX) / tw, static_cast<float>(info.srcY) / th,
            static_cast<float>(info.srcX + info.width) / tw,
            static_cast<float>(info.srcY + info.height) / th};
}

// Where a picture's sprites sample: its u, v and the map to its texels.
struct Texels {
    UvRect uv;
    backend::PictureMap map;
};

// Everything a picture's texels are worked out from, in the order the picture keeps them, so
// that it is taken and compared as one block (it is, for every sprite drawn).
struct Place {
    int textureWidth = 0, textureHeight = 0;
    int srcX = 0, srcY = 0, width = 0, height = 0;
    int pictureX = 0, pictureY = 0, pictureWidth = 0, pictureHeight = 0;

    bool operator==(const Place& other) const {
        return std::memcmp(this, &other, sizeof(Place)) == 0;
    }
};
static_assert(sizeof(Place) == 10 * sizeof(int), "a place is ten ints, with no padding");

Place PlaceOf(const ImageInfo& info) {
    return {info.textureWidth, info.textureHeight, info.srcX,     info.srcY,
            info.width,        info.height,        info.pictureX, info.pictureY,
            info.pictureWidth, info.pictureHeight};
}

Texels MakeTexels(const ImageInfo& info) {
    return {PictureUv(info), PictureMapOf(info)};
}

// Kept for each picture while it lies where it did: a frame draws a handful of pictures over and
// over, often taking turns (the shots' three kinds, the puffs' six). Found by the picture's
// address but trusted only at the same place, so a released, reloaded or moved picture cannot
// leave its old place behind.
struct KeptTexels {
    Place place;
    Texels texels = MakeTexels(ImageInfo{});  // what an all-zero place gives
};
constexpr int kKeptTexelsBits = 6;
KeptTexels g_KeptTexels[1 << kKeptTexelsBits];

const Texels& TexelsOf(const ImageInfo& info) {
    const uint64_t key = reinterpret_cast<uintptr_t>(&info) / alignof(ImageInfo);
    KeptTexels& kept = g_KeptTexels[(key * 0x9E3779B97F4A7C15ull) >> (64 - kKeptTexelsBits)];
    const Place place = PlaceOf(info);
    if (!(place == kept.place)) {
        kept.place = place;
        kept.texels = MakeTexels(info);
    }
    return kept.texels;
}

inline void PutVertex(Vertex* v, double x, double y, float u, float vv, const Color4& c) {
    v->x = static_cast<float>(x);
    v->y = static_cast<float>(y);
    v->u = u;
    v->v = vv;
    v->r = c.r;
    v->g = c.g;
    v->b = c.b;
    v->a = c.a;
}

// Corners in the order top-left, top-right, bottom-right, bottom-left (of the picture). Returns
// the quads written (1).
int PutQuad(Quad* out, const double* xs, const double* ys, const UvRect& uv, bool mirror,
            const Color4& c) {
    for (int k = 0; k < 4; ++k) {
        out->x[k] = static_cast<float>(xs[k]);
        out->y[k] = static_cast<float>(ys[k]);
    }
    out->u0 = mirror ? uv.u1 : uv.u0;
    out->u1 = mirror ? uv.u0 : uv.u1;
    out->v0 = uv.v0;
    out->v1 = uv.v1;
    out->r = c.r;
    out->g = c.g;
    out->b = c.b;
    out->a = c.a;
    out->map = backend::PictureMap{};
    return 1;
}

// An axis-aligned rectangle of one colour.
int PutRect(Quad* out, double x1, double y1, double x2, double y2, const Color4& c) {
    const double xs[4] = {x1, x2, x2, x1};
    const double ys[4] = {y1, y1, y2, y2};
    return PutQuad(out, xs, ys, {0, 0, 1, 1}, false, c);
}

bool Recording() {
    return backend::WantsDrawRecords();
}

void Record(DrawRecord& record) {
    FillRecordState(&record);
    backend::RecordDraw(record);
}

void Submit(int texture, bool textureAlpha, int count) {
    if (count <= 0) return;
    backend::DrawTriangles(PictureDrawStateNow(texture, textureAlpha).state, g_Vertices, count);
}

// The first count quads of g_Quads.
void SubmitQuads(int texture, bool textureAlpha, int count) {
    if (count <= 0) return;
    backend::DrawQuads(PictureDrawStateNow(texture, textureAlpha).state, g_Quads, count);
}

bool UsesAlpha(const ImageInfo& info, int transparent) {
    return transparent != 0 && info.hasAlpha;
}

// The picture's point (pivotX, pivotY) on (x, y), scaled about it and turned clockwise by angle;
// the backend turns the corners.
void DrawTransformed(const ImageInfo& info, double x, double y, double pivotX, double pivotY,
                     double scaleX, double scaleY, double angle, int transparent, int mirror) {
    const Texels& texels = TexelsOf(info);
    const UvRect& uv = texels.uv;
    const PictureDrawState& now = PictureDrawStateNow(info.texture, UsesAlpha(info, transparent));
    backend::Sprite sprite;
    sprite.map = texels.map;
    sprite.x = x;
    sprite.y = y;
    sprite.left = -pivotX * scaleX;
    sprite.right = (info.width - pivotX) * scaleX;
    sprite.top = -pivotY * scaleY;
    sprite.bottom = (info.height - pivotY) * scaleY;
    sprite.angle = angle;
    sprite.u0 = mirror ? uv.u1 : uv.u0;
    sprite.u1 = mirror ? uv.u0 : uv.u1;
    sprite.v0 = uv.v0;
    sprite.v1 = uv.v1;
    sprite.r = now.r;
    sprite.g = now.g;
    sprite.b = now.b;
    sprite.a = now.a;
    backend::DrawSprites(now.state, &sprite, 1);
}

DrawRecord PictureRecord(const char* op, ImageHandle handle, double x, double y) {
    DrawRecord record;
    record.op = op;
    record.handle = handle;
    record.x = x;
    record.y = y;
    return record;
}

// Where a ray from the centre of a half-width x half-height box, at angle t clockwise from
// twelve o'clock, leaves the box.
void BoxEdgePoint(double t, double halfW, double halfH, double* px, double* py) {
    const double dx = std::sin(t);
    const double dy = -std::cos(t);
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    double reach;
    if (ax * halfH > ay * halfW)
        reach = halfW / ax;
    else
        reach = halfH / ay;
    *px = dx * reach;
    *py = dy * reach;
}

}  // namespace
}  // namespace kit

using kit::DrawRecord;
using kit::FindImage;
using kit::ImageInfo;

int DrawImage(int x, int y, ImageHandle image, int transparent) {
    const ImageInfo* info = FindImage(image);
    if (!info) return -1;
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawImage", image, x, y);
        record.transparent = transparent;
        kit::Record(record);
    }
    kit::DrawTransformed(*info, x, y, 0, 0, 1, 1, 0, transparent, 0);
    return 0;
}

int DrawImageRotated(int x, int y, double scale, double angle, ImageHandle image, int transparent,
                     int mirror) {
    const ImageInfo* info = FindImage(image);
    if (!info) return -1;
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawImageRotated", image, x, y);
        record.scale = record.scaleY = scale;
        record.angle = angle;
        record.transparent = transparent;
        record.mirror = mirror;
        kit::Record(record);
    }
    kit::DrawTransformed(*info, x, y, info->width * 0.5, info->height * 0.5, scale, scale, angle,
                         transparent, mirror);
    return 0;
}

int DrawImageRotatedPivot(int x, int y, int pivotX, int pivotY, double scale, double angle,
                          ImageHandle image, int transparent, int mirror) {
    const ImageInfo* info = FindImage(image);
    if (!info) return -1;
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawImageRotatedPivot", image, x, y);
        record.pivotX = pivotX;
        record.pivotY = pivotY;
        record.scale = record.scaleY = scale;
        record.angle = angle;
        record.transparent = transparent;
        record.mirror = mirror;
        kit::Record(record);
    }
    kit::DrawTransformed(*info, x, y, pivotX, pivotY, scale, scale, angle, transparent, mirror);
    return 0;
}

int DrawImageRotatedPivotXY(int x, int y, int pivotX, int pivotY, double scaleX, double scaleY,
                            double angle, ImageHandle image, int transparent, int mirror) {
    const ImageInfo* info = FindImage(image);
    if (!info) return -1;
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawImageRotatedPivotXY", image, x, y);
        record.pivotX = pivotX;
        record.pivotY = pivotY;
        record.scale = scaleX;
        record.scaleY = scaleY;
        record.angle = angle;
        record.transparent = transparent;
        record.mirror = mirror;
        kit::Record(record);
    }
    // A negative scale puts the far edge on the other side of the pivot: mirrored on that axis.
    kit::DrawTransformed(*info, x, y, pivotX, pivotY, scaleX, scaleY, angle, transparent, mirror);
    return 0;
}

int DrawImageRegion(int x, int y, int srcX, int srcY, int width, int height, ImageHandle image,
                    int transparent) {
    const ImageInfo* info = FindImage(image);
    if (!info) return -1;
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawImageRegion", image, x, y);
        record.x2 = srcX;
        record.y2 = srcY;
        record.pivotX = width;
        record.pivotY = height;
        record.transparent = transparent;
        kit::Record(record);
    }
    // Only the part of the region that lies on the picture is drawn, where it would have been:
    // nothing is taken from a neighbouring cell or smeared from the edge.
    const int x1 = std::max(srcX, 0);
    const int y1 = std::max(srcY, 0);
    const int x2 = std::min(srcX + std::max(width, 0), info->width);
    const int y2 = std::min(srcY + std::max(height, 0), info->height);
    if (x2 <= x1 || y2 <= y1) return 0;
    ImageInfo part = *info;
    part.srcX = info->srcX + x1;
    part.srcY = info->srcY + y1;
    part.pictureX = info->pictureX + x1;
    part.pictureY = info->pictureY + y1;
    part.width = x2 - x1;
    part.height = y2 - y1;
    kit::DrawTransformed(part, x + (x1 - srcX), y + (y1 - srcY), 0, 0, 1, 1, 0, transparent, 0);
    return 0;
}

int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, ImageHandle image,
                  int transparent) {
    const ImageInfo* info = FindImage(image);
    if (!info) return -1;
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawImageQuad", image, x1, y1);
        record.x2 = x3;
        record.y2 = y3;
        record.transparent = transparent;
        char corners[128];
        std::snprintf(corners, sizeof corners, "%d %d %d %d %d %d %d %d", x1, y1, x2, y2, x3, y3,
                      x4, y4);
        record.text = corners;
        kit::Record(record);
    }
    const double xs[4] = {double(x1), double(x2), double(x3), double(x4)};
    const double ys[4] = {double(y1), double(y2), double(y3), double(y4)};
    kit::PutQuad(kit::g_Quads, xs, ys, kit::PictureUv(*info), false, kit::PictureColor());
    kit::g_Quads[0].map = kit::PictureMapOf(*info);
    kit::SubmitQuads(info->texture, kit::UsesAlpha(*info, transparent), 1);
    return 0;
}

int DrawImageSector(int x, int y, double percent, ImageHandle image, double startPercent) {
    const ImageInfo* info = FindImage(image);
    if (!info) return -1;
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawImageSector", image, x, y);
        record.param = percent;
        record.angle = startPercent;
        record.transparent = 1;
        kit::Record(record);
    }
    if (!(percent > 0.0) || !std::isfinite(startPercent)) return 0;
    const double share = std::min(percent, 100.0) / 100.0;
    double start = std::fmod(startPercent, 100.0);
    if (start < 0) start += 100.0;
    const double a0 = start / 100.0 * kit::kTurn;
    const double a1 = a0 + share * kit::kTurn;

    const double halfW = info->width * 0.5;
    const double halfH = info->height * 0.5;
    const double left = x - halfW;
    const double top = y - halfH;
    const kit::UvRect uv = kit::CellUv(*info);
    const float du = (uv.u1 - uv.u0) / static_cast<float>(info->width);
    const float dv = (uv.v1 - uv.v0) / static_cast<float>(info->height);
    const kit::Color4 color = kit::PictureColor();

    // Between two neighbouring corners the edge is straight, so one triangle from the centre to
    // the edge points covers it exactly. The corners the sector passes, in turning order:
    const double corner = std::atan2(halfW, halfH);  // top-right, clockwise from twelve
    double stops[12];
    int stopCount = 0;
    stops[stopCount++] = a0;
    const double pi = kit::kTurn / 2;
    for (int k = 0; k < 2; ++k) {
        const double base = k * kit::kTurn;
        const double corners[4] = {base + corner, base + pi - corner, base + pi + corner,
                                   base + kit::kTurn - corner};
        for (double c : corners)
            if (c > a0 && c < a1) stops[stopCount++] = c;
    }
    stops[stopCount++] = a1;

    kit::Vertex* out = kit::g_Vertices;
    auto put = [&](double px, double py) {
        kit::PutVertex(out++, px, py, uv.u0 + static_cast<float>(px - left) * du,
                       uv.v0 + static_cast<float>(py - top) * dv, color);
    };
    double prevX, prevY;
    kit::BoxEdgePoint(stops[0], halfW, halfH, &prevX, &prevY);
    for (int i = 1; i < stopCount; ++i) {
        double nextX, nextY;
        kit::BoxEdgePoint(stops[i], halfW, halfH, &nextX, &nextY);
        put(x, y);
        put(x + prevX, y + prevY);
        put(x + nextX, y + nextY);
        prevX = nextX;
        prevY = nextY;
    }
    kit::Submit(info->texture, info->hasAlpha, static_cast<int>(out - kit::g_Vertices));
    return 0;
}

int DrawImageBlendMasked(int x, int y, ImageHandle image, int transparent, ImageHandle mask,
                         int border, int range) {
    const ImageInfo* info = FindImage(image);
    const ImageInfo* maskInfo = FindImage(mask);
    if (!info || !maskInfo) return -1;
    const int clampedBorder = std::clamp(border, 0, 255);
    const int clampedRange = std::clamp(range, 0, 255);
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawImageBlendMasked", image, x, y);
        record.transparent = transparent;
        record.param = clampedBorder;
        record.pivotX = mask;
        record.pivotY = clampedRange;
        kit::Record(record);
    }
    const double xs[4] = {double(x), double(x + info->width), double(x + info->width), double(x)};
    const double ys[4] = {double(y), double(y), double(y + info->height), double(y + info->height)};
    kit::PutQuad(kit::g_Quads, xs, ys, kit::CellUv(*info), false, kit::PictureColor());
    kit::backend::DrawState state =
        kit::MakeBackendState(info->texture, kit::UsesAlpha(*info, transparent));
    state.maskTexture = maskInfo->texture;
    state.maskBorder = static_cast<float>(clampedBorder) / 255.0f;
    state.maskRange = static_cast<float>(clampedRange) / 255.0f;
    // The mask's cell lies over the picture's, wherever the two are kept.
    const kit::UvRect pictureUv = kit::CellUv(*info), maskUv = kit::CellUv(*maskInfo);
    state.maskUvScale[0] = (maskUv.u1 - maskUv.u0) / (pictureUv.u1 - pictureUv.u0);
    state.maskUvScale[1] = (maskUv.v1 - maskUv.v0) / (pictureUv.v1 - pictureUv.v0);
    state.maskUvOffset[0] = maskUv.u0 - pictureUv.u0 * state.maskUvScale[0];
    state.maskUvOffset[1] = maskUv.v0 - pictureUv.v0 * state.maskUvScale[1];
    kit::backend::DrawQuads(state, kit::g_Quads, 1);
    return 0;
}

int DrawRect(int x1, int y1, int x2, int y2, ColorValue color, int fill) {
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawRect", 0, x1, y1);
        record.x2 = x2;
        record.y2 = y2;
        record.color = color;
        record.transparent = fill;
        kit::Record(record);
    }
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return 0;
    const kit::Color4 c = kit::ShapeColor(color);
    kit::Quad* v = kit::g_Quads;
    int count = 0;
    if (fill) {
        count += kit::PutRect(v, x1, y1, x2, y2, c);
    } else {
        // A one-pixel frame made of strips that never overlap, so a blended frame is even.
        count += kit::PutRect(v + count, x1, y1, x2, y1 + 1, c);
        if (y2 - 1 > y1) count += kit::PutRect(v + count, x1, y2 - 1, x2, y2, c);
        if (y2 - 1 > y1 + 1) {
            count += kit::PutRect(v + count, x1, y1 + 1, x1 + 1, y2 - 1, c);
            if (x2 - 1 > x1) count += kit::PutRect(v + count, x2 - 1, y1 + 1, x2, y2 - 1, c);
        }
    }
    kit::SubmitQuads(0, true, count);
    return 0;
}

int DrawCircleShape(int x, int y, int radius, ColorValue color, int fill, int lineThickness) {
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawCircleShape", 0, x, y);
        record.x2 = radius;
        record.color = color;
        record.transparent = fill;
        record.param = lineThickness;
        kit::Record(record);
    }
    if (radius <= 0) return 0;
    const kit::Color4 c = kit::ShapeColor(color);
    // Pixel (x, y) is the centre pixel; about four pixels of rim per segment.
    const double cx = x + 0.5, cy = y + 0.5;
    const int segments = std::clamp(static_cast<int>(std::ceil(kit::kTurn * radius / 4.0)), 12,
                                    kit::kMaxCircleSegments);
    const double thickness = std::max(lineThickness, 1);
    const double outer = fill ? radius : radius + thickness * 0.5;
    const double inner = fill ? 0.0 : std::max(radius - thickness * 0.5, 0.0);
    kit::Vertex* v = kit::g_Vertices;
    kit::Quad* q = kit::g_Quads;
    double prevC = 1.0, prevS = 0.0;
    for (int i = 1; i <= segments; ++i) {
        const double t = kit::kTurn * i / segments;
        const double cs = i == segments ? 1.0 : std::cos(t);
        const double sn = i == segments ? 0.0 : std::sin(t);
        if (inner <= 0.0) {
            kit::PutVertex(v++, cx, cy, 0, 0, c);
            kit::PutVertex(v++, cx + outer * prevC, cy + outer * prevS, 0, 0, c);
            kit::PutVertex(v++, cx + outer * cs, cy + outer * sn, 0, 0, c);
        } else {
            const double xs[4] = {cx + inner * prevC, cx + outer * prevC, cx + outer * cs,
                                  cx + inner * cs};
            const double ys[4] = {cy + inner * prevS, cy + outer * prevS, cy + outer * sn,
                                  cy + inner * sn};
            q += kit::PutQuad(q, xs, ys, {0, 0, 1, 1}, false, c);
        }
        prevC = cs;
        prevS = sn;
    }
    // A disc is a fan of triangles, a ring a run of quads.
    kit::Submit(0, true, static_cast<int>(v - kit::g_Vertices));
    kit::SubmitQuads(0, true, static_cast<int>(q - kit::g_Quads));
    return 0;
}

int DrawLineThick(int x1, int y1, int x2, int y2, ColorValue color, int thickness) {
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawLineThick", 0, x1, y1);
        record.x2 = x2;
        record.y2 = y2;
        record.color = color;
        record.param = thickness;
        kit::Record(record);
    }
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return 0;
    // Through pixel centres; the end pixel is not drawn, as with a one-pixel line.
    const double half = std::max(thickness, 1) * 0.5;
    const double nx = -dy / length * half, ny = dx / length * half;
    const double ax = x1 + 0.5, ay = y1 + 0.5, bx = x2 + 0.5, by = y2 + 0.5;
    const double xs[4] = {ax + nx, bx + nx, bx - nx, ax - nx};
    const double ys[4] = {ay + ny, by + ny, by - ny, ay - ny};
    kit::PutQuad(kit::g_Quads, xs, ys, {0, 0, 1, 1}, false, kit::ShapeColor(color));
    kit::SubmitQuads(0, true, 1);
    return 0;
}

int DrawLineSmooth(float x1, float y1, float x2, float y2, ColorValue color, float thickness) {
    if (kit::Recording()) {
        DrawRecord record = kit::PictureRecord("DrawLineSmooth", 0, x1, y1);
        record.x2 = x2;
        record.y2 = y2;
        record.color = color;
        record.param = thickness;
        kit::Record(record);
    }
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0) || !std::isfinite(length) || !(thickness > 0.0f)) return 0;
    // A solid core with a one-pixel ramp to nothing on each side; a line thinner than a pixel
    // shows as a fainter one.
    const kit::Color4 solid = kit::ShapeColor(color);
    kit::Color4 core = solid;
    core.a *= std::min(thickness, 1.0f);
    kit::Color4 clear = solid;
    clear.a = 0.0f;
    const double inner = std::max(thickness * 0.5 - 0.5, 0.0);
    const double outer = thickness * 0.5 + 0.5;
    const double ux = -dy / length, uy = dx / length;
    const double ax = x1 + 0.5, ay = y1 + 0.5, bx = x2 + 0.5, by = y2 + 0.5;
    // Bands across the line: offsets from the centre line and the alpha at each.
    const double offsets[4] = {-outer, -inner, inner, outer};
    const kit::Color4* colors[4] = {&clear, &core, &core, &clear};
    kit::Vertex* v = kit::g_Vertices;
    for (int band = 0; band < 3; ++band) {
        const double o0 = offsets[band], o1 = offsets[band + 1];
        if (o1 <= o0) continue;
        const kit::Color4& c0 = *colors[band];
        const kit::Color4& c1 = *colors[band + 1];
        kit::PutVertex(v++, ax + ux * o0, ay + uy * o0, 0, 0, c0);
        kit::PutVertex(v++, bx + ux * o0, by + uy * o0, 0, 0, c0);
        kit::PutVertex(v++, bx + ux * o1, by + uy * o1, 0, 0, c1);
        kit::PutVertex(v++, ax + ux * o0, ay + uy * o0, 0, 0, c0);
        kit::PutVertex(v++, bx + ux * o1, by + uy * o1, 0, 0, c1);
        kit::PutVertex(v++, ax + ux * o1, ay + uy * o1, 0, 0, c1);
    }
    kit::Submit(0, true, static_cast<int>(v - kit::g_Vertices));
    return 0;
}

// The kit's text operations, shared by both backends: private font files, font handles, drawing
// and measuring. A text is laid out the same with or without a window (text_layout.h); drawing
// places the glyphs from the font's rooms through the backend as quads.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/common/cp932.h"
#include "platform/common/draw_state.h"
#include "platform/common/font.h"
#include "platform/common/font_files.h"
#include "platform/common/text_engine.h"
#include "platform/common/text_layout.h"

namespace kit {
namespace {

// u, v: the glyph's place in the room.
void AddQuad(std::vector<backend::Quad>* out, int x, int y, int width, int height, int u, int v,
             const GlyphRoom& room, const float color[4]) {
    // The two arrays pair up into corners: top-left, top-right, bottom-right, bottom-left.
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    const float x1 = static_cast<float>(x + width), y1 = static_cast<float>(y + height);
    // Texture coordinates are scaled by the texture's size after adding the room's origin. With a
    // size of 1024, an origin x of 512, u 10 and width 20, u runs from 522/1024 to 542/1024.
    const float scale = 1.0f / static_cast<float>(room.textureSize);
    u += room.originX;
    v += room.originY;
    out->push_back(backend::Quad{{x0, x1, x1, x0},
                                 {y0, y0, y1, y1},
                                 static_cast<float>(u) * scale,
                                 static_cast<float>(v) * scale,
                                 static_cast<float>(u + width) * scale,
                                 static_cast<float>(v + height) * scale,
                                 color[0],
                                 color[1],
                                 color[2],
                                 color[3],
                                 {}});
}

// Each colour channel of the value is scaled by the current draw colour; alpha comes from the draw
// state alone. For example, a red of 0x80 with a draw red of 1.0 gives 128/255, about 0.502.
void ColorOf(ColorValue value, float* out) {
    float r, g, b, a;
    DrawColorNow(&r, &g, &b, &a);
    out[0] = static_cast<float>((value >> 16) & 0xFF) / 255.0f * r;
    out[1] = static_cast<float>((value >> 8) & 0xFF) / 255.0f * g;
    out[2] = static_cast<float>(value & 0xFF) / 255.0f * b;
    out[3] = a;
}

// Returns -1 for an unknown handle and 0 otherwise, even when nothing visible is drawn.
int DrawText(const char* op, int x, int y, std::string_view text, ColorValue color,
             FontHandle handle, ColorValue edgeColor) {
    cFont* font = FindFont(handle);
    if (!font) return -1;
    // The record is made before layout, so text that draws nothing is still recorded.
    if (backend::WantsDrawRecords()) {
        DrawRecord record;
        record.op = op;
        record.handle = handle;
        record.x = x;
        record.y = y;
        record.color = color;
        record.edgeColor = edgeColor;
        record.text = std::string(text);
        FillRecordState(&record);
        backend::RecordDraw(record);
    }
    std::vector<PlacedGlyph> placed;
    LayoutText(*font, text, &placed);
    // Edges of the whole text first, so no edge covers a neighbouring glyph; then the glyphs.
    std::vector<PlacedGlyph> drawn;
    // Glyphs the font cannot render are dropped before any quad is built.
    for (const PlacedGlyph& p : placed)
        if (font->Render(p.glyph)) drawn.push_back(p);
    if (drawn.empty()) return 0;
    float glyphColor[4], edgeTint[4];
    ColorOf(color, glyphColor);
    ColorOf(edgeColor, edgeTint);
    const int e = font->Edge();
    // Pass 0 draws edges and pass 1 draws glyphs; a font with no edge starts at pass 1.
    for (int pass = e > 0 ? 0 : 1; pass < 2; ++pass) {
        // Each room has its own texture, so each room gets its own DrawQuads call in each pass.
        for (int r = 0; r < font->RoomCount(); ++r) {
            const GlyphRoom& room = font->GetRoom(r);
            std::vector<backend::Quad> quads;
            for (const PlacedGlyph& p : drawn) {
                const Glyph& g = *p.glyph;
                if (g.room != r) continue;
                // The glyph's top bearing is measured upward from the pen's y, hence the
                // subtraction.
                const int left = x + p.x + g.left, top = y + p.y - g.top;
                // The edge quad grows by e on every side: with e 2, a 10x12 glyph gives a 14x16
                // quad at (left - 2, top - 2).
                if (pass == 0)
                    AddQuad(&quads, left - e, top - e, g.width + 2 * e, g.height + 2 * e, g.edgeX,
                            g.edgeY, room, edgeTint);
                else
                    AddQuad(&quads, left, top, g.width, g.height, g.glyphX, g.glyphY, room,
                            glyphColor);
            }
            if (quads.empty()) continue;
            backend::DrawQuads(PictureDrawStateNow(room.texture, true).state, quads.data(),
                               static_cast<int>(quads.size()));
        }
    }
    return 0;
}

}  // namespace
}  // namespace kit

// ---------------------------------------------------------------------------------------------
// Kit operations
// ---------------------------------------------------------------------------------------------

int AddFontResourceExA(const char* path, uint32_t, void*) {
    // A null or empty path adds nothing and returns 0, as does a path that does not resolve.
    if (!path || !*path) return 0;
    char resolved[4096];
    if (!ResolveLoosePath(path, resolved, sizeof(resolved))) return 0;
    return kit::AddPrivateFontFile(resolved);
}

// Handles already made from the file keep their face (they hold the file's bytes); only new
// CreateFontToHandle calls stop finding it.
int RemoveFontResourceExA(const char* path, uint32_t, void*) {
    if (!path || !*path) return 0;
    char resolved[4096];
    if (!ResolveLoosePath(path, resolved, sizeof(resolved))) return 0;
    return kit::RemovePrivateFontFile(resolved);
}

FontHandle CreateFontToHandle(const char* face, int size, int, int fontType, int, int edgeSize, int,
                              FontHandle) {
    // A size of zero or less falls back to the default, and any size is capped at the maximum.
    if (size <= 0) size = kit::kDefaultFontSize;
    size = std::min(size, kit::kMaxFontSize);
    int edge = 0;
    // Edges exist only with the edge flag; a negative edge size means 1, and larger sizes are
    // capped.
    if (fontType & FontTypeEdge) edge = edgeSize < 0 ? 1 : std::min(edgeSize, kit::kMaxFontEdge);
    const bool antialias = (fontType & FontTypeAntialiasing) != 0;
    kit::FaceChoice choice;
    kit::ChooseFace(face, &choice);  // none at all still makes a handle: it draws nothing
    auto font = std::make_unique<kit::cFont>();
    font->Open(choice, size, edge, antialias);
    return kit::AddFont(std::move(font));
}

int DrawTextWithFont(int x, int y, const char* text, ColorValue color, FontHandle font,
                     ColorValue edgeColor, int) {
    // With null text, the result still tells whether the handle exists: 0 if it does, -1 if not.
    if (!text) return kit::FindFont(font) ? 0 : -1;
    return kit::DrawText("DrawTextWithFont", x, y, text, color, font, edgeColor);
}

int DrawFormattedTextWithFont(int x, int y, ColorValue color, FontHandle font, const char* format,
                              ...) {
    if (!format) return kit::FindFont(font) ? 0 : -1;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass measures with a copy, because vsnprintf uses up the va_list it is given. The
    // buffer gets one extra byte for the terminator, which is then trimmed. A length of zero or
    // less leaves the text empty.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    // Formatted text is drawn with an edge colour of 0.
    return kit::DrawText("DrawFormattedTextWithFont", x, y, text, color, font, 0);
}

int MeasureTextWidthWithFont(const char* text, int length, FontHandle font, int) {
    if (!kit::FindFont(font)) return -1;
    if (!text || length <= 0) return 0;
    // The length counts code page 932 bytes: take whole characters while they fit.
    const std::string_view all(text);
    size_t end = 0;
    int bytes = 0;
    while (end < all.size()) {
        size_t next = end;
        const uint32_t cp = kit::NextCodePoint(all, &next);
        // ASCII costs one byte, and any other character costs the length of its code page 932
        // encoding. With length 2, "aあ" keeps only "a", since あ needs two more bytes.
        const int cost =
            cp < 0x80 ? 1 : static_cast<int>(kit::Utf8ToCp932(all.substr(end, next - end)).size());
        if (bytes + cost > length) break;
        bytes += cost;
        end = next;
    }
    // Passing nullptr asks only for the width of the kept characters.
    return kit::LayoutUtf8Text(all.substr(0, end), font, nullptr);
}

int GetFontLineHeight(FontHandle font) {
    const kit::cFont* found = kit::FindFont(font);
    return found ? found->LineHeight() : -1;
}

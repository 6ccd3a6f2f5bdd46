/*
 * Decodes UTF-8 one code point at a time and lays text out in a font. LayoutText walks the code
 * points, skips control characters and adds up each glyph's 26.6 advance along the current line.
 * "\n" restarts the pen on the next line, and pen positions are rounded to whole pixels.
 * LayoutUtf8Text looks up the font handle, runs the same layout, and copies the placed glyphs into
 * the public positions.
 */
#include "platform/common/text_layout.h"

#include <algorithm>

#include "platform/common/text_engine.h"

namespace kit {

uint32_t NextCodePoint(std::string_view text, size_t* at) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const size_t i = *at;
    const unsigned char lead = s[i];
    // Lead bytes 0x80–0xC1 are continuation bytes or overlong two-byte leads, and 0xF5 and up
    // would pass U+10FFFF, so both get length 0. For example, 0xE2 gives length 3.
    int length = lead < 0x80   ? 1
                 : lead < 0xC2 ? 0
                 : lead < 0xE0 ? 2
                 : lead < 0xF0 ? 3
                 : lead < 0xF5 ? 4
                               : 0;
    // A bad or truncated sequence moves on by one byte only, so the next byte is tried as a fresh
    // lead.
    if (length == 0 || i + length > n) {
        *at = i + 1;
        return 0xFFFD;
    }
    uint32_t cp = length == 1   ? lead
                  : length == 2 ? (lead & 0x1F)
                  : length == 3 ? (lead & 0x0F)
                                : (lead & 0x07);
    for (int k = 1; k < length; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            *at = i + 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong three- and four-byte forms, surrogates and values past U+10FFFF.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp < 0xE000)) {
        *at = i + 1;
        return 0xFFFD;
    }
    *at = i + length;
    return cp;
}

// 26.6 advances summed per line and rounded to whole pixels.
int LayoutText(cFont& font, std::string_view text, std::vector<PlacedGlyph>* placed) {
    int widest = 0;
    FT_Pos pen = 0;
    int line = 0;
    for (size_t at = 0; at < text.size();) {
        const uint32_t cp = NextCodePoint(text, &at);
        if (cp == '\n') {
            // Adding 32 before shifting rounds 26.6 to the nearest pixel: a pen of 100 (1.5625 px)
            // gives 132>>6 = 2.
            widest = std::max(widest, static_cast<int>((pen + 32) >> 6));
            pen = 0;
            ++line;
            continue;
        }
        if (cp < 0x20 || cp == 0x7F) continue;  // other control characters take no room
        // Each glyph's y is its line's baseline, line times LineHeight plus Ascent.
        Glyph* glyph = font.GetGlyph(cp);
        if (placed)
            placed->push_back({cp, glyph, static_cast<int>((pen + 32) >> 6),
                               line * font.LineHeight() + font.Ascent()});
        pen += glyph->advance;
    }
    return std::max(widest, static_cast<int>((pen + 32) >> 6));
}

int LayoutUtf8Text(std::string_view utf8, FontHandle handle,
                   std::vector<TextGlyphPosition>* positions) {
    cFont* font = FindFont(handle);
    if (!font) return -1;
    if (!positions) return LayoutText(*font, utf8, nullptr);
    std::vector<PlacedGlyph> placed;
    const int width = LayoutText(*font, utf8, &placed);
    // Positions are replaced only when the font exists; a -1 return leaves them untouched.
    positions->clear();
    for (const PlacedGlyph& p : placed) positions->push_back({p.codePoint, p.x, p.y});
    return width;
}

}  // namespace kit

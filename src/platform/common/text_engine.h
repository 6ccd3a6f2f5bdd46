// The kit's text engine: private font files, font handles, glyph atlases and the one text layout
// both backends share.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/kit.h"

namespace kit {

// The backend's textures are gone (the kit was terminated): the glyph atlases are dropped and
// rebuilt on the next draw. Fonts and their metrics stay.
void ForgetFontTextures();

// Where a character of a text goes: its pen position on the baseline, in whole pixels from the
// point the text is drawn at.
struct TextGlyphPosition {
    uint32_t codePoint = 0;
    int x = 0;
    int baseline = 0;
};

// Lays out UTF-8 text in a font (positions may be null) and returns the width in pixels of its
// widest line; -1 for a handle that names no font. Drawing places the glyphs by this same layout.
int LayoutUtf8Text(std::string_view utf8, FontHandle font,
                   std::vector<TextGlyphPosition>* positions);

}  // namespace kit

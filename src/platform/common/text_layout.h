// The one text layout both backends share: whole-pixel pen positions from the glyphs' 26.6
// advances, no kerning, "\n" starting a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/common/font.h"

namespace kit {

// The next code point of UTF-8 text from *at, which moves past it; a byte that does not decode
// stands for U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t* at);

struct PlacedGlyph {
    uint32_t codePoint;
    Glyph* glyph;
    int x;  // pen on the baseline, from the text's origin
    int y;
};

// Places the glyphs of the text (placed may be null); the width of the widest line.
int LayoutText(cFont& font, std::string_view text, std::vector<PlacedGlyph>* placed);

}  // namespace kit

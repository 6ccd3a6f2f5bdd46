#include "core/text_format.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace {

// The low byte of a component, as the colour packing takes it; values outside int (only from
// nonsense input) give 0 rather than an undefined conversion.
int ComponentByte(double component) {
    if (!(std::fabs(component) < 2147483647.0)) return 0;
    return static_cast<int>(component) & 0xFF;
}

}  // namespace

ColorValue HsvToRgb(int value, double hue, double saturation) {
    const double h = hue / 60.0;
    const double f = h - std::trunc(h);
    const double v = value;
    const double p = (1.0 - saturation) * v;
    const double q = (1.0 - f * saturation) * v;
    const double t = (1.0 - (1.0 - f) * saturation) * v;

    // Hues outside 0..360 fall into the last colour order; absurd ones are kept out of the int
    // conversion.
    const int sector = std::fabs(h) < 8.0 ? static_cast<int>(h) : 5;
    double r = v, g = p, b = q;
    switch (sector) {
        case 0:
            r = v;
            g = t;
            b = p;
            break;
        case 1:
            r = q;
            g = v;
            b = p;
            break;
        case 2:
            r = p;
            g = v;
            b = t;
            break;
        case 3:
            r = p;
            g = q;
            b = v;
            break;
        case 4:
            r = t;
            g = p;
            b = v;
            break;
        default:
            break;
    }
    return MakeColor(ComponentByte(r), ComponentByte(g), ComponentByte(b));
}

std::string FormatInt64(int64_t value) {
    char text[64];
    std::snprintf(text, sizeof text, "%" PRId64, value);
    return text;
}

std::string FormatNumber(int64_t value) {
    const std::string plain = FormatInt64(value);
    // A sign stays in front of the grouped digits ("-1,2345").
    const size_t digitsFrom = (!plain.empty() && plain[0] == '-') ? 1 : 0;
    const size_t digits = plain.size() - digitsFrom;
    std::string grouped = plain.substr(0, digitsFrom);
    for (size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 4 == 0) grouped += ',';
        grouped += plain[digitsFrom + i];
    }
    return grouped;
}

void DrawNumberRight(int x, int y, FontHandle font, int64_t value, ColorValue color) {
    const std::string text = FormatNumber(value);
    const int width = MeasureTextWidthWithFont(text.c_str(), 24, font, 0);
    DrawTextWithFont(x - width, y, text.c_str(), 0, font, color, 0);
}

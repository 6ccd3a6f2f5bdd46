/*
 * Draws the menu pieces that every screen shares through the platform kit: the help lines, edged
 * text, centred text and the pair of separator lines. It also reads button state from the input
 * system's hold values, which are indexed by action id. The geometry and font singletons are read
 * on every call, so these functions reflect the current screen size.
 */
#include "menus/menu_common.h"

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "platform/kit.h"

namespace {

constexpr int kHelpX = 200;
constexpr int kHelpY[] = {505, 530, 555};
constexpr int kHelpFont = 3;
constexpr ColorValue kSeparatorColour = 0x7D7D7D;
constexpr int kSeparatorY = 500;

}  // namespace

void DrawMenuHelp(const char* line1, const char* line2, const char* line3) {
    // Help lines use font slot 3. A null line is drawn as an empty string rather than skipped, so
    // each call issues three draws.
    const FontHandle font = cFontSystem::GetInstance().Get(kHelpFont);
    const char* const lines[] = {line1, line2, line3};
    for (int i = 0; i < 3; ++i)
        DrawTextWithFont(kHelpX, kHelpY[i], lines[i] ? lines[i] : "", 0xFFFFFF, font, 0, 0);
}

void DrawMenuText(int x, int y, const char* text, FontHandle font) {
    DrawTextWithFont(x, y, text, 0x000000, font, 0xFFFFFF, 0);
}

void DrawMenuTextCentred(int y, const char* text, FontHandle font) {
    const int width = MeasureTextWidthWithFont(text, 64, font, 0);
    // The text starts half its measured width left of the centre: a 200-pixel text with centre x
    // 400 starts at x 300.
    DrawMenuText(cScreenGeometry::GetInstance().screenCenterX - width / 2, y, text, font);
}

void DrawMenuSeparators(int gap) {
    const int width = cScreenGeometry::GetInstance().screenWidth;
    DrawLineThick(0, kSeparatorY, width, kSeparatorY, kSeparatorColour, 2);
    DrawLineThick(0, kSeparatorY + gap, width, kSeparatorY + gap, kSeparatorColour, 2);
}

bool IsAnyButtonHeld() {
    const int* hold = cInputSystem::GetInstance().deviceHold;
    // Any nonzero hold value counts as held. The scan covers every action id from shot through
    // function, so those ids must be contiguous.
    for (int action = kActionShot; action <= kActionFunction; ++action)
        if (hold[action] != 0) return true;
    return false;
}

bool IsActionPressed(int action) {
    return cInputSystem::GetInstance().deviceHold[action] == 1;
}

// The score display: the side panels (settings and achievements on the left, bonus levels or
// the spell history on the right) and the in-field display over the play area.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "core/font_system.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/text_format.h"
#include "game/bonus_award.h"
#include "game/play_data.h"
#include "game/play_params.h"
#include "game/player_access.h"
#include "game/score_system.h"

namespace {

constexpr ColorValue kWhite = 0xFFFFFF;
constexpr int kFontSmall = 14;
constexpr int kFontHistory = 15;
constexpr int kFontSpellName = 16;
// Every blue number is drawn on this row; DrawNumberBlue takes no y.
constexpr int kBlueNumberY = 34;
// The in-field display fades while the player flies high in the field.
constexpr double kHudFadeAboveY = 250.0;

// Glyph indices that follow the ten digits 0 to 9 in each number image set.
enum Glyph : int { GlyphComma = 10, GlyphColonOrDot = 11, GlyphPercent = 12 };

// The glyph of a character in a number set; -1 for characters the set skips. The blue set
// has a "." where the others have a ":".
int GlyphOf(char c, bool blueSet) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c == ',') return GlyphComma;
    if (c == (blueSet ? '.' : ':')) return GlyphColonOrDot;
    if (c == '%') return GlyphPercent;
    return -1;
}

ImageHandle GlyphHandle(const cImgData* set, int glyph) {
    if (set == nullptr) return 0;
    // A set may hold several frames per glyph; the first frame of glyph g sits at g times the
    // frame count, a frame count below 1 counting as 1. With no set or an index past the handles,
    // the handle is 0.
    const size_t index = static_cast<size_t>(glyph) * static_cast<size_t>(std::max(set->frames, 1));
    return index < set->handles.size() ? set->handles[index] : 0;
}

// A white or red number, right-aligned: drawn from its last character leftwards, commas
// narrower than the other glyphs, which take `step` pixels each.
void DrawNumberLeftwards(const cImgData* set, int pen, int y, const std::string& text, int step) {
    // Right-aligned by walking the text backwards from the pen at the rightmost glyph; commas are
    // drawn 4 pixels further right and advance only 6. Example with step 12: "1,000" from pen 560
    // puts the zeros at 560, 548 and 536, the comma at 528 and the 1 at 518.
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        const int glyph = GlyphOf(*c, false);
        if (glyph < 0) continue;
        if (glyph == GlyphComma) {
            DrawImage(pen + 4, y, GlyphHandle(set, glyph), 1);
            pen -= 6;
        } else {
            DrawImage(pen, y, GlyphHandle(set, glyph), 1);
            pen -= step;
        }
    }
}

template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[128];
    // Output longer than 127 characters is cut by snprintf, which still terminates it inside the
    // buffer.
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

FontHandle Font(int index) {
    return cFontSystem::GetInstance().Get(index);
}

void DrawTextRight(int x, int y, const std::string& text, int font) {
    const FontHandle handle = Font(font);
    // Measured first so that the text's right edge lands on x.
    const int width = MeasureTextWidthWithFont(text.c_str(), 64, handle, 0);
    DrawTextWithFont(x - width, y, text.c_str(), kWhite, handle, 0, 0);
}

void ApplyColour(ColorValue colour) {
    // Splits a 0xRRGGBB value into its red, green and blue scales.
    SetDrawColorScale(static_cast<int>((colour >> 16) & 0xFF),
                      static_cast<int>((colour >> 8) & 0xFF), static_cast<int>(colour & 0xFF));
}

int ClampToInt(int64_t value) {
    // Clamped to half the int range, so adding a screen coordinate to the result cannot overflow.
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min() / 2,
                                                std::numeric_limits<int>::max() / 2));
}

}  // namespace

ImageHandle cScoreSystem::GetCell(const char* key, int row) {
    const cImgData* entry = FindImgData(key);
    // A missing image set or a negative row gives handle 0, as does an index outside the set's
    // handles.
    if (entry == nullptr || row < 0) return 0;
    const int index = entry->CellIndex(row, 0, 0);
    if (index < 0 || static_cast<size_t>(index) >= entry->handles.size()) return 0;
    return entry->handles[static_cast<size_t>(index)];
}

ImageHandle cScoreSystem::GetGlyph(const char* key, int glyph) {
    return GlyphHandle(FindImgData(key), glyph);
}

void cScoreSystem::DrawNumberWhite(int x, int y, const std::string& text) {
    DrawNumberLeftwards(FindImgData("Num_White"), x, y, text, 12);
}

// Returns the drawn width so a caller can place a label left of the number. Digits advance 30 and
// count 30; a comma or dot is drawn 6 right of the pen, advances 24 and counts 18. Example:
// "12,345" is 5 x 30 + 18 = 168 wide.
int cScoreSystem::DrawNumberBlue(int x, const std::string& text) {
    const cImgData* set = FindImgData("Num_Blue_L");
    int pen = x;
    int width = 0;
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        const int glyph = GlyphOf(*c, true);
        if (glyph < 0) continue;
        if (glyph == GlyphComma || glyph == GlyphColonOrDot) {
            DrawImage(pen + 6, kBlueNumberY, GlyphHandle(set, glyph), 1);
            pen -= 24;
            width += 18;
        } else {
            DrawImage(pen, kBlueNumberY, GlyphHandle(set, glyph), 1);
            pen -= 30;
            width += 30;
        }
    }
    return width;
}

void cScoreSystem::DrawNumberRed(int x, int y, const std::string& text, bool centre) {
    const cImgData* set = FindImgData("Num_Red");
    int pen = x;
    // Centring moves the start right by 8 per digit and 2 per comma, so the number spreads to both
    // sides of x. Example: "123" starts at x + 24 and its digits land at x + 24, x + 8 and x - 8.
    if (centre) {
        for (char c : text) {
            const int glyph = GlyphOf(c, false);
            if (glyph == GlyphComma) {
                pen += 2;
            } else if (glyph >= 0) {
                pen += 8;
            }
        }
    }
    DrawNumberLeftwards(set, pen, y, text, 16);
}

void cScoreSystem::Draw() {
    ResetClipArea();
    SetDrawColorScale(255, 255, 255);
    // The frames come first because in the Extra they may switch the draw target that the panel
    // drawing below then uses.
    const bool redirected = sidePanelsShown ? DrawSideFrames() : false;
    if (sidePanelInfoShown) {
        SetDrawColorScale(255, 255, 255);
        SetBlendMode(BlendAlpha, 255);
        DrawLeftPanel();
        // The right panel shows the spell history in boss sections and the bonus levels otherwise.
        if (bossSection) {
            DrawSpellHistory();
        } else {
            DrawBonusPanel();
        }
    }
    // Whatever was drawn into the Extra target goes back to the frame, also when only the frames
    // were asked for: the events and menus drawn after must land on the frame.
    if (redirected) FinishExtraPanels();
    // Drawn after the Extra target has been handed back, so the in-field display lands on the
    // frame in every mode.
    if (fieldHudShown) DrawFieldHud();
}

bool cScoreSystem::DrawSideFrames() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    const int width = geometry.screenWidth;
    const int height = geometry.screenHeight;
    bool redirected = false;
    int style = sidePanelStyle;
    // The Extra blacks out both side strips, draws its panels into its own target when it has one,
    // and forces the frame-image style.
    if (extraMode) {
        SetBlendMode(BlendNone, 255);
        DrawRect(0, 0, 174, height, 0x000000, 1);
        DrawRect(626, 0, width, height, 0x000000, 1);
        // The panels are drawn apart and laid over the frame through the mosaic.
        if (extraQuad.target > 0) {
            // Saved so FinishExtraPanels can switch back to it; Draw calls that only when this
            // function reported the switch.
            extraSavedTarget = GetDrawTarget();
            SetDrawTarget(extraQuad.target);
            ClearDrawTarget();
            redirected = true;
        }
        style = 0;
    }
    if (style == 0) {
        SetBlendMode(BlendAlpha, 255);
        if (scoreFrame != nullptr && !scoreFrame->handles.empty())
            DrawImage(0, 0, scoreFrame->handles[0], 1);
    } else if (style == 1) {
        ColorValue colour = 0;
        // Any other difficulty keeps colour 0, so the strips are tinted black at alpha 50.
        switch (g_Difficulty) {
            case 0:
                colour = 0x006000;
                break;
            case 1:
                colour = 0x000080;
                break;
            case 2:
                colour = 0xFF0000;
                break;
            default:
                break;
        }
        SetBlendMode(BlendAlpha, 50);
        DrawRect(0, 0, 175, height, colour, 1);
        DrawRect(625, 0, width, height, colour, 1);
    }
    return redirected;
}

void cScoreSystem::DrawLeftPanel() {
    DrawImage(10, 40, GetCell("StrFrame", 0), 1);
    DrawImage(4, 34, GetCell("Str_Speed", 0), 1);
    if (params != nullptr) DrawImage(34, 60, GetCell("Str_SpeedList", params->speedCode), 1);
    DrawImage(10, 110, GetCell("StrFrame", 0), 1);
    DrawImage(4, 104, GetCell("Str_Shot", 0), 1);
    if (params != nullptr) DrawImage(20, 130, GetCell("Str_ShotList", params->shotType), 1);
    DrawImage(10, 180, GetCell("StrFrame", 0), 1);
    DrawImage(4, 174, GetCell("Str_Speel", 0), 1);
    if (params != nullptr) DrawImage(20, 200, GetCell("Str_SpellList", params->spellType), 1);
    DrawImage(10, 275, GetCell("Achieve", 0), 1);

    const cPlayData& playData = cPlayData::GetInstance();
    const ImageHandle outline = GetCell("AchieveWaku", 0);
    // Seven cells per column, filled top to bottom: cell 9 sits in the second column at (50, 380).
    // A medal of 0 draws only the faint outline.
    for (int i = 0; i < kAchievementCells; ++i) {
        const int x = 10 + 40 * (i / 7);
        const int y = 300 + 40 * (i % 7);
        const int medal = playData.achievements[static_cast<size_t>(i)];
        if (medal != 0) {
            SetBlendMode(BlendAlpha, 255);
            DrawImage(x, y, GetCell("AchieveIcon", medal), 1);
        }
        SetBlendMode(BlendAlpha, 100);
        DrawImage(x, y, outline, 1);
    }
}

void cScoreSystem::DrawBonusPanel() {
    SetBlendMode(BlendAlpha, 255);
    const cGameBonus& bonus = cGameBonus::GetInstance();
    // Listed in the order of the BonusStr cells 0 to 3 and of the levels array, which the loop
    // indexes by the same kind.
    const int64_t progress[cGameBonus::kLevelKinds] = {
        bonus.GetRateProgress(), bonus.GetFeverProgress(), bonus.GetKillProgress(),
        bonus.GetEraseProgress()};
    const ImageHandle bar = GetCell("BonusBar", 0);
    for (int kind = 0; kind < cGameBonus::kLevelKinds; ++kind) {
        const int y = 40 + 60 * kind;
        DrawImage(630, y, GetCell("BonusStr", kind), 1);
        DrawNumberWhite(650, y + 27, std::to_string(bonus.levels[static_cast<size_t>(kind)]));
        DrawImage(675, y + 25, bar, 1);
        // The bar core slides right from x 670 by the progress value, clamped only against int
        // overflow.
        DrawImage(670 + ClampToInt(progress[kind]), y + 25, GetCell("BonusBarCore", 0), 1);
    }
    DrawImage(630, 280, GetCell("BonusStr", 4), 1);
    DrawNumberWhite(650, 307, std::to_string(bonus.stageBonusCount));
    DrawImage(675, 305, bar, 1);
    // The pips spread over the bar, so they need two slots at least.
    if (bonus.stageBonusSlots >= 2) {
        // Integer division spreads the pips over about 100 pixels: 5 slots give a spacing of 25,
        // putting pips at 670, 695, 720, 745 and 770. Pips below the count draw white, the rest
        // black through a zero colour scale.
        const int spacing = 100 / (bonus.stageBonusSlots - 1);
        const ImageHandle pip = GetCell("BonusBarCore", 4);
        for (int i = 0; i < bonus.stageBonusSlots; ++i) {
            if (i < bonus.stageBonusCount) {
                SetDrawColorScale(255, 255, 255);
            } else {
                SetDrawColorScale(0, 0, 0);
            }
            DrawImage(670 + i * spacing, 305, pip, 1);
        }
        // Puts back the white scale the black pips changed, before anything else is drawn.
        SetDrawColorScale(255, 255, 255);
    }
}

void cScoreSystem::DrawSpellHistory() {
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, 255);
    DrawImage(630, 20, GetCell("HistorySpell", 0), 1);
    const ImageHandle line = GetCell("HistoryLine", 0);
    if (extraMode) {
        // The Extra shows 14 fixed placeholder rows with plain stars and no recorded rates.
        for (int i = 0; i < 14; ++i) {
            const int y = 60 + 40 * i;
            DrawImage(665, y, line, 1);
            DrawTextRight(780, y - 13, "unknown.", kFontHistory);
            DrawTextRight(780, y + 6, "unknown.", kFontSmall);
            DrawImageRotated(655, y, 1.0, 0.0, GetCell("HistoryStar", 0), 1, 0);
        }
        return;
    }
    const int section = params != nullptr ? params->section : 0;
    // Clamped so a bad count can neither draw a negative number of rows nor read past the per-card
    // arrays.
    const int rows = std::clamp(spellCount, 0, kMaxSpellCards);
    for (int i = 0; i < rows; ++i) {
        const int y = 60 + 40 * i;
        SetDrawColorScale(255, 255, 255);
        SetBlendMode(BlendAlpha, 255);
        DrawImage(665, y, line, 1);
        const int rate = spellRate[static_cast<size_t>(i)];
        // Rates are hundredths of a percent: 1234 prints as 12.34%.
        DrawTextRight(780, y - 13, Format("%d.%02d%%", rate / 100, rate % 100), kFontHistory);
        int best = 0;
        // The best rate is read from the play data only when the level and section index inside
        // its table; otherwise 0 is shown.
        if (g_Difficulty >= 0 && g_Difficulty < PlayDataImage::kLevelCount && section >= 0 &&
            section < kSectionCount) {
            best = cPlayData::GetInstance()
                       .spellHistory[static_cast<size_t>(g_Difficulty)]
                                    [static_cast<size_t>(section)][static_cast<size_t>(i)]
                       .bestRate;
        }
        DrawTextRight(780, y + 6, Format("MAX:%03d.%02d%%", best / 100, best % 100), kFontSmall);
        // Outcome 0 draws the plain star and 1 the captured star with its additive copy; any other
        // outcome draws no star.
        switch (spellOutcome[static_cast<size_t>(i)]) {
            case 0:
                DrawImageRotated(655, y, 1.0, 0.0, GetCell("HistoryStar", 0), 1, 0);
                break;
            case 1: {
                const ImageHandle star = GetCell("HistoryStar", 5);
                DrawImageRotated(655, y, 1.0, 0.0, star, 1, 0);
                // A captured card's star breathes with the boss phase.
                SetBlendMode(BlendAdd, static_cast<int>(255 - bossPhase / 100 * 255));
                DrawImageRotated(655, y, 1.5 - bossPhase / 100, 0.0, star, 1, 0);
                break;
            }
            default:
                break;
        }
    }
}

void cScoreSystem::FinishExtraPanels() {
    SetDrawTarget(extraSavedTarget);
    ResetPixelShaderConstants(0, 10);
    // The mosaic level follows a sine of the counter, staying between 0.25 and 5.75.
    const float mosaicLevel = static_cast<float>(2.75 * SinDeg(extraCounter * extraFactor) + 3.0);
    extraQuad.SetMosaic(1.0f, mosaicLevel);
    extraQuad.SetPos(0.0f, 0.0f);
    SetBlendMode(BlendAdd, 255);
    // The quad is drawn with wrap mode 1 and mode 3 is set after it, with the shader constants
    // reset on both sides of the draw.
    SetTextureWrapMode(1, -1);
    extraQuad.Draw();
    SetTextureWrapMode(3, -1);
    ResetPixelShaderConstants(0, 10);
}

void cScoreSystem::DrawFieldHud() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    const int centreX = geometry.GetPlayCenterX();
    const int top = geometry.GetPlayTop();
    const PlayerView player = GetPlayerView();
    // With no player present the display stays fully opaque whatever y holds.
    SetBlendMode(BlendAlpha, player.present && player.y < kHudFadeAboveY ? 50 : 255);
    SetDrawColorScale(255, 255, 255);

    DrawImage(175, top, GetCell("ScoreLine", 0), 1);
    DrawNumberWhite(560, 2, FormatNumber(GetTotalScore()));

    if (IsRevolution()) {
        // Only the effect is tinted; the scale goes back to white before the text drawn over it.
        ApplyColour(HsvToRgb(200, revolutionBlink * 6.0, 0.75));
        DrawImageRotated(centreX, top + 30, 1.0, 0.0, GetCell("RevolutionEffect", 0), 1, 0);
        SetDrawColorScale(255, 255, 255);
        DrawImageRotated(centreX, top + 30, 1.0, 0.0, GetCell("RevolutionStr", 0), 1, 0);
    } else if (params != nullptr) {
        const int code = params->lifeCapCode;
        // The cap image is drawn for any code; the life icons are laid out only for codes 0 to 4.
        DrawImageRotated(centreX, top + 34, 1.0, 0.0, GetCell("LifeCap", code), 1, 0);
        // Only the five caps have a layout; below the cap there are at most 8 lives to show.
        if (code >= 0 && code <= 4) {
            // Icons start further left for larger caps: code 2 gives offset -57, so lives sit at
            // centreX - 57, - 33, - 9 and on, 24 pixels apart.
            const int offset = -9 - 24 * code;
            const ImageHandle icon = GetCell("LifeIcon", 0);
            for (int i = 0; i < lives; ++i) DrawImage(centreX + offset + 24 * i, top + 19, icon, 1);
        }
    }

    const int rate = current->rate;
    // Boss sections show the rate as a percentage with the PerStr label at a fixed place;
    // otherwise the rate is a plain number and RateStr goes left of its measured width.
    if (bossSection) {
        DrawNumberBlue(556, Format("%d.%02d", rate / 100, rate % 100));
        DrawImage(582, 54, GetCell("PerStr", 0), 1);
    } else {
        const int width = DrawNumberBlue(588, FormatNumber(rate));
        DrawImage(578 - width, 54, GetCell("RateStr", 0), 1);
    }

    if (spellActive) {
        DrawImage(155, 80, GetCell("SpellFrame", 0), 1);
        DrawTextRight(535, 98, spellName, kFontSpellName);
        DrawTextRight(600, 122, "Bonus : " + FormatNumber(spellBonus), kFontSmall);
        DrawTextRight(600, 134, Format("Norma : %03d.%02d%%", spellNorma / 100, spellNorma % 100),
                      kFontSmall);
        DrawTextRight(600, 146, Format("History : %d/%d", spellCaptures, spellAttempts),
                      kFontSmall);
    }

    DrawImageRotated(230, 45, 1.0, 0.0, GetCell("FeverLine", 0), 1, 0);
    // Example: feverTime 1250 gives 1250 / 600 = 2 and (50 x 165) / 1000 = 8, shown as "02:08".
    const std::string fever = Format("%02d:%02d", feverTime / 600, (feverTime % 600) * 165 / 1000);
    // Greyed while fever is neither on nor ready; the scale is reset right after the number.
    if (!feverOn && !IsFeverReady()) SetDrawColorScale(100, 100, 100);
    DrawNumberRed(239, 50, fever, false);
    SetDrawColorScale(255, 255, 255);
}

/*
 * Holds the whole list of image entries and turns it into the game's CSV image tables and the PNG
 * sheets they name. Each entry is made by MakeImageEntry and refined with chained builder calls
 * that return the entry: Paint, Animate, Hit, Spin, Damage, AsBlendMask. FormatImageTable renders
 * the entries of one table as rows of kind 0 (picture, grid and animation), 1 (hit size), 2
 * (spin), 3 (flash picture) or 4 (blend mask). BuildImageTables writes every table first, then
 * paints and encodes every picture through PaintSheet, and stops at the first error.
 */
#include "image_tables.h"

#include <charconv>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "advice_entries.h"
#include "background_entries.h"
#include "bullet_entries.h"
#include "effect_entries.h"
#include "enemy_entries.h"
#include "event_entries.h"
#include "file_out.h"
#include "hud_pictures.h"
#include "laser_entries.h"
#include "player_entries.h"
#include "png_writer.h"
#include "pshot_entries.h"
#include "result_entries.h"
#include "select_entries.h"
#include "title_entries.h"

namespace dataset {

namespace {

// The tables that get a CSV file. BuildImageTables paints pictures for every entry, whether or not
// its table is listed here.
constexpr const char* kTables[] = {
    kPlayerCsv, kPShotCsv, kZakoCsv,         kBulletCsv,       kLaserCsv,
    kEffectCsv, kItemCsv,  kBackGroundCsv,   kGameEventCsv,    kScoreSystemCsv,
    kTitleCsv,  kBonusCsv, kScreenSystemCsv, kPlayerSelectCsv,
};

// The fields are total, across, down, cell width and cell height, the same order AppendGrid
// writes. A total of 0 marks a single 800 x 600 picture.
constexpr CellGrid kScreen{0, 1, 1, 800, 600};

// Every entry of the data set. New rows go here: one entry per key, the picture is painted
// from its style and cut by its grid.
const std::vector<ImageEntry>& Entries() {
    // Built once, by a lambda run on the first call. The push_back order is the row order inside
    // each table's CSV. Entries keep plain char pointers, so every key and path must outlive the
    // list.
    static const std::vector<ImageEntry> entries = [] {
        using P = PictureStyle;
        std::vector<ImageEntry> e;
        // Player: 3 facings (level, right, left) of 4 flame frames.
        e.push_back(MakeImageEntry(kPlayerCsv, "PlayerImg", "data/img/Player/PlayerImg.png",
                                   {12, 4, 3, 32, 48})
                        .Paint(P::Ship, 0x60C0FF)
                        .Animate(3, 1, 4, 5)
                        .Hit(2.5));
        e.push_back(MakeImageEntry(kPlayerCsv, "PlayerHitArea", "data/img/Player/PlayerHitArea.png",
                                   {0, 1, 1, 16, 16})
                        .Paint(P::HitMark, 0xFFFFFF));
        AddPlayerEntries(e);
        // Player shot: points right, turned to its heading when drawn; four flash cells.
        e.push_back(
            MakeImageEntry(kPShotCsv, "PShot1", "data/img/Player/PShot1.png", {1, 1, 1, 32, 16})
                .Paint(P::Dart, 0x80FFC0)
                .Hit(6, 14)
                .Damage("data/img/Player/PShot1_Hit.png", {4, 4, 1, 32, 32}));
        AddPShotEntries(e);
        // Small enemy: 7 colour rows x 3 facings x 2 wing beats; a flash cell per facing and beat.
        e.push_back(
            MakeImageEntry(kZakoCsv, "Zako_S", "data/img/Enemy/Zako_S.png", {42, 6, 7, 32, 32})
                .Paint(P::Critter, 0xFFFFFF)
                .Animate(3, 1, 2, 8)
                .Hit(12)
                .Damage("data/img/Enemy/Zako_S_Hit.png", {6, 6, 1, 32, 32}));
        // The larger small enemies, drawn as the small one at their sizes (the furball and the
        // parts have their own sprites with the enemy family's entries).
        struct Critter {
            const char* key;
            const char* picture;
            const char* flash;
            int side;
            double hit;
        };
        // Static so the key and path pointers stay valid after the lambda returns.
        static const Critter kCritters[] = {
            {"Zako_M", "data/img/Enemy/Zako_M.png", "data/img/Enemy/Zako_M_Hit.png", 48, 18},
            {"Zako_L", "data/img/Enemy/Zako_L.png", "data/img/Enemy/Zako_L_Hit.png", 64, 24},
        };
        for (const Critter& k : kCritters) {
            e.push_back(MakeImageEntry(kZakoCsv, k.key, k.picture, {42, 6, 7, k.side, k.side})
                            .Paint(P::Critter, 0xFFFFFF)
                            .Animate(3, 1, 2, 8)
                            .Hit(k.hit)
                            .Damage(k.flash, {6, 6, 1, k.side, k.side}));
        }
        AddEnemyEntries(e);
        // Enemy bullets and the laser table: one row per colour.
        e.push_back(
            MakeImageEntry(kBulletCsv, "Bullet_M", "data/img/Shot/Bullet_M.png", {8, 8, 1, 16, 16})
                .Paint(P::Orb, 0xFFFFFF)
                .Hit(4.5));
        AppendBulletEntries(e);
        AppendLaserEntries(e);
        e.push_back(MakeImageEntry(kEffectCsv, "Effect_M", "data/img/Effect/Effect_M.png",
                                   {0, 1, 1, 64, 64})
                        .Paint(P::Glow, 0xFFFFFF));
        AddEffectEntries(e);
        AddEventEntries(e);
        e.push_back(MakeImageEntry(kItemCsv, "Momo", "data/img/Item/Momo.png", {0, 1, 1, 24, 24})
                        .Paint(P::Peach, 0xFF90A8)
                        .Hit(12));
        e.push_back(MakeImageEntry(kBackGroundCsv, "Cloud1", "data/img/Back/Cloud1.png",
                                   {0, 1, 1, 256, 160})
                        .Paint(P::Cloud, 0xFFFFFF));
        AppendBackGroundEntries(e);
        // Score display: the side-panel frame of each level.
        static const char* const kFrameKeys[] = {"ScoreFrame1", "ScoreFrame2", "ScoreFrame3",
                                                 "ScoreFrame4"};
        static const char* const kFramePictures[] = {
            "data/img/System/ScoreFrame1.png", "data/img/System/ScoreFrame2.png",
            "data/img/System/ScoreFrame3.png", "data/img/System/ScoreFrame4.png"};
        static constexpr uint32_t kFrameColours[] = {0x4060A0, 0x40A060, 0xA08030, 0xA03050};
        // The four key, path and colour arrays are read with the same index and must stay the same
        // length.
        for (int i = 0; i < 4; ++i)
            e.push_back(MakeImageEntry(kScoreSystemCsv, kFrameKeys[i], kFramePictures[i], kScreen)
                            .Paint(P::PanelFrame, kFrameColours[i]));
        // Score display: labels, frames, gauges and the number glyph sheets, each picture named
        // after its key.
        struct HudRow {
            const char* key;
            CellGrid grid;
            int pattern;
            uint32_t colour;
        };
        static const HudRow kHudRows[] = {
            {"StrFrame", {0, 1, 1, 155, 56}, HudLabelFrame, 0x80A0FF},
            {"Str_Speed", {0, 1, 1, 64, 18}, HudLabelSpeed, 0xFFE080},
            {"Str_Shot", {0, 1, 1, 64, 18}, HudLabelShot, 0xFFE080},
            {"Str_Speel", {0, 1, 1, 64, 18}, HudLabelSpell, 0xFFE080},
            {"Str_SpeedList", {5, 1, 5, 120, 20}, HudSpeedList, 0xFFFFFF},
            {"Str_ShotList", {3, 1, 3, 140, 20}, HudShotList, 0xFFFFFF},
            {"Str_SpellList", {3, 1, 3, 140, 20}, HudSpellList, 0xFFFFFF},
            {"Achieve", {0, 1, 1, 156, 18}, HudLabelAchieve, 0xFFE080},
            {"AchieveIcon", {4, 1, 4, 36, 36}, HudMedal, 0xFFFFFF},
            {"AchieveWaku", {0, 1, 1, 36, 36}, HudCellOutline, 0xFFFFFF},
            {"BonusStr", {5, 1, 5, 150, 18}, HudBonusNames, 0xFFE080},
            {"BonusBar", {0, 1, 1, 104, 12}, HudBar, 0x80C0FF},
            {"BonusBarCore", {5, 1, 5, 10, 12}, HudBarMarker, 0xFFFFFF},
            {"HistorySpell", {0, 1, 1, 160, 18}, HudLabelHistory, 0xFFE080},
            {"HistoryLine", {0, 1, 1, 120, 3}, HudLine, 0x80C0FF},
            {"HistoryStar", {6, 1, 6, 20, 20}, HudStar, 0xFFFFFF},
            {"ScoreLine", {0, 1, 1, 450, 24}, HudScoreLine, 0x80C0FF},
            {"RevolutionEffect", {0, 1, 1, 240, 40}, HudGlowBand, 0xFFFFFF},
            {"RevolutionStr", {0, 1, 1, 128, 20}, HudLabelRevolution, 0xFFFFFF},
            {"LifeCap", {6, 1, 6, 240, 36}, HudLifeCap, 0x80C0FF},
            {"LifeIcon", {0, 1, 1, 18, 18}, HudLifeIcon, 0xFF6080},
            {"RateStr", {0, 1, 1, 40, 14}, HudLabelRate, 0x80C0FF},
            {"PerStr", {0, 1, 1, 16, 18}, HudLabelPercent, 0x60C0FF},
            {"SpellFrame", {0, 1, 1, 460, 84}, HudSpellFrame, 0xFF6060},
            {"FeverLine", {0, 1, 1, 120, 56}, HudFeverLine, 0xFF8080},
            // Glyphs 0-9, then "," ":" "%" (the blue set has "." for ":").
            {"Num_White", {13, 13, 1, 12, 16}, HudDigitsWhite, 0xFFFFFF},
            {"Num_Blue_L", {13, 13, 1, 30, 36}, HudDigitsBlue, 0x40A0FF},
            {"Num_Red", {13, 13, 1, 16, 20}, HudDigitsRed, 0xFF4040},
        };
        // push_back on a deque never moves the strings already in it, so each earlier c_str
        // pointer held by an entry stays valid. A vector could reallocate and leave those pointers
        // dangling.
        static std::deque<std::string> hudPictures;  // stays put: the entries keep the texts
        for (const HudRow& row : kHudRows) {
            hudPictures.push_back(std::string("data/img/System/") + row.key + ".png");
            e.push_back(
                MakeImageEntry(kScoreSystemCsv, row.key, hudPictures.back().c_str(), row.grid)
                    .Paint(P::Hud, row.colour, row.pattern));
        }
        e.push_back(MakeImageEntry(kTitleCsv, "System_TitleBack",
                                   "data/img/System/System_TitleBack.png", kScreen)
                        .Paint(P::TitleBack, 0xFFFFFF));
        AddTitleEntries(e);
        AddSelectEntries(e);
        AddAdviceEntries(e);
        // Bonus banner: one row per award kind 0..6; the amount is drawn over its lower half.
        e.push_back(MakeImageEntry(kBonusCsv, "Bonus_Str", "data/img/System/Bonus_Str.png",
                                   {7, 1, 7, 256, 48})
                        .Paint(P::Hud, 0xFFFFFF, HudBannerNames));
        AddResultEntries(e);
        // Screen transitions: the two fills and eleven masks.
        e.push_back(MakeImageEntry(kScreenSystemCsv, "Blend_White",
                                   "data/img/System/Blend_White.png", kScreen)
                        .Paint(P::Fill, 0xFFFFFF));
        e.push_back(MakeImageEntry(kScreenSystemCsv, "Blend_Black",
                                   "data/img/System/Blend_Black.png", kScreen)
                        .Paint(P::Fill, 0x000000));
        static const char* const kMaskKeys[] = {"Blend_00", "Blend_01", "Blend_02", "Blend_03",
                                                "Blend_04", "Blend_05", "Blend_06", "Blend_07",
                                                "Blend_08", "Blend_09", "Blend_10"};
        static const char* const kMaskPictures[] = {
            "data/img/System/Blend_00.png", "data/img/System/Blend_01.png",
            "data/img/System/Blend_02.png", "data/img/System/Blend_03.png",
            "data/img/System/Blend_04.png", "data/img/System/Blend_05.png",
            "data/img/System/Blend_06.png", "data/img/System/Blend_07.png",
            "data/img/System/Blend_08.png", "data/img/System/Blend_09.png",
            "data/img/System/Blend_10.png"};
        // The mask number goes in as the pattern, so each of the 11 masks is painted differently.
        // AsBlendMask makes its row kind 4, with no grid.
        for (int i = 0; i < 11; ++i)
            e.push_back(MakeImageEntry(kScreenSystemCsv, kMaskKeys[i], kMaskPictures[i], kScreen)
                            .Paint(P::Mask, 0xFFFFFF, i)
                            .AsBlendMask());
        return e;
    }();
    return entries;
}

std::string FormatNumber(double v) {
    char buffer[32];
    // to_chars with no format writes the shortest form that reads back exactly and ignores the
    // locale, so 2.5 becomes "2.5" and 12 becomes "12".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

void AppendGrid(std::string& line, const CellGrid& g) {
    for (int v : {g.total, g.across, g.down, g.cellWidth, g.cellHeight})
        line += "," + std::to_string(v);
}

// Each entry gives one to four rows in this order: picture, hit, spin, flash. For example, PShot1
// gives "PShot1,0,data/img/Player/PShot1.png,1,1,1,32,16,..." followed by "PShot1,1,6,14".
std::vector<std::string> FormatRows(const ImageEntry& entry) {
    const std::string key = entry.key;
    std::vector<std::string> rows;
    if (entry.blendMask) {
        rows.push_back(key + ",4," + entry.picture);
    } else if (entry.grid.total == 0) {
        // A single picture ends with a comma, leaving the total column empty, while a blend-mask
        // row stops after the picture.
        rows.push_back(key + ",0," + entry.picture + ",");
    } else {
        std::string line = key + ",0," + entry.picture;
        AppendGrid(line, entry.grid);
        const Animation& a = entry.animation;
        for (int v : {a.variants, a.param9, a.frames, a.frameWait}) line += "," + std::to_string(v);
        rows.push_back(line);
    }
    if (entry.hasHit)
        rows.push_back(key + ",1," + FormatNumber(entry.hit.x) + "," +
                       (entry.hit.y < 0 ? std::string() : FormatNumber(entry.hit.y)));
    if (entry.hasSpin) rows.push_back(key + ",2," + FormatNumber(entry.spin));
    if (entry.damagePicture) {
        if (entry.damageGrid.total == 0) {
            rows.push_back(key + ",3," + entry.damagePicture + ",");
        } else {
            // Flash rows carry a grid but no animation columns.
            std::string line = key + ",3," + entry.damagePicture;
            AppendGrid(line, entry.damageGrid);
            rows.push_back(line);
        }
    }
    return rows;
}

bool PaintSheet(const std::filesystem::path& root, const char* picture, const CellGrid& grid,
                const Animation& animation, PictureStyle style, uint32_t colour, int pattern,
                std::string& error) {
    // A single picture is painted as one cell of the full cell size, whatever its across and down
    // say.
    const bool single = grid.total == 0;
    const int across = single ? 1 : grid.across, down = single ? 1 : grid.down;
    const int total = single ? 1 : grid.total;
    // A grid with more cells than across * down would paint beyond the canvas, so it is refused
    // before any drawing.
    if (grid.cellWidth <= 0 || grid.cellHeight <= 0 || across <= 0 || down <= 0 ||
        total > across * down) {
        error = std::string(picture) + ": the cell grid does not fit";
        return false;
    }
    // For example, Zako_S makes a canvas of 6 * 32 = 192 by 7 * 32 = 224 pixels.
    cCanvas canvas(across * grid.cellWidth, down * grid.cellHeight);
    // Clamped to at least 1 so the divisions below never divide by zero when an entry has no
    // animation.
    const int frames = std::max(animation.frames, 1), variants = std::max(animation.variants, 1);
    for (int i = 0; i < total; ++i) {
        CellInfo cell{};
        // Cells are laid out row-major: cell i sits in column i % across and row i / across of the
        // sheet.
        cell.x = (i % across) * grid.cellWidth;
        cell.y = (i / across) * grid.cellHeight;
        cell.width = grid.cellWidth;
        cell.height = grid.cellHeight;
        cell.index = i;
        cell.frame = i % frames;
        cell.variant = (i / frames) % variants;
        // Frames vary fastest, then variants, and what is left is the row that list-style pictures
        // paint by.
        cell.row = i / (frames * variants);
        cell.frames = frames;
        PaintCell(canvas, style, colour, pattern, cell);
    }
    std::vector<uint8_t> png;
    if (!EncodePng(canvas, png, error)) {
        error = std::string(picture) + ": " + error;
        return false;
    }
    return WriteFileIfChanged(root / picture, png, error);
}

}  // namespace

ImageEntry MakeImageEntry(const char* table, const char* key, const char* picture, CellGrid grid) {
    ImageEntry entry;
    entry.table = table;
    entry.key = key;
    entry.picture = picture;
    entry.grid = grid;
    return entry;
}

// The four values go straight into the variants, param9, frames and frame wait columns. PaintSheet
// uses only variants and frames, to number the cells.
ImageEntry& ImageEntry::Animate(int variantCount, int param9Value, int frameCount, int wait) {
    animation = Animation{variantCount, param9Value, frameCount, wait};
    return *this;
}

ImageEntry& ImageEntry::Hit(double x, double y) {
    hasHit = true;
    hit = HitSize{x, y};
    return *this;
}

ImageEntry& ImageEntry::Spin(double degreesPerFrame) {
    hasSpin = true;
    spin = degreesPerFrame;
    return *this;
}

ImageEntry& ImageEntry::Damage(const char* picturePath, CellGrid cells, PictureStyle cellStyle) {
    damagePicture = picturePath;
    damageGrid = cells;
    damageStyle = cellStyle;
    return *this;
}

ImageEntry& ImageEntry::Paint(PictureStyle pictureStyle, uint32_t rgb, int patternNumber) {
    style = pictureStyle;
    colour = rgb;
    pattern = patternNumber;
    return *this;
}

ImageEntry& ImageEntry::AsBlendMask() {
    blendMask = true;
    return *this;
}

std::span<const char* const> GetImageTablePaths() {
    return kTables;
}

std::span<const ImageEntry> GetImageEntries() {
    return Entries();
}

// strcmp compares the text, so any pointer spelling the same table path selects its entries. A
// table without entries yields only the header line.
std::string FormatImageTable(const char* table) {
    std::string text =
        "#key,kind,picture,total,across,down,cell width,cell height,variants,param9,frames,"
        "frame wait\n";
    for (const ImageEntry& entry : Entries()) {
        if (std::strcmp(entry.table, table) != 0) continue;
        for (const std::string& row : FormatRows(entry)) text += row + "\n";
    }
    return text;
}

bool BuildImageTables(const std::filesystem::path& root, std::string& error) {
    for (const char* table : kTables) {
        const std::string text = FormatImageTable(table);
        // The game reads a line into 256 bytes; a longer row would be cut.
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            if (end - start > 255) {
                error = std::string(table) + ": a row is longer than 255 characters";
                return false;
            }
            start = end + 1;
        }
        if (!WriteFileIfChanged(root / table, text, error)) return false;
    }
    for (const ImageEntry& entry : Entries()) {
        // Single pictures get a default Animation, so whatever animation their entry carries never
        // changes how their one cell is numbered.
        const Animation single;
        if (!PaintSheet(root, entry.picture, entry.grid,
                        entry.grid.total == 0 ? single : entry.animation, entry.style, entry.colour,
                        entry.pattern, error))
            return false;
        if (entry.damagePicture) {
            // Flash cells are one strip of steps.
            const Animation strip{1, 1, std::max(entry.damageGrid.total, 1), 0};
            // The flash sheet takes its own style but reuses the entry's colour and pattern.
            if (!PaintSheet(root, entry.damagePicture, entry.damageGrid, strip, entry.damageStyle,
                            entry.colour, entry.pattern, error))
                return false;
        }
    }
    return true;
}

}  // namespace dataset

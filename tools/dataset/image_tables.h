// The image tables of the data set: every csv the game loads, with the pictures its rows name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "pictures.h"

namespace dataset {

// Paths relative to the output root, as the game names them.
inline constexpr const char* kPlayerCsv = "data/img/Player/Obj_Player.csv";
inline constexpr const char* kPShotCsv = "data/img/Player/Obj_PShot.csv";
inline constexpr const char* kZakoCsv = "data/img/Enemy/Obj_Zako.csv";
inline constexpr const char* kBulletCsv = "data/img/Shot/Obj_Bullet.csv";
inline constexpr const char* kLaserCsv = "data/img/Shot/Obj_Laser.csv";
inline constexpr const char* kEffectCsv = "data/img/Effect/Obj_Effect.csv";
inline constexpr const char* kItemCsv = "data/img/Item/Obj_Item.csv";
inline constexpr const char* kBackGroundCsv = "data/img/Back/Obj_BackGround.csv";
inline constexpr const char* kGameEventCsv = "data/img/System/System_GameEvent.csv";
inline constexpr const char* kScoreSystemCsv = "data/img/System/System_ScoreSystemImg.csv";
inline constexpr const char* kTitleCsv = "data/img/System/System_Title.csv";
inline constexpr const char* kBonusCsv = "data/img/System/System_Bonus.csv";
inline constexpr const char* kScreenSystemCsv = "data/img/System/System_ScreenSystem.csv";
inline constexpr const char* kPlayerSelectCsv = "data/img/System/System_PlayerSelect.csv";

// How a picture is cut. total 0: one picture of cellWidth x cellHeight (a single-image row);
// otherwise total cells of across x down, each cellWidth x cellHeight.
struct CellGrid {
    int total = 0;
    int across = 1;
    int down = 1;
    int cellWidth = 0;
    int cellHeight = 0;
};

struct Animation {
    int variants = 1;
    int param9 = 1;
    int frames = 1;
    int frameWait = 0;
};

// Hit sizes: y below 0 leaves the size y field empty, which makes the hit shape a circle.
struct HitSize {
    double x = 0.0;
    double y = -1.0;
};

// One key of one table and everything its rows say. Rows are written in this order: the
// picture (kind 0, or kind 4 for a blend mask), hit size (1), spin (2), damage flash (3).
struct ImageEntry {
    const char* table = nullptr;
    const char* key = nullptr;
    const char* picture = nullptr;
    CellGrid grid;
    Animation animation;
    PictureStyle style = PictureStyle::Fill;
    uint32_t colour = 0xFFFFFF;
    int pattern = 0;
    bool blendMask = false;  // a kind 4 row instead of a kind 0 row
    bool hasHit = false;
    HitSize hit;
    bool hasSpin = false;
    double spin = 0.0;
    const char* damagePicture = nullptr;  // damage-flash cells: kind 3 row when set
    CellGrid damageGrid;
    PictureStyle damageStyle = PictureStyle::Spark;

    // Chained setters, so that one entry reads as one line of the table.
    ImageEntry& Animate(int variants, int param9, int frames, int frameWait);
    ImageEntry& Hit(double x, double y = -1.0);
    ImageEntry& Spin(double degreesPerFrame);
    ImageEntry& Damage(const char* damagePicture, CellGrid damageGrid,
                       PictureStyle damageStyle = PictureStyle::Spark);
    ImageEntry& Paint(PictureStyle style, uint32_t colour, int pattern = 0);
    ImageEntry& AsBlendMask();
};

ImageEntry MakeImageEntry(const char* table, const char* key, const char* picture, CellGrid grid);

std::span<const char* const> GetImageTablePaths();
std::span<const ImageEntry> GetImageEntries();

// The csv text of one table (header comment and the rows of its entries, in entry order).
std::string FormatImageTable(const char* table);

// Writes every table and every picture under root. False with a reason on the first failure.
bool BuildImageTables(const std::filesystem::path& root, std::string& error);

}  // namespace dataset

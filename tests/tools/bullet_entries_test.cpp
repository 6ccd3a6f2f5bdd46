// The generated bullet table: every bullet key the game fires is there, with a colour row for
// each row the callers use, a hit size and a spin, and a picture of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/img_library.h"
#include "support/test_support.h"

namespace {

TEST(BulletEntriesTest, EveryFiredKeyHasRowsHitSizeSpinAndItsOwnPicture) {
    struct Key {
        const char* key;
        int rows;  // colour rows the callers address (0..6 at random, 7 for white)
    };
    const Key keys[] = {
        {"Bullet_S", 8},       {"Bullet_M", 8},     {"Bullet_M2", 8},    {"Bullet_M3", 8},
        {"Bullet_M4", 8},      {"Bullet_L", 8},     {"Bullet_L2", 8},    {"Bullet_L2-1", 8},
        {"Bullet_OnpuS", 8},   {"Bullet_OnpuM", 8}, {"Bullet_StarS", 8}, {"Bullet_StarL", 8},
        {"Bullet_Nuclear", 1},
    };
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    cImgLibrary table;
    table.LoadCsv("data/img/Shot/Obj_Bullet.csv");
    std::set<double> spins;
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        cImgData* entry = table.FindImgData(k.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_GE(static_cast<int>(entry->handles.size()),
                  k.rows * entry->variants * entry->frames);
        EXPECT_GT(entry->hitSizeX, 0.0);
        EXPECT_EQ(entry->hitSizeY, 0.0);  // round hit shapes: they do not turn with the sprite
        spins.insert(entry->spin);
    }
    EXPECT_TRUE(spins.count(0.0));    // along the heading
    EXPECT_TRUE(spins.count(360.0));  // upright
    EXPECT_GE(spins.size(), 3u);      // and at least one that turns

    // Each key paints its own picture; no two look the same.
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const auto& file : std::filesystem::directory_iterator("data/img/Shot")) {
        const std::string name = file.path().filename().string();
        if (name.rfind("Bullet_", 0) != 0) continue;
        const auto bytes = testsupport::ReadFileBytesOrEmpty(file.path().string());
        ASSERT_FALSE(bytes.empty()) << name;
        const auto [it, fresh] = seen.emplace(bytes, name);
        EXPECT_TRUE(fresh) << name << " looks like " << it->second;
    }
    EXPECT_GE(seen.size(), std::size(keys));
}

}  // namespace

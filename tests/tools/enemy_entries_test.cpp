// The generated enemy table: the children and parts the small enemies make are there, in every
// colour row they are made in, with a hit size, a flash cell and a picture of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/img_library.h"
#include "platform/kit.h"
#include "support/test_support.h"

namespace {

TEST(EnemyEntriesTest, ChildrenAndPartsHaveRowsHitSizesFlashesAndTheirOwnPictures) {
    // Children take their maker's row; a snake's segments one row below their head's. The first
    // boss's circle is drawn in the seventh row, its star emitters and ring familiars in all. The
    // extra boss's familiars use three rows of one saucer.
    const struct {
        const char* key;
        int rows;
    } keys[] = {{"Zako_Kedama", 8}, {"Zako_Dummy", 8}, {"Zako_Circle", 8}, {"Boss_UFO", 3}};
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    cImgLibrary table;
    table.LoadCsv("data/img/Enemy/Obj_Zako.csv");
    for (const auto& [key, rows] : keys) {
        SCOPED_TRACE(key);
        cImgData* entry = table.FindImgData(key);
        ASSERT_NE(entry, nullptr);
        EXPECT_GE(static_cast<int>(entry->handles.size()), rows * entry->variants * entry->frames);
        EXPECT_FALSE(entry->damageHandles.empty());
        EXPECT_GT(entry->hitSizeX, 0.0);
    }
    // A boss stands out by its size: the first boss's cell is four times a small enemy's across.
    cImgData* boss = table.FindImgData("Boss_Belika");
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->damageHandles.empty());
    EXPECT_GT(boss->hitSizeX, 0.0);
    int bossWidth = 0, bossHeight = 0, smallWidth = 0, smallHeight = 0;
    GetImageSize(boss->handles.at(0), &bossWidth, &bossHeight);
    GetImageSize(table.FindImgData("Zako_Kedama")->handles.at(0), &smallWidth, &smallHeight);
    EXPECT_GE(bossWidth, 4 * smallWidth);
    // No two enemy pictures look the same.
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const auto& file : std::filesystem::directory_iterator("data/img/Enemy")) {
        if (file.path().extension() != ".png") continue;
        const std::string name = file.path().filename().string();
        if (name.find("_Hit") != std::string::npos) continue;
        const auto bytes = testsupport::ReadFileBytesOrEmpty(file.path().string());
        ASSERT_FALSE(bytes.empty()) << name;
        const auto [it, fresh] = seen.emplace(bytes, name);
        EXPECT_TRUE(fresh) << name << " looks like " << it->second;
    }
}

}  // namespace

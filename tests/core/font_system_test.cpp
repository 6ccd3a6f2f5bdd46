/*
 * Checks that cFontSystem yields a usable handle for each of its kFontCount slots and that every
 * handle measures like a font built directly from the matching face and size row of kTable. The
 * fonts are checked in an empty current folder, where face files cannot be found, and in the run
 * folder when its data is present. A shared instance is also checked: indices outside
 * 0..kFontCount-1 must give -1.
 */
#include "core/font_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/kit.h"
#include "support/test_support.h"

namespace {

struct TableRow {
    const char* face;
    int size;
};

const TableRow kTable[cFontSystem::kFontCount] = {
    {"しねきゃぷしょん", 12},
    {"しねきゃぷしょん", 14},
    {"しねきゃぷしょん", 16},
    {"しねきゃぷしょん", 18},
    {"しねきゃぷしょん", 26},
    {"しねきゃぷしょん", 34},
    {"BloodWax", 10},
    {"BloodWax", 12},
    {"BloodWax", 14},
    {"BloodWax", 16},
    {"BloodWax", 18},
    {"BloodWax", 26},
    {"BloodWax", 34},
    {"BloodWax", 100},
    {"Data Sun Fixed-Width", 8},
    {"Data Sun Fixed-Width", 10},
    {"Data Sun Fixed-Width", 12},
    {"Data Sun Fixed-Width", 18},
    {"Data Sun Fixed-Width", 26},
    {"Data Sun Fixed-Width", 34},
};

// Each handle must draw like a font made directly from its row of the table.
void ExpectHandlesFollowTheTable(const cFontSystem& fonts) {
    const char* sample = "Score 0123456789 ABCxyz";
    for (int i = 0; i < cFontSystem::kFontCount; ++i) {
        SCOPED_TRACE(testing::Message() << "font " << i);
        const FontHandle handle = fonts.Get(i);
        ASSERT_NE(handle, -1);
        // Every reference gets the same extra arguments, so only face and size differ from row to
        // row.
        const FontHandle reference = CreateFontToHandle(kTable[i].face, kTable[i].size, 1,
                                                        FontTypeAntialiasingEdge, 0, -1, 0, -1);
        ASSERT_NE(reference, -1);
        EXPECT_EQ(GetFontLineHeight(handle), GetFontLineHeight(reference));
        // The sample mixes digits and letters, so a wrong face or size shows up in the width even
        // when line heights agree.
        EXPECT_EQ(MeasureTextWidthWithFont(sample, 64, handle, 0),
                  MeasureTextWidthWithFont(sample, 64, reference, 0));
        DeleteHandle(reference);
    }
}

TEST(FontSystemTest, MissingFontFilesStillGiveTwentyHandles) {
    // An empty folder as the current one means no font file can be found, so every face falls
    // back.
    const testsupport::cTempFolder empty;
    const testsupport::cScopedCurrentFolder inEmpty(empty.Path());
    const cFontSystem fonts;
    ExpectHandlesFollowTheTable(fonts);
    // Sizes still differ by the table when every face falls back to the default one.
    EXPECT_LT(GetFontLineHeight(fonts.Get(6)), GetFontLineHeight(fonts.Get(13)));
    // Rows 0 and 7 differ only in face and share size 12, so once both have fallen back their
    // heights must match.
    EXPECT_EQ(GetFontLineHeight(fonts.Get(0)), GetFontLineHeight(fonts.Get(7)));
}

TEST(FontSystemTest, FacesAndSizesFollowTheTable) {
    const std::filesystem::path run = TOVRA_RUN_DIR;
    // Skips rather than fails when the run folder holds no data, since the check needs the real
    // faces.
    if (!std::filesystem::exists(run / "data" / "datJ.vorn"))
        GTEST_SKIP() << "no font files in " << run;
    const testsupport::cScopedCurrentFolder inRun(run.string());
    const cFontSystem fonts;
    ExpectHandlesFollowTheTable(fonts);
}

TEST(FontSystemTest, IndexOutsideTheTableGivesNoHandle) {
    // The shared instance is used, so these bounds hold however it was built.
    const cFontSystem& fonts = cFontSystem::GetInstance();
    EXPECT_EQ(fonts.Get(-1), -1);
    EXPECT_EQ(fonts.Get(cFontSystem::kFontCount), -1);
    EXPECT_EQ(fonts.Get(1 << 30), -1);
    EXPECT_NE(fonts.Get(0), -1);
    EXPECT_NE(fonts.Get(cFontSystem::kFontCount - 1), -1);
}

}  // namespace

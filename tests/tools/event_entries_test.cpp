// The generated event table: every picture the Session1 opening, the fever banner, the boss
// overlay and the Session2 opening and warning draw is there, cut as they address it and as large
// as they place it.
#include <gtest/gtest.h>

#include "core/img_library.h"
#include "platform/kit.h"
#include "support/test_support.h"

namespace {

TEST(EventEntriesTest, EveryDrawnKeyIsThereCutAndSizedAsItsEventUsesIt) {
    struct Key {
        const char* key;
        int cells;          // cells the events address
        int width, height;  // 0: any size
    };
    const Key keys[] = {
        {"Stage1_Light", 1, 0, 0},
        // Drawn about its point (256, 32).
        {"Stage1_Session1", 1, 512, 64},
        {"Stage1_Session1-1", 1, 512, 64},
        {"Stage1_Str1", 1, 0, 0},
        {"Stage1_Str1-1", 1, 0, 0},
        {"Stage1_Str2", 1, 0, 0},
        {"Stage1_Str2-1", 1, 0, 0},
        // The wipe copies a 500 x 500 region of it.
        {"Stage1_Ora", 1, 500, 500},
        {"Stage1_AreYouReady", 3, 0, 0},
        {"Stage1_Fever", 1, 0, 0},
        {"KeepTheFever", 1, 0, 0},
        {"KeepTheFever-1", 1, 0, 0},
        {"NeverEnd", 1, 0, 0},
        {"NeverEnd-1", 1, 0, 0},
        // A play area's worth, flickering through four variants.
        {"IntLine", 4, 450, 600},
        // The Session2 opening and the cloud warning; the panel's two pictures are drawn about
        // their middles, (192, 320) and (256, 64).
        {"St2_StartStr", 1, 0, 0},
        {"St2_WarningGrad", 1, 0, 0},
        {"St2_WarningBar", 1, 0, 0},
        {"St2_WarningStr", 1, 0, 0},
        {"St2_WarningStrB", 1, 0, 0},
        {"St2_Ring", 1, 0, 0},
        {"St2_RingB", 1, 0, 0},
        {"St2_OraRing", 1, 0, 0},
        {"St2_OraRingB", 1, 0, 0},
        {"St2_CloudBar", 1, 384, 640},
        {"St2_CloudStr", 1, 512, 128},
        {"St2_CloudIcon", 1, 0, 0},
        {"St2_CloudIcon2", 1, 0, 0},
        {"St2_CloudCursor", 1, 0, 0},
        {"St2_CloudLine1", 1, 0, 0},
        {"St2_CloudLine2", 1, 0, 0},
        {"St2_StrOraSys", 1, 0, 0},
        {"St2_AreYou", 1, 0, 0},
    };
    testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    cImgLibrary table;
    table.LoadCsv("data/img/System/System_GameEvent.csv");
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        cImgData* entry = table.FindImgData(k.key);
        ASSERT_NE(entry, nullptr);
        ASSERT_GE(static_cast<int>(entry->handles.size()), k.cells);
        EXPECT_GE(entry->variants, k.cells);
        for (int variant = 0; variant < k.cells; ++variant)
            EXPECT_GT(table.GetHandleAt(k.key, variant, 0, 0), 0);
        if (k.width == 0) continue;
        int width = 0, height = 0;
        ASSERT_EQ(GetImageSize(entry->handles[0], &width, &height), 0);
        EXPECT_EQ(width, k.width);
        EXPECT_EQ(height, k.height);
    }
}

}  // namespace

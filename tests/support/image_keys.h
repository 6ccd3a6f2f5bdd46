// Checks of a generated image table: each key is there, cut into the cells its screen addresses
// as variants and, where the screen places it by size, as large as the screen expects.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/img_library.h"
#include "platform/kit.h"

namespace testsupport {

struct ImageKey {
    const char* key;
    int cells;          // cells the screen addresses, as variants
    int width, height;  // 0: any size
    int rows = 1;       // cells one under the other, addressed as rows
};

inline void ExpectImageKeys(const char* tablePath, std::initializer_list<ImageKey> keys) {
    cImgLibrary table;
    table.LoadCsv(tablePath);
    for (const ImageKey& k : keys) {
        SCOPED_TRACE(k.key);
        cImgData* entry = table.FindImgData(k.key);
        ASSERT_NE(entry, nullptr);
        ASSERT_GE(static_cast<int>(entry->handles.size()), k.cells);
        EXPECT_GE(entry->variants, k.cells);
        for (int variant = 0; variant < k.cells; ++variant)
            EXPECT_GT(table.GetHandleAt(k.key, variant, 0, 0), 0);
        ASSERT_GE(static_cast<int>(entry->handles.size()), k.rows);
        for (int row = 0; row < k.rows; ++row) EXPECT_GT(table.GetHandleAt(k.key, 0, row, 0), 0);
        if (k.width == 0) continue;
        int width = 0, height = 0;
        ASSERT_EQ(GetImageSize(entry->handles[0], &width, &height), 0);
        EXPECT_EQ(width, k.width);
        EXPECT_EQ(height, k.height);
    }
}

}  // namespace testsupport

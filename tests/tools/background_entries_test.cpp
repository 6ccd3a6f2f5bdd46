// The generated background table: every key the backgrounds name, at the size its drawing
// assumes, never colliding, and dark and soft enough to stay behind the play.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/img_library.h"
#include "support/test_support.h"

namespace {

struct Tone {
    double mean = 0.0;    // luminance of the opaque pixels, 0..255
    double spread = 0.0;  // their standard deviation
};

Tone MeasureTone(const testsupport::Picture& p) {
    double sum = 0.0, sumSq = 0.0;
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const testsupport::Rgba c = p.At(x, y);
            if (c.a < 128) continue;
            const double l = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            sum += l;
            sumSq += l * l;
            ++n;
        }
    Tone t;
    if (n == 0) return t;
    t.mean = sum / n;
    t.spread = std::sqrt(std::max(0.0, sumSq / n - t.mean * t.mean));
    return t;
}

// Mean difference per channel between the last row and the first: a tile that repeats down the
// screen must join itself.
double SeamStep(const testsupport::Picture& p) {
    double diff = 0.0;
    for (int x = 0; x < p.width; ++x) {
        const testsupport::Rgba a = p.At(x, 0), b = p.At(x, p.height - 1);
        diff += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    return diff / (3.0 * p.width);
}

// The same between the last column and the first, for a picture that repeats sideways.
double SideSeamStep(const testsupport::Picture& p) {
    double diff = 0.0;
    for (int y = 0; y < p.height; ++y) {
        const testsupport::Rgba a = p.At(0, y), b = p.At(p.width - 1, y);
        diff += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    return diff / (3.0 * p.height);
}

TEST(BackGroundEntriesTest, EveryKeyAtItsSizeDarkSoftAndSeamless) {
    struct Key {
        const char* key;
        int width, height;  // 0: any size
        bool tile;          // soft picture that repeats down the screen
        bool dark;          // opaque landscape: dark and low in contrast
    };
    const Key keys[] = {
        {"Base", 450, 600, false, false},
        {"Grid", 450, 600, false, false},
        // The wire meshes divide 1024, so their lines run on across the seam by themselves.
        {"WireFrame32", 0, 1024, false, false},
        {"WireFrame64", 0, 1024, false, false},
        {"Forest", 0, 512, true, true},
        {"Tuti", 0, 512, true, true},
        {"ForestLoad", 0, 512, true, true},
        {"StarBack", 512, 512, true, true},
        {"CloudCircle", 0, 0, false, false},
        {"Cloud1", 0, 0, false, false},
        {"Cloud2", 0, 0, false, false},
        {"Cloud3", 0, 0, false, false},
        {"Cloud_Scroll", 0, 0, false, false},
        // The second boss's sky repeats sideways (its sides are checked below); the space and
        // the sun lights are laid over it.
        {"Boss2Cloud", 0, 0, false, true},
        {"Space", 0, 0, false, true},
        {"SunLight", 0, 0, false, false},
        // The stone road's tiles and trees repeat every 512 rows.
        {"StoneTail", 512, 512, true, true},
        {"ForestTree", 0, 512, true, false},
        // The circles the last bosses' spells raise over their skies.
        {"Tamsi", 0, 0, false, false},
        {"SaraiCircle", 0, 0, false, false},
    };
    const testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
    cImgLibrary table;
    table.LoadCsv("data/img/Back/Obj_BackGround.csv");
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        const cImgData* entry = table.FindImgData(k.key);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->handles.size(), 1u);
        EXPECT_EQ(entry->hitSizeX, 0.0);  // the composed backgrounds end by their life alone
        testsupport::Picture picture;
        ASSERT_TRUE(
            testsupport::ReadPngFile(std::string("data/img/Back/") + k.key + ".png", picture));
        if (k.width) EXPECT_EQ(picture.width, k.width);
        if (k.height) EXPECT_EQ(picture.height, k.height);
        if (k.tile) EXPECT_LT(SeamStep(picture), 16.0);
        if (std::string(k.key) == "Boss2Cloud" || std::string(k.key) == "StoneTail")
            EXPECT_LT(SideSeamStep(picture), 16.0);
        if (k.dark) {
            const Tone tone = MeasureTone(picture);
            EXPECT_LT(tone.mean, 80.0);
            EXPECT_LT(tone.spread, 30.0);
        }
    }
}

}  // namespace

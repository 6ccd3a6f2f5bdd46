// Fonts and text metrics on the headless backend, with the system's DejaVu and IPA faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/text_engine.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"

namespace {

const char* const kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

bool FileExists(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file) std::fclose(file);
    return file != nullptr;
}

FontHandle MakeFont(const char* face, int size) {
    return CreateFontToHandle(face, size, 1, FontTypeAntialiasingEdge, 0, -1, 0, -1);
}

int Width(const char* text, FontHandle font) {
    return kit::LayoutUtf8Text(text, font, nullptr);
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FileExists(std::string(kDejaVuDir) + "DejaVuSans.ttf"))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        ChangeWindowMode(1);
        ASSERT_EQ(InitializeKit(), 0);
        headless::Reset();
    }
    void TearDown() override { headless::Reset(); }
};

TEST_F(TextTest, AddedFaceIsFoundByAnyOfItsNamesWithoutRegardToCase) {
    // A monospaced face tells itself apart from the proportional default.
    const std::string path = std::string(kDejaVuDir) + "DejaVuSansMono-Bold.ttf";
    std::string windowsPath = path;
    for (char& c : windowsPath)
        if (c == '/') c = '\\';
    ASSERT_EQ(AddFontResourceExA(windowsPath.c_str(), FR_PRIVATE, nullptr), 1);

    const FontHandle byFull = MakeFont("dejavu SANS MONO bold", 16);
    const FontHandle byFamily = MakeFont("DEJAVU sans mono", 16);
    for (FontHandle font : {byFull, byFamily}) {
        ASSERT_GT(font, 0);
        EXPECT_EQ(Width("iii", font), Width("WWW", font));
        EXPECT_GT(Width("iii", font), 0);
    }
    const FontHandle fallback = MakeFont("No Such Face", 16);
    EXPECT_LT(Width("iii", fallback), Width("WWW", fallback));

    // Once removed the name falls back; the handle made before keeps its face.
    EXPECT_NE(RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr), 0);
    const FontHandle afterRemoval = MakeFont("DejaVu Sans Mono Bold", 16);
    EXPECT_LT(Width("iii", afterRemoval), Width("WWW", afterRemoval));
    EXPECT_EQ(Width("iii", byFull), Width("WWW", byFull));
    EXPECT_EQ(RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr), 0);
    for (FontHandle font : {byFull, byFamily, fallback, afterRemoval}) DeleteHandle(font);
}

TEST_F(TextTest, FaceNamesAreReadFromTheWindowsUnicodeNames) {
    if (!FileExists("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"))
        GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
    // IPA Gothic's Japanese family name only exists as UTF-16 in the name table; its Latin
    // letters are all one width, unlike the default face's.
    const FontHandle font = MakeFont("IPAゴシック", 16);
    EXPECT_EQ(Width("iii", font), Width("WWW", font));
    DeleteHandle(font);
}

TEST_F(TextTest, MissingOrNonFontFileAddsNothingYetFontsAreStillMade) {
    EXPECT_EQ(AddFontResourceExA("data\\no_such_font.vorn", FR_PRIVATE, nullptr), 0);
    const std::string notAFont = ::testing::TempDir() + "text_test_not_a_font.vorn";
    FILE* file = std::fopen(notAFont.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("this is not a font", file);
    std::fclose(file);
    EXPECT_EQ(AddFontResourceExA(notAFont.c_str(), FR_PRIVATE, nullptr), 0);
    std::remove(notAFont.c_str());

    const FontHandle font = MakeFont("しねきゃぷしょん", 12);
    ASSERT_GT(font, 0);
    EXPECT_EQ(GetFontLineHeight(font), 13);  // size plus the default edge
    EXPECT_GT(Width("abc", font), 0);
    EXPECT_EQ(DrawTextWithFont(0, 0, "abc", 0xFFFFFF, font, 0, 0), 0);
    DeleteHandle(font);
}

TEST_F(TextTest, LayoutAdvancesAndBreaksLines) {
    const FontHandle font = MakeFont("DejaVu Sans", 16);
    EXPECT_EQ(Width("", font), 0);
    EXPECT_LT(Width("a", font), Width("ab", font));
    EXPECT_LT(Width("ab", font), Width("abc", font));
    // The widest line counts.
    EXPECT_EQ(Width("ab\ncdef", font), Width("cdef", font));
    EXPECT_EQ(Width("cdef\nab", font), Width("cdef", font));

    std::vector<kit::TextGlyphPosition> at;
    kit::LayoutUtf8Text("ab\ncd", font, &at);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ(at[0].x, 0);
    EXPECT_EQ(at[1].x, Width("a", font));
    EXPECT_EQ(at[2].codePoint, static_cast<uint32_t>('c'));
    EXPECT_EQ(at[2].x, 0);
    EXPECT_EQ(at[2].baseline - at[0].baseline, GetFontLineHeight(font));
    EXPECT_EQ(GetFontLineHeight(font), 17);

    // Japanese comes from the fallback face: one em per character.
    EXPECT_EQ(Width("あい", font), 2 * Width("あ", font));
    EXPECT_GE(Width("あ", font), 15);
    EXPECT_LE(Width("あ", font), 17);
    DeleteHandle(font);
}

TEST_F(TextTest, MeasureCountsCodePage932BytesAndNeverSplitsACharacter) {
    const FontHandle font = MakeFont("DejaVu Sans", 16);
    // "AあB" is 1 + 2 + 1 bytes in code page 932.
    const char* text = "AあB";
    struct Case {
        int length;
        const char* counted;
    };
    const Case cases[] = {{0, ""}, {1, "A"}, {2, "A"}, {3, "Aあ"}, {4, "AあB"}, {64, "AあB"}};
    for (const Case& c : cases)
        EXPECT_EQ(MeasureTextWidthWithFont(text, c.length, font, 0), Width(c.counted, font))
            << "length " << c.length;
    EXPECT_GT(MeasureTextWidthWithFont(text, 3, font, 0),
              MeasureTextWidthWithFont(text, 2, font, 0));
    EXPECT_EQ(MeasureTextWidthWithFont(text, 64, font, 0), Width("AあB", font));
    DeleteHandle(font);
}

TEST_F(TextTest, DrawsAreRecordedAsCalled) {
    const FontHandle font = MakeFont("BloodWax", 12);
    SetBlendMode(BlendAlpha, 128);
    EXPECT_EQ(DrawTextWithFont(10, 20, "Hi\nthere", 0xFF8000, font, 0x123456, 0), 0);
    EXPECT_EQ(DrawFormattedTextWithFont(2, 586, 0xFFFFFF, font, "%03d%%", 7), 0);
    EXPECT_EQ(DrawTextWithFont(0, 0, "lost", 0xFFFFFF, 0x7FFFFFFF, 0, 0), -1);
    SetBlendMode(BlendNone, 255);

    const auto& calls = headless::DrawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_STREQ(calls[0].op, "DrawTextWithFont");
    EXPECT_EQ(calls[0].handle, font);
    EXPECT_EQ(calls[0].x, 10);
    EXPECT_EQ(calls[0].y, 20);
    EXPECT_EQ(calls[0].color, 0xFF8000u);
    EXPECT_EQ(calls[0].edgeColor, 0x123456u);
    EXPECT_EQ(calls[0].text, "Hi\nthere");
    EXPECT_EQ(calls[0].blendMode, BlendAlpha);
    EXPECT_EQ(calls[0].blendParam, 128);
    EXPECT_STREQ(calls[1].op, "DrawFormattedTextWithFont");
    EXPECT_EQ(calls[1].text, "007%");
    EXPECT_EQ(calls[1].edgeColor, 0u);
    DeleteHandle(font);
}

TEST_F(TextTest, EdgesAreDrawnBeforeTheGlyphsInTheirOwnColours) {
    const FontHandle edged = MakeFont("DejaVu Sans", 18);
    const FontHandle plain =
        CreateFontToHandle("DejaVu Sans", 18, 1, FontTypeAntialiasing, 0, -1, 0, -1);
    SetBlendMode(BlendAlpha, 255);
    SetDrawColorScale(255, 255, 128);
    headless::SetTriangleCapture(true);
    // "あ" is not in DejaVu Sans: it must still come out, from the fallback face.
    ASSERT_EQ(DrawTextWithFont(10, 20, "A あ", 0xFFFFFF, edged, 0x0000FF, 0), 0);
    std::vector<headless::TriangleBatch> batches = headless::CapturedTriangles();
    ASSERT_EQ(batches.size(), 2u);  // one atlas page: edges, then glyphs
    const auto& edges = batches[0].vertices;
    const auto& glyphs = batches[1].vertices;
    ASSERT_EQ(edges.size(), 12u);  // two visible characters, two triangles each
    ASSERT_EQ(glyphs.size(), 12u);
    for (const auto& v : edges) {
        EXPECT_FLOAT_EQ(v.r, 0.0f);
        EXPECT_FLOAT_EQ(v.b, 128.0f / 255.0f);
        EXPECT_FLOAT_EQ(v.a, 1.0f);
    }
    for (const auto& v : glyphs) {
        EXPECT_FLOAT_EQ(v.r, 1.0f);
        EXPECT_FLOAT_EQ(v.b, 128.0f / 255.0f);
    }
    int width = 0, height = 0;
    EXPECT_TRUE(headless::TextureSize(batches[1].state.texture, &width, &height));
    EXPECT_TRUE(batches[1].state.textureAlpha);
    // Each edge quad is its glyph's quad grown by the one-pixel edge, on whole pixels.
    for (size_t quad = 0; quad < 2; ++quad) {
        const auto& g0 = glyphs[quad * 6];
        const auto& g2 = glyphs[quad * 6 + 2];
        const auto& e0 = edges[quad * 6];
        const auto& e2 = edges[quad * 6 + 2];
        EXPECT_EQ(e0.x, g0.x - 1);
        EXPECT_EQ(e0.y, g0.y - 1);
        EXPECT_EQ(e2.x, g2.x + 1);
        EXPECT_EQ(e2.y, g2.y + 1);
        EXPECT_EQ(g0.x, static_cast<float>(static_cast<int>(g0.x)));
    }
    // The second character starts where the layout puts it.
    std::vector<kit::TextGlyphPosition> at;
    kit::LayoutUtf8Text("A あ", edged, &at);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_GE(glyphs[6].x, 10 + at[2].x - 2);
    EXPECT_LE(glyphs[6].x, 10 + at[2].x + 4);

    // A font without an edge draws no edge, whatever colour is given.
    const size_t before = headless::CapturedTriangles().size();
    ASSERT_EQ(DrawTextWithFont(0, 0, "A", 0xFFFFFF, plain, 0x0000FF, 0), 0);
    ASSERT_EQ(headless::CapturedTriangles().size(), before + 1);
    EXPECT_EQ(headless::CapturedTriangles().back().vertices.size(), 6u);
    EXPECT_FLOAT_EQ(headless::CapturedTriangles().back().vertices[0].r, 1.0f);
    DeleteHandle(edged);
    DeleteHandle(plain);
}

// With shared pages, the glyphs of every font go on them, each font in a room of its own, so text
// goes to the GPU with the pictures about it; the page goes with the last room given back.
TEST_F(TextTest, GlyphsGoOnTheSharedPagesAndLeaveThemWithTheirFonts) {
    const headless::cScopedAtlasPageSide pagesOfTheirOwn(1024);
    const int before = headless::LiveTextureCount();
    const FontHandle first = MakeFont("DejaVu Sans", 18);
    const FontHandle second = MakeFont("DejaVu Sans", 12);
    headless::SetTriangleCapture(true);
    ASSERT_EQ(DrawTextWithFont(10, 20, "Ag", 0xFFFFFF, first, 0x0000FF, 0), 0);
    ASSERT_EQ(DrawTextWithFont(10, 60, "Ag", 0xFFFFFF, second, 0x0000FF, 0), 0);
    const std::vector<headless::TriangleBatch> batches = headless::CapturedTriangles();
    ASSERT_EQ(batches.size(), 4u);  // each font: edges, then glyphs
    const int page = batches[0].state.texture;
    int width = 0, height = 0;
    ASSERT_TRUE(headless::TextureSize(page, &width, &height));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(headless::LiveTextureCount(), before + 1);
    // Each font's glyphs lie in a room of their own: no corner of one within the other's.
    float firstRight = 0, secondLeft = 1;
    for (size_t b = 0; b < batches.size(); ++b) {
        EXPECT_EQ(batches[b].state.texture, page);
        for (const auto& v : batches[b].vertices) {
            if (b < 2) firstRight = std::max(firstRight, v.u);
            if (b >= 2) secondLeft = std::min(secondLeft, v.u);
        }
    }
    EXPECT_TRUE(firstRight <= secondLeft) << firstRight << " " << secondLeft;

    EXPECT_EQ(DeleteHandle(first), 0);
    EXPECT_EQ(headless::LiveTextureCount(), before + 1);  // the second font's room keeps it
    EXPECT_EQ(DeleteHandle(second), 0);
    EXPECT_EQ(headless::LiveTextureCount(), before);
}

TEST_F(TextTest, DeletedFontIsGoneForEveryOperation) {
    const headless::cScopedAtlasPageSide pagesOfItsOwn(1024);
    const int texturesBefore = headless::LiveTextureCount();
    const FontHandle font = MakeFont("DejaVu Sans", 14);
    ASSERT_EQ(DrawTextWithFont(0, 0, "warm the cache", 0xFFFFFF, font, 0, 0), 0);
    EXPECT_GT(headless::LiveTextureCount(), texturesBefore);
    EXPECT_EQ(DeleteHandle(font), 0);
    EXPECT_EQ(headless::LiveTextureCount(), texturesBefore);  // its room went, and the page
    EXPECT_EQ(DeleteHandle(font), -1);
    EXPECT_EQ(DrawTextWithFont(0, 0, "x", 0xFFFFFF, font, 0, 0), -1);
    EXPECT_EQ(MeasureTextWidthWithFont("x", 1, font, 0), -1);
    EXPECT_EQ(GetFontLineHeight(font), -1);
    // Handles are not given out again.
    const FontHandle next = MakeFont("DejaVu Sans", 14);
    EXPECT_NE(next, font);
    DeleteHandle(next);
}

}  // namespace

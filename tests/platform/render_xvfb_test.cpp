// Pixels drawn by the real backend, read back from render targets, and its message boxes. Needs
// an X display (Xvfb with Mesa is enough); without one every test skips.

// gtest before Xlib, whose None and Bool macros break gtest's headers.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
// clang-format on

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/common/images.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_gl_context.h"
#include "platform/sdl/sdl_stats.h"
#include "support/test_support.h"
#include "support/xvfb_display.h"
#include "support/xvfb_support.h"
#include "support/xvfb_windows.h"

namespace {

using testsupport::Picture;
using testsupport::ReadImage;
using testsupport::Rgba;

::testing::AssertionResult Near(const Rgba& got, int r, int g, int b, int tolerance = 3) {
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance &&
        std::abs(got.b - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b
                                         << "), want (" << r << ", " << g << ", " << b << ")";
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        SetDrawTarget(kBackBuffer);
        SetBlendMode(BlendNone, 255);
        SetDrawColorScale(255, 255, 255);
        SetTextureFilterMode(0);
        SetTextureWrapMode(3, -1);
        ResetClipArea();
    }

    void TearDown() override {
        for (int handle : handles_) DeleteHandle(handle);
        SetDrawTarget(kBackBuffer);
    }

    ImageHandle Keep(ImageHandle handle) {
        if (handle > 0) handles_.push_back(handle);
        return handle;
    }

    // A picture of one colour (straight alpha) with an optional marker pixel at (0, 0).
    ImageHandle MakePicture(int width, int height, Rgba fill, const Rgba* marker = nullptr) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = static_cast<uint8_t>(fill.r);
            rgba[i + 1] = static_cast<uint8_t>(fill.g);
            rgba[i + 2] = static_cast<uint8_t>(fill.b);
            rgba[i + 3] = static_cast<uint8_t>(fill.a);
        }
        if (marker) {
            rgba[0] = static_cast<uint8_t>(marker->r);
            rgba[1] = static_cast<uint8_t>(marker->g);
            rgba[2] = static_cast<uint8_t>(marker->b);
            rgba[3] = static_cast<uint8_t>(marker->a);
        }
        const std::string path = folder_.File("picture" + std::to_string(pictures_++) + ".png");
        if (!testsupport::WritePngFile(path, width, height, rgba)) return -1;
        return Keep(LoadImageFile(path.c_str(), 0));
    }

    // A render target filled with one colour (BlendNone rectangle over the whole of it).
    ImageHandle MakeTarget(int width, int height, bool withAlpha, ColorValue fill) {
        ImageHandle target = Keep(CreateRenderTargetImage(width, height, withAlpha ? 1 : 0));
        if (target < 0) return target;
        SetDrawTarget(target);
        SetBlendMode(BlendNone, 255);
        DrawRect(0, 0, width, height, fill, 1);
        return target;
    }

    testsupport::cTempFolder folder_;
    int pictures_ = 0;
    std::vector<int> handles_;
};

// A half-transparent sprite (200, 100, 50, alpha 128) over (40, 80, 160) on an opaque target,
// and over a cleared (transparent) target for the alpha it leaves.
struct BlendCase {
    int mode, param, transparent;
    Rgba overBackground;  // rgb
    int alphaOverClear;   // alpha left on a transparent target
};
constexpr BlendCase kBlendCases[] = {
    // No blending: the parameter means nothing, the picture's own alpha still cuts it out.
    {BlendNone, 255, 1, {120, 90, 105, 0}, 128},
    {BlendNone, 0, 1, {120, 90, 105, 0}, 128},
    {BlendNone, 255, 0, {200, 100, 50, 0}, 255},  // transparent 0: written as it is
    {BlendAlpha, 255, 1, {120, 90, 105, 0}, 128},
    {BlendAlpha, 128, 1, {80, 85, 132, 0}, 64},
    {BlendAdd, 255, 1, {140, 130, 185, 0}, 0},  // add leaves the target's alpha alone
    {BlendAdd, 128, 1, {90, 105, 173, 0}, 0},
    {BlendInvertAlpha, 255, 1, {48, 118, 183, 0}, 128},
    {BlendInvertAlpha, 128, 1, {44, 99, 171, 0}, 64},
};

TEST_F(RenderTest, BlendModesMixAsExpected) {
    const ImageHandle sprite = MakePicture(8, 8, {200, 100, 50, 128});
    ASSERT_GT(sprite, 0);
    for (const BlendCase& c : kBlendCases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " param " << c.param
                                          << " transparent " << c.transparent);
        const ImageHandle opaque = MakeTarget(16, 16, false, MakeColor(40, 80, 160));
        const ImageHandle clear = Keep(CreateRenderTargetImage(16, 16, 1));
        ASSERT_GT(opaque, 0);
        ASSERT_GT(clear, 0);
        for (ImageHandle target : {opaque, clear}) {
            SetDrawTarget(target);
            SetBlendMode(c.mode, c.param);
            DrawImage(4, 4, sprite, c.transparent);
        }
        const Picture over = ReadImage(opaque);
        ASSERT_EQ(over.width, 16);
        const Rgba& want = c.overBackground;
        EXPECT_TRUE(Near(over.At(6, 6), want.r, want.g, want.b));
        EXPECT_EQ(over.At(6, 6).a, 255) << "an opaque target stays opaque";
        EXPECT_TRUE(Near(over.At(2, 2), 40, 80, 160)) << "outside the sprite";
        EXPECT_NEAR(ReadImage(clear).At(6, 6).a, c.alphaOverClear, 2);
    }
}

// Every mode of the table side by side, drawn in turn over overlapping backgrounds, goes out in
// one GL draw per target and mixes as each does alone.
TEST_F(RenderTest, BlendModesInTurnShareADrawAndMixAsAlone) {
    const ImageHandle sprite = MakePicture(8, 8, {200, 100, 50, 128});
    ASSERT_GT(sprite, 0);
    constexpr int kCases = static_cast<int>(std::size(kBlendCases));
    const ImageHandle opaque = MakeTarget(16 * kCases, 16, false, MakeColor(40, 80, 160));
    const ImageHandle clear = Keep(CreateRenderTargetImage(16 * kCases, 16, 1));
    ASSERT_GT(opaque, 0);
    ASSERT_GT(clear, 0);
    for (ImageHandle target : {opaque, clear}) {
        PresentFrame();
        kit::sdl::ResetDrawCalls();
        SetDrawTarget(target);
        for (int i = 0; i < kCases; ++i) {
            SetBlendMode(kBlendCases[i].mode, kBlendCases[i].param);
            DrawImage(16 * i + 4, 4, sprite, kBlendCases[i].transparent);
        }
        PresentFrame();
        EXPECT_EQ(kit::sdl::DrawCallsSinceReset(), 1);
    }
    const Picture over = ReadImage(opaque);
    const Picture alpha = ReadImage(clear);
    for (int i = 0; i < kCases; ++i) {
        const BlendCase& c = kBlendCases[i];
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " param " << c.param
                                          << " transparent " << c.transparent);
        const Rgba& want = c.overBackground;
        EXPECT_TRUE(Near(over.At(16 * i + 6, 6), want.r, want.g, want.b));
        EXPECT_TRUE(Near(over.At(16 * i + 2, 2), 40, 80, 160)) << "outside the sprite";
        EXPECT_NEAR(alpha.At(16 * i + 6, 6).a, c.alphaOverClear, 2);
    }
}

TEST_F(RenderTest, ColourScaleMultipliesThePicture) {
    const ImageHandle sprite = MakePicture(4, 4, {255, 200, 100, 255});
    const ImageHandle target = MakeTarget(8, 8, false, 0);
    ASSERT_GT(sprite, 0);
    SetDrawTarget(target);
    SetBlendMode(BlendAlpha, 255);
    SetDrawColorScale(128, 255, 0);
    DrawImage(2, 2, sprite, 1);
    EXPECT_TRUE(Near(ReadImage(target).At(3, 3), 128, 200, 0));
}

TEST_F(RenderTest, ClipAreaBoundsDrawing) {
    const ImageHandle target = MakeTarget(32, 32, false, 0);
    SetDrawTarget(target);
    SetClipArea(4, 6, 12, 10);
    DrawRect(0, 0, 32, 32, MakeColor(255, 255, 255), 1);
    const Picture p = ReadImage(target);
    EXPECT_TRUE(Near(p.At(4, 6), 255, 255, 255));
    EXPECT_TRUE(Near(p.At(11, 9), 255, 255, 255));
    EXPECT_TRUE(Near(p.At(3, 6), 0, 0, 0));
    EXPECT_TRUE(Near(p.At(4, 5), 0, 0, 0));
    EXPECT_TRUE(Near(p.At(12, 9), 0, 0, 0));
    EXPECT_TRUE(Near(p.At(11, 10), 0, 0, 0));
}

// The picture's top-left pixel is red, the rest blue: where it lands shows the turn and flips.
TEST_F(RenderTest, RotatedAndMirroredPicturesPutTheMarkerInPlace) {
    const Rgba red{255, 0, 0, 255};
    const ImageHandle sprite = MakePicture(8, 4, {0, 0, 255, 255}, &red);
    ASSERT_GT(sprite, 0);

    // A quarter turn clockwise about (16, 16): the 8 x 4 picture stands 4 wide and 8 tall, its
    // top-left corner at the top-right.
    const ImageHandle turned = MakeTarget(32, 32, false, 0);
    SetDrawTarget(turned);
    DrawImageRotated(16, 16, 1.0, 3.14159265358979323846 / 2, sprite, 1, 0);
    Picture p = ReadImage(turned);
    EXPECT_TRUE(Near(p.At(17, 12), 255, 0, 0));
    EXPECT_TRUE(Near(p.At(14, 12), 0, 0, 255));
    EXPECT_TRUE(Near(p.At(14, 19), 0, 0, 255));
    EXPECT_TRUE(Near(p.At(13, 12), 0, 0, 0)) << "4 wide, not 8";
    EXPECT_TRUE(Near(p.At(14, 20), 0, 0, 0)) << "8 tall, not 4";

    // A negative x scale mirrors the picture about its pivot: pivot (0, 0) on (16, 16), the
    // picture now reaching to the left.
    const ImageHandle mirrored = MakeTarget(32, 32, false, 0);
    SetDrawTarget(mirrored);
    DrawImageRotatedPivotXY(16, 16, 0, 0, -1.0, 1.0, 0.0, sprite, 1, 0);
    p = ReadImage(mirrored);
    EXPECT_TRUE(Near(p.At(15, 16), 255, 0, 0));
    EXPECT_TRUE(Near(p.At(8, 19), 0, 0, 255));
    EXPECT_TRUE(Near(p.At(16, 16), 0, 0, 0));
    EXPECT_TRUE(Near(p.At(7, 16), 0, 0, 0));

    // The mirror flag about the picture's centre.
    const ImageHandle flipped = MakeTarget(32, 32, false, 0);
    SetDrawTarget(flipped);
    DrawImageRotatedPivotXY(16, 16, 4, 2, 1.0, 1.0, 0.0, sprite, 1, 1);
    p = ReadImage(flipped);
    EXPECT_TRUE(Near(p.At(19, 14), 255, 0, 0));
    EXPECT_TRUE(Near(p.At(12, 14), 0, 0, 255));
}

TEST_F(RenderTest, RenderTargetDrawsIntoAnother) {
    // An alpha target with a red block at (2, 1)-(5, 3), the rest transparent.
    const ImageHandle source = Keep(CreateRenderTargetImage(16, 16, 1));
    ASSERT_GT(source, 0);
    SetDrawTarget(source);
    DrawRect(2, 1, 5, 3, MakeColor(255, 0, 0), 1);

    const ImageHandle target = MakeTarget(32, 32, false, MakeColor(0, 0, 64));
    SetDrawTarget(target);
    SetBlendMode(BlendAlpha, 255);
    DrawImage(10, 10, source, 1);
    const Picture p = ReadImage(target);
    EXPECT_TRUE(Near(p.At(12, 11), 255, 0, 0));
    EXPECT_TRUE(Near(p.At(14, 12), 255, 0, 0));
    EXPECT_TRUE(Near(p.At(12, 13), 0, 0, 64)) << "upside down?";
    EXPECT_TRUE(Near(p.At(12, 23), 0, 0, 64)) << "upside down?";
    EXPECT_TRUE(Near(p.At(11, 11), 0, 0, 64));
}

TEST_F(RenderTest, BackBufferReadsTopRowFirst) {
    SetDrawTarget(kBackBuffer);
    ClearDrawTarget();
    DrawRect(0, 0, 3, 2, MakeColor(0, 255, 0), 1);
    const Picture p = ReadImage(kBackBuffer);
    ASSERT_EQ(p.width, 800);
    ASSERT_EQ(p.height, 600);
    EXPECT_TRUE(Near(p.At(2, 1), 0, 255, 0));
    EXPECT_TRUE(Near(p.At(2, 2), 0, 0, 0));
    EXPECT_TRUE(Near(p.At(2, 598), 0, 0, 0));
    EXPECT_EQ(p.At(2, 1).a, 255);
}

// Mask: left half 0, right half 255. Border 128 with a hard edge shows only the right half;
// border 0 shows all of it.
TEST_F(RenderTest, BlendMaskShowsWhereTheMaskPassesTheBorder) {
    std::vector<uint8_t> maskPixels(8 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const size_t i = (static_cast<size_t>(y) * 8 + x) * 4;
            const uint8_t v = x < 4 ? 0 : 255;
            maskPixels[i] = maskPixels[i + 1] = maskPixels[i + 2] = v;
            maskPixels[i + 3] = 255;
        }
    }
    const std::string maskPath = folder_.File("mask.png");
    ASSERT_TRUE(testsupport::WritePngFile(maskPath, 8, 4, maskPixels));
    const ImageHandle mask = Keep(LoadBlendMaskImage(maskPath.c_str()));
    const ImageHandle picture = MakePicture(8, 4, {255, 255, 255, 255});
    ASSERT_GT(mask, 0);
    ASSERT_GT(picture, 0);

    const ImageHandle hard = MakeTarget(16, 8, false, 0);
    SetDrawTarget(hard);
    SetBlendMode(BlendAlpha, 255);
    // The same picture unmasked just before, in the same state but for the mask: the masked one
    // must not join its draw.
    DrawImage(8, 4, picture, 1);
    DrawImageBlendMasked(0, 0, picture, 1, mask, 128, 0);
    Picture p = ReadImage(hard);
    EXPECT_TRUE(Near(p.At(1, 1), 0, 0, 0));
    EXPECT_TRUE(Near(p.At(6, 1), 255, 255, 255));
    EXPECT_TRUE(Near(p.At(9, 5), 255, 255, 255));

    const ImageHandle all = MakeTarget(16, 8, false, 0);
    SetDrawTarget(all);
    DrawImageBlendMasked(0, 0, picture, 1, mask, 0, 255);
    p = ReadImage(all);
    EXPECT_TRUE(Near(p.At(1, 1), 255, 255, 255));
    EXPECT_TRUE(Near(p.At(6, 1), 255, 255, 255));
}

TEST_F(RenderTest, TextShowsFillAndEdgeColours) {
    const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_GT(AddFontResourceExA(fontPath, FR_PRIVATE, nullptr), 0);
    const FontHandle font = CreateFontToHandle("DejaVu Sans", 24, 1, 0x13, 0, -1, 0, -1);
    ASSERT_GT(font, 0);
    Keep(font);
    const ImageHandle target = MakeTarget(128, 48, false, 0);
    SetDrawTarget(target);
    SetBlendMode(BlendAlpha, 255);
    DrawTextWithFont(4, 4, "HgW", MakeColor(255, 255, 0), font, MakeColor(0, 0, 255), 0);
    const Picture p = ReadImage(target);
    int fill = 0, edge = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const Rgba c = p.At(x, y);
            if (c.r > 200 && c.g > 200 && c.b < 60) ++fill;
            if (c.r < 60 && c.g < 60 && c.b > 200) ++edge;
        }
    }
    EXPECT_GT(fill, 20);
    EXPECT_GT(edge, 20);
    RemoveFontResourceExA(fontPath, FR_PRIVATE, nullptr);
}

// Text goes in the draw of the pictures about it: its glyphs lie on the pictures' shared pages.
TEST_F(RenderTest, TextAmongPicturesOfThePagesTakesNoDrawOfItsOwn) {
    const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_GT(AddFontResourceExA(fontPath, FR_PRIVATE, nullptr), 0);
    const FontHandle font = Keep(CreateFontToHandle("DejaVu Sans", 24, 1, 0x13, 0, -1, 0, -1));
    ASSERT_GT(font, 0);
    const ImageHandle a = MakePicture(8, 8, {255, 255, 255, 255});
    ASSERT_GT(a, 0);
    SetDrawTarget(kBackBuffer);
    ClearDrawTarget();
    SetBlendMode(BlendAlpha, 255);
    for (int frame = 0; frame < 2; ++frame) {  // the first renders the glyphs
        DrawImage(0, 0, a, 1);
        DrawTextWithFont(20, 0, "HgW", MakeColor(255, 255, 0), font, MakeColor(0, 0, 255), 0);
        DrawImage(100, 0, a, 1);
        PresentFrame();
    }
    EXPECT_EQ(kit::sdl::DrawCallsLastFrame(), 1);
    RemoveFontResourceExA(fontPath, FR_PRIVATE, nullptr);
}

// A sprite draws the very same pixels alone and beside sprites that take every rule (the
// colour's alpha or the picture's taken as 1, inverted, added, nearest, no picture): a draw's
// program leaves out only the work of rules none of its sprites takes, and where a plain sprite's
// program finds its place on the page at the corners, it finds the same texels with the same
// weights. Neighbouring texels differ widely, so a weight that moved would show.
TEST_F(RenderTest, ASpriteDrawsTheSameAloneAndBesideSpritesOfEveryRule) {
    std::vector<uint8_t> texels(16 * 16 * 4);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = static_cast<uint8_t>(i % 4 == 3 ? 96 + (i * 37) % 160 : (i * 101) % 256);
    const std::string path = folder_.File("texels.png");
    ASSERT_TRUE(testsupport::WritePngFile(path, 16, 16, texels));
    const ImageHandle onPages = Keep(LoadImageFile(path.c_str(), 0));
    ASSERT_GT(onPages, 0);
    // The same texels on a texture of their own.
    const ImageHandle own = MakeTarget(16, 16, true, MakeColor(0, 0, 0));
    ASSERT_GT(own, 0);
    DrawImage(0, 0, onPages, 0);
    for (const ImageHandle a : {onPages, own}) {
        Picture shown[2];
        for (int beside = 0; beside < 2; ++beside) {
            const ImageHandle target = MakeTarget(96, 32, true, MakeColor(30, 60, 90));
            ASSERT_GT(target, 0);
            PresentFrame();  // the sprites start a draw of their own, without the fill's rules
            SetDrawTarget(target);
            SetTextureFilterMode(1);
            SetBlendMode(BlendAlpha, 200);
            DrawImageRotated(16, 16, 1.3, 0.4, a, 1, 0);
            if (beside) {
                SetBlendMode(BlendAdd, 255);
                DrawImageRotated(48, 8, 1.0, 0.0, a, 1, 0);
                SetBlendMode(BlendInvertAlpha, 128);
                DrawImageRotated(64, 8, 1.0, 0.3, a, 1, 0);
                SetBlendMode(BlendNone, 255);
                DrawImageRotated(80, 8, 1.0, 0.0, a, 0, 0);
                DrawRect(40, 20, 90, 30, MakeColor(200, 10, 10), 1);
            }
            SetBlendMode(BlendAlpha, 200);
            DrawImageRotated(24, 20, 0.7, -0.2, a, 1, 0);
            if (beside) {
                // Last: a texture of its own drawn nearest starts a draw of its own.
                SetTextureFilterMode(0);
                DrawImageRotated(64, 24, 1.0, 0.3, a, 1, 0);
                SetTextureFilterMode(1);
            }
            PresentFrame();
            shown[beside] = ReadImage(target);
            ASSERT_EQ(shown[beside].width, 96);
        }
        const char* what = a == own ? "on its own texture" : "on the pages";
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 36; ++x) {
                const Rgba alone = shown[0].At(x, y), amid = shown[1].At(x, y);
                ASSERT_TRUE(Near(amid, alone.r, alone.g, alone.b, 0))
                    << what << " " << x << ", " << y;
                ASSERT_EQ(amid.a, alone.a) << what << " " << x << ", " << y;
            }
        }
    }
    SetTextureFilterMode(0);
}

// Sprites go out in one GL draw as long as target, clip and the texture the draw samples hold,
// whatever pictures of the pages and filters they take in turn, and whatever blend modes while the
// draw is under kOneBlendFrom sprites (a bigger one takes no sprite of the other blend); shapes
// join any draw. A draw samples the pages' array or one texture of its own: a render target
// between pictures of the pages, another render target, a new clip or target starts a new one.
TEST_F(RenderTest, SpritesOfOneTargetAndClipBatchIntoOneDrawCall) {
    const ImageHandle a = MakePicture(8, 8, {255, 255, 255, 255});
    const ImageHandle b = MakePicture(8, 8, {255, 0, 255, 255});
    ImageHandle targets[9] = {};
    for (ImageHandle& t : targets) {
        t = MakeTarget(8, 8, true, MakeColor(0, 255, 0));
        ASSERT_GT(t, 0);
    }
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    struct Case {
        const char* what;
        int draws;
        void (*draw)(ImageHandle a, ImageHandle b, const ImageHandle* targets);
    };
    const Case cases[] = {
        {"one picture turned", 1,
         [](ImageHandle a, ImageHandle, const ImageHandle*) {
             for (int i = 0; i < 200; ++i) DrawImageRotated(100 + i, 100, 1.0, i * 0.1, a, 1, 0);
         }},
        {"two pictures of a page in turn", 1,
         [](ImageHandle a, ImageHandle b, const ImageHandle*) {
             for (int i = 0; i < 20; ++i)
                 DrawImageRotated(100 + i, 100, 1.0, 0.0, i % 2 ? a : b, 1, 0);
         }},
        // A texture of its own takes a draw apart from the pages, each pixel one fetch.
        {"a render target between pictures of a page", 3,
         [](ImageHandle a, ImageHandle, const ImageHandle* t) {
             DrawImageRotated(100, 100, 1.0, 0.0, a, 1, 0);
             DrawImageRotated(110, 100, 1.0, 0.0, t[0], 1, 0);
             DrawImageRotated(120, 100, 1.0, 0.0, a, 1, 0);
         }},
        {"a render target and shapes in turn", 1,
         [](ImageHandle, ImageHandle, const ImageHandle* t) {
             for (int i = 0; i < 20; ++i) {
                 if (i % 2)
                     DrawImageRotated(100 + i, 100, 1.0, 0.0, t[0], 1, 0);
                 else
                     DrawRect(100 + i, 120, 104 + i, 124, MakeColor(255, 0, 0), 1);
             }
         }},
        {"every blend mode and both filters in turn", 1,
         [](ImageHandle a, ImageHandle, const ImageHandle*) {
             const int modes[] = {BlendNone, BlendAlpha, BlendAdd, BlendInvertAlpha};
             for (int i = 0; i < 20; ++i) {
                 SetBlendMode(modes[i % 4], 200);
                 SetTextureFilterMode(i % 3 == 0);
                 DrawImageRotated(100 + i, 100, 1.0, 0.0, a, 1, 0);
             }
             SetTextureFilterMode(0);
         }},
        {"nine render targets", 9,
         [](ImageHandle, ImageHandle, const ImageHandle* t) {
             for (int i = 0; i < 9; ++i) DrawImageRotated(100 + i, 100, 1.0, 0.0, t[i], 1, 0);
         }},
        {"a picture's sector among pictures", 1,
         [](ImageHandle a, ImageHandle b, const ImageHandle*) {
             DrawImageRotated(100, 100, 1.0, 0.0, a, 1, 0);
             DrawImageSector(110, 100, 60.0, b, 0.0);
             DrawCircleShape(120, 100, 6, MakeColor(0, 0, 255), 1, 1);
             DrawImageRotated(130, 100, 1.0, 0.0, a, 1, 0);
         }},
        {"two clips in turn", 4,
         [](ImageHandle a, ImageHandle, const ImageHandle*) {
             for (int i = 0; i < 4; ++i) {
                 SetClipArea(0, 0, 400 + i % 2, 600);
                 DrawImageRotated(100 + i, 100, 1.0, 0.0, a, 1, 0);
             }
             ResetClipArea();
         }},
    };
    SetDrawTarget(kBackBuffer);
    ClearDrawTarget();
    PresentFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBlendMode(BlendAlpha, 200);
        c.draw(a, b, targets);
        PresentFrame();
        EXPECT_EQ(kit::sdl::DrawCallsLastFrame(), c.draws);
    }
}

// A sprite of the same state as the one before it lands after what came between: a clear of its
// target, or the loss of its texture, after which it draws nothing.
TEST_F(RenderTest, ASpriteOfTheLastStateComesAfterAClearAndNotFromAGoneTexture) {
    const ImageHandle picture = MakePicture(4, 4, {255, 0, 0, 255});
    const ImageHandle target = MakeTarget(16, 4, true, MakeColor(0, 0, 255));
    ASSERT_GT(picture, 0);
    ASSERT_GT(target, 0);
    SetDrawTarget(target);
    SetBlendMode(BlendAlpha, 255);
    DrawImage(0, 0, picture, 1);
    ClearDrawTarget();  // a target with alpha clears to nothing
    DrawImage(8, 0, picture, 1);
    Picture p = ReadImage(target);
    EXPECT_EQ(p.At(1, 1).a, 0);
    EXPECT_TRUE(Near(p.At(9, 1), 255, 0, 0));

    // A texture of the backend's own, drawn, deleted and drawn again in the same state.
    const std::vector<uint8_t> green = {0, 255, 0, 255, 0, 255, 0, 255,
                                        0, 255, 0, 255, 0, 255, 0, 255};
    const int texture = kit::backend::CreateTexture(2, 2, green.data());
    ASSERT_GT(texture, 0);
    kit::backend::DrawState state;
    state.target = kit::FindImage(target)->texture;
    state.texture = texture;
    state.clipX2 = 16;
    state.clipY2 = 4;
    kit::backend::Sprite sprite{0, 0, 0, 0, 4, 4, 0, 0, 0, 1, 1, 1, 1, 1, 1, {}};
    kit::backend::DrawSprites(state, &sprite, 1);
    kit::backend::DeleteTexture(texture);
    sprite.x = 8;
    kit::backend::DrawSprites(state, &sprite, 1);
    p = ReadImage(target);
    EXPECT_TRUE(Near(p.At(1, 1), 0, 255, 0));
    EXPECT_TRUE(Near(p.At(9, 1), 255, 0, 0));
}

// A new target starts empty (transparent black, or opaque black without alpha) even where the
// driver hands back the storage of a target just deleted, painted all over.
TEST_F(RenderTest, NewTargetsStartClearedWhateverTheDriverHeldBefore) {
    for (const bool withAlpha : {true, false}) {
        SCOPED_TRACE(withAlpha ? "with alpha" : "without alpha");
        for (int round = 0; round < 3; ++round) {
            const ImageHandle painted = CreateRenderTargetImage(64, 64, withAlpha ? 1 : 0);
            ASSERT_GE(painted, 0);
            SetDrawTarget(painted);
            SetBlendMode(BlendNone, 255);
            DrawRect(0, 0, 64, 64, MakeColor(255, 128, 0), 1);
            ASSERT_TRUE(Near(ReadImage(painted).At(5, 5), 255, 128, 0));
            SetDrawTarget(0);
            DeleteHandle(painted);
        }
        const ImageHandle fresh = Keep(CreateRenderTargetImage(64, 64, withAlpha ? 1 : 0));
        ASSERT_GE(fresh, 0);
        const Picture p = ReadImage(fresh);
        for (const auto [x, y] : {std::pair{0, 0}, {5, 5}, {32, 40}, {63, 63}}) {
            EXPECT_TRUE(Near(p.At(x, y), 0, 0, 0)) << x << "," << y;
            EXPECT_EQ(p.At(x, y).a, withAlpha ? 0 : 255) << x << "," << y;
        }
    }
}

// Sprites of pictures on several pages go in one draw, each showing its own page: the pages are
// layers of one texture, which keeps what the earlier pages hold as later ones are added.
TEST_F(RenderTest, SpritesOfManyPagesShareADrawAndEachShowsItsOwnPageThereAndAlone) {
    const int side = kit::backend::AtlasPageSide();
    ASSERT_GT(side, 0);
    const Rgba colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    int pages[3] = {};
    for (int i = 0; i < 3; ++i) {
        pages[i] = kit::backend::CreateAtlasPage(side);
        ASSERT_GT(pages[i], 0);
        // A 4 x 4 block of the page's colour at (8, 8).
        std::vector<uint8_t> block;
        for (int k = 0; k < 16; ++k) {
            block.insert(block.end(),
                         {static_cast<uint8_t>(colours[i].r), static_cast<uint8_t>(colours[i].g),
                          static_cast<uint8_t>(colours[i].b), 255});
        }
        kit::backend::UpdateTexture(pages[i], 8, 8, 4, 4, block.data());
    }
    const ImageHandle target = MakeTarget(48, 8, false, MakeColor(0, 0, 0));
    ASSERT_GT(target, 0);
    PresentFrame();
    kit::backend::DrawState state;
    state.target = kit::FindImage(target)->texture;
    state.clipX2 = 48;
    state.clipY2 = 8;
    state.linearFilter = false;
    const float from = 8.0f / static_cast<float>(side), to = 12.0f / static_cast<float>(side);
    kit::sdl::ResetDrawCalls();
    for (int i = 0; i < 6; ++i) {
        state.texture = pages[i % 3];
        const kit::backend::Sprite sprite{8.0 * i + 4, 4,  -4, -4, 4, 4, 0, from,
                                          from,        to, to, 1,  1, 1, 1, {}};
        kit::backend::DrawSprites(state, &sprite, 1);
    }
    const Picture p = ReadImage(target);
    EXPECT_EQ(kit::sdl::DrawCallsSinceReset(), 1);
    for (int i = 0; i < 6; ++i) {
        const Rgba& c = colours[i % 3];
        EXPECT_TRUE(Near(p.At(8 * i + 4, 4), c.r, c.g, c.b, 0)) << i;
    }
    // And a draw of one page's sprites alone shows that page.
    for (int i = 0; i < 3; ++i) {
        state.texture = pages[i];
        const kit::backend::Sprite sprite{4,    4,  -4, -4, 4, 4, 0, from,
                                          from, to, to, 1,  1, 1, 1, {}};
        kit::backend::DrawSprites(state, &sprite, 1);
        const Rgba& c = colours[i];
        EXPECT_TRUE(Near(ReadImage(target).At(4, 4), c.r, c.g, c.b, 0)) << "page " << i << " alone";
    }
    for (int page : pages) kit::backend::DeleteTexture(page);
}

// Textures of their own drawn one after another each show their own, however many come.
TEST_F(RenderTest, EachSpriteOfADrawShowsItsOwnTexture) {
    ImageHandle textures[9] = {};
    for (int i = 0; i < 9; ++i) {
        textures[i] = MakeTarget(8, 8, true, MakeColor(20 * i, 255 - 20 * i, 100 + 10 * i));
        ASSERT_GT(textures[i], 0);
    }
    for (int count : {2, 3, 5, 8, 9}) {
        SCOPED_TRACE(::testing::Message() << count << " textures");
        const ImageHandle target = MakeTarget(16 * count, 16, false, 0);
        ASSERT_GT(target, 0);
        SetDrawTarget(target);
        SetBlendMode(BlendAlpha, 255);
        for (int i = 0; i < count; ++i) DrawImage(16 * i, 0, textures[i], 1);
        const Picture p = ReadImage(target);
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(Near(p.At(16 * i + 4, 4), 20 * i, 255 - 20 * i, 100 + 10 * i)) << i;
    }
}

// A picture loaded after draws that left other textures bound (many of their own, a masked
// picture's mask) lands on its page, not on whatever texture they left.
TEST_F(RenderTest, APictureLoadedAfterADrawOfManyTexturesShowsItsPixels) {
    const ImageHandle first = MakePicture(8, 8, {0, 0, 255, 255});
    ASSERT_GT(first, 0);
    const std::vector<uint8_t> maskPixels(8 * 8 * 4, 255);
    const std::string maskPath = folder_.File("mask.png");
    ASSERT_TRUE(testsupport::WritePngFile(maskPath, 8, 8, maskPixels));
    const ImageHandle mask = Keep(LoadBlendMaskImage(maskPath.c_str()));
    ASSERT_GT(mask, 0);
    // The page on the first unit and these on the other seven.
    ImageHandle targets[7] = {};
    for (ImageHandle& t : targets) {
        t = MakeTarget(8, 8, true, MakeColor(0, 255, 0));
        ASSERT_GT(t, 0);
    }
    SetDrawTarget(kBackBuffer);
    SetBlendMode(BlendAlpha, 255);
    DrawImage(0, 0, first, 1);
    for (int i = 0; i < 7; ++i) DrawImage(10 * i, 20, targets[i], 1);
    DrawImageBlendMasked(0, 40, first, 1, mask, 0, 255);
    PresentFrame();

    const ImageHandle later = MakePicture(8, 8, {255, 0, 0, 255});
    ASSERT_GT(later, 0);
    ASSERT_EQ(kit::FindImage(later)->texture, kit::FindImage(first)->texture);
    const ImageHandle target = MakeTarget(32, 16, false, 0);
    SetDrawTarget(target);
    DrawImage(0, 0, later, 1);
    DrawImage(16, 0, targets[6], 1);
    const Picture p = ReadImage(target);
    EXPECT_TRUE(Near(p.At(4, 4), 255, 0, 0));
    EXPECT_TRUE(Near(p.At(20, 4), 0, 255, 0));
}

// Pictures and the cells of a divided picture share pages; drawn four times as large with linear
// filtering, each shows its own colours to its edges and nothing of its neighbours.
TEST_F(RenderTest, PicturesOnSharedPagesShowNothingOfTheirNeighbours) {
    // Four 4 x 4 cells side by side: red, green, blue, white.
    const Rgba colours[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    std::vector<uint8_t> rgba(16 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Rgba& c = colours[x / 4];
            uint8_t* px = &rgba[static_cast<size_t>(y * 16 + x) * 4];
            px[0] = static_cast<uint8_t>(c.r);
            px[1] = static_cast<uint8_t>(c.g);
            px[2] = static_cast<uint8_t>(c.b);
            px[3] = 255;
        }
    }
    const std::string path = folder_.File("strip.png");
    ASSERT_TRUE(testsupport::WritePngFile(path, 16, 4, rgba));
    ImageHandle cells[4] = {};
    ASSERT_EQ(LoadImageDivided(path.c_str(), 4, 4, 1, 4, 4, cells, 0), 0);
    for (ImageHandle cell : cells) Keep(cell);
    const ImageHandle whole = MakePicture(4, 4, {255, 255, 0, 255});
    ASSERT_GT(whole, 0);
    ASSERT_EQ(kit::FindImage(cells[1])->texture, kit::FindImage(whole)->texture);

    const ImageHandle target = MakeTarget(128, 32, false, MakeColor(0, 0, 0));
    SetDrawTarget(target);
    SetTextureFilterMode(1);
    SetBlendMode(BlendAlpha, 255);
    for (int i = 0; i < 4; ++i) DrawImageRotated(16 + 32 * i, 16, 4.0, 0.0, cells[i], 1, 0);
    const Picture p = ReadImage(target);
    for (int i = 0; i < 4; ++i) {
        const Rgba& c = colours[i];
        // The corners and edges of each 16 x 16 square, where filtering reaches past the cell.
        for (int y : {8, 15, 23}) {
            for (int x : {8, 15, 23}) {
                EXPECT_TRUE(Near(p.At(32 * i + x, y), c.r, c.g, c.b, 1))
                    << "cell " << i << " at " << x << ", " << y;
            }
        }
    }
    SetTextureFilterMode(0);
}

// An effect reads the picture it is given wherever that lies: a small picture of the image table
// on the shared pages as a render target on a texture of its own. The mosaic of one-pixel blocks
// shows the picture as it is, here four times as large.
TEST_F(RenderTest, AnEffectShowsThePictureItIsGivenOnThePagesOrOnItsOwnTexture) {
    const std::string shaderPath = folder_.File("PS_Mosaic.pso");
    ASSERT_TRUE(testsupport::WriteFileText(shaderPath, "x"));
    const ShaderHandle mosaic = Keep(LoadCompiledPixelShader(shaderPath.c_str()));
    ASSERT_GT(mosaic, 0);
    const Rgba red{255, 0, 0, 255};
    const ImageHandle onPages = MakePicture(4, 4, {0, 0, 255, 255}, &red);
    ASSERT_GT(onPages, 0);
    ASSERT_GE(kit::FindImage(onPages)->slot.page, 0) << "the picture is not on the pages";
    const ImageHandle own = MakeTarget(4, 4, false, MakeColor(0, 0, 255));
    ASSERT_GT(own, 0);
    DrawRect(0, 0, 1, 1, MakeColor(255, 0, 0), 1);
    ASSERT_LT(kit::FindImage(own)->slot.page, 0);

    const uint16_t indices[6] = {0, 1, 2, 1, 2, 3};
    ShaderVertex2D corners[4] = {};
    for (int i = 0; i < 4; ++i) {
        const float u = static_cast<float>(i % 2), v = static_cast<float>(i / 2);
        corners[i] = ShaderVertex2D{16 * u, 16 * v, 0, 1, 0xFFFFFFFFu, 0, u, v, 0, 0};
    }
    for (const ImageHandle picture : {onPages, own}) {
        const ImageHandle target = MakeTarget(24, 24, false, MakeColor(0, 0, 0));
        ASSERT_GT(target, 0);
        SetShaderTexture(0, picture);
        SetActivePixelShader(mosaic);
        SetPixelShaderConstantScalar(GetShaderConstantIndex("alpha", mosaic), 1.0f);
        SetPixelShaderConstantScalar(GetShaderConstantIndex("mosLv", mosaic), 1.0f);
        ASSERT_EQ(DrawShaderPrimitiveIndexed(corners, 4, indices, 6, 5), 0);
        SetActivePixelShader(-1);
        SetShaderTexture(0, -1);
        const Picture p = ReadImage(target);
        const char* what = picture == onPages ? "on the pages" : "on its own texture";
        for (int y : {0, 3, 4, 15, 20}) {
            for (int x : {0, 3, 4, 15, 20}) {
                const bool marker = x < 4 && y < 4, drawn = x < 16 && y < 16;
                EXPECT_TRUE(Near(p.At(x, y), marker ? 255 : 0, 0, drawn && !marker ? 255 : 0, 0))
                    << what << " at " << x << ", " << y;
            }
        }
    }
}

// More quads of one state than a batch holds (65,536) go out in more than one draw, and none of
// them is lost at the seam.
TEST_F(RenderTest, AFrameOfMoreQuadsThanABatchHoldsDrawsThemAll) {
    constexpr int kSide = 300;  // 90,000 one-pixel rectangles
    const ImageHandle target = MakeTarget(kSide, kSide, false, MakeColor(0, 0, 0));
    ASSERT_GT(target, 0);
    PresentFrame();
    kit::sdl::ResetDrawCalls();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) DrawRect(x, y, x + 1, y + 1, MakeColor(255, 255, 255), 1);
    const Picture p = ReadImage(target);
    EXPECT_EQ(kit::sdl::DrawCallsSinceReset(), 2);
    int missing = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) missing += p.At(x, y).r != 255;
    EXPECT_EQ(missing, 0);
}

// Shapes made of triangles rather than quads (a disc, a smooth line, a picture's sector) cover
// what they should and nothing beside it.
TEST_F(RenderTest, ShapesOfTrianglesCoverTheirArea) {
    const ImageHandle picture = MakePicture(40, 40, {0, 255, 0, 255});
    ASSERT_GT(picture, 0);
    struct Case {
        const char* what;
        void (*draw)(ImageHandle picture);
        int insideX, insideY, outsideX, outsideY;
    };
    const Case cases[] = {
        {"disc", [](ImageHandle) { DrawCircleShape(50, 50, 20, MakeColor(0, 255, 0), 1, 1); }, 50,
         50, 50, 75},
        {"disc edge", [](ImageHandle) { DrawCircleShape(50, 50, 20, MakeColor(0, 255, 0), 1, 1); },
         65, 50, 66, 66},
        {"smooth line",
         [](ImageHandle) { DrawLineSmooth(10, 30, 90, 30, MakeColor(0, 255, 0), 6.0f); }, 50, 31,
         50, 40},
        // Half of the picture clockwise from twelve o'clock: its right half.
        {"sector", [](ImageHandle p) { DrawImageSector(50, 50, 50.0, p, 0.0); }, 60, 40, 40, 60},
    };
    for (const Case& c : cases) {
        const ImageHandle target = MakeTarget(100, 100, false, MakeColor(0, 0, 0));
        ASSERT_GT(target, 0);
        c.draw(picture);
        const Picture p = ReadImage(target);
        EXPECT_TRUE(Near(p.At(c.insideX, c.insideY), 0, 255, 0)) << c.what;
        EXPECT_TRUE(Near(p.At(c.outsideX, c.outsideY), 0, 0, 0)) << c.what;
    }
}

// ---- message boxes: answered with a key sent to the box's window ----

using testsupport::kDisplayDeadline;
using testsupport::WaitForWindowNamed;

void SendKey(Display* display, Window window, KeySym key) {
    XEvent event{};
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display, key);
    event.xkey.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, &event);
    event.xkey.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, &event);
    XFlush(display);
}

// What the window shows, as 0xRRGGBB a pixel; empty when it cannot be read.
std::vector<uint32_t> WindowPixels(Display* display, Window window, int width, int height) {
    const Picture grabbed = testsupport::GrabWindow(display, window, width, height);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < grabbed.height; ++y) {
        for (int x = 0; x < grabbed.width; ++x) {
            const Rgba c = grabbed.At(x, y);
            pixels.push_back(static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b));
        }
    }
    return pixels;
}

// The kit's window, on a connection of the test's own; window 0 when it is not on the display.
struct KitWindow {
    testsupport::cXDisplay connection;
    Window window = 0;
};
void OpenKitWindow(KitWindow& kit) {
    std::string skip;
    if (kit.connection.Open(skip))
        kit.window = WaitForWindowNamed(kit.connection.Get(), "xvfb tests");
}

// What a window shows of the back buffer at its own size, with `bar` black columns on each side.
std::vector<uint32_t> AsShown(const Picture& back, int bar) {
    std::vector<uint32_t> shown;
    for (int y = 0; y < back.height; ++y) {
        for (int x = -bar; x < back.width + bar; ++x) {
            if (x < 0 || x >= back.width) {
                shown.push_back(0);
                continue;
            }
            const Rgba c = back.At(x, y);
            shown.push_back(static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b));
        }
    }
    return shown;
}

// Looks at the window's top left width x height until the server shows what is expected,
// calling beforeEachLook first each time; what it showed last.
template <typename BeforeEachLook>
std::vector<uint32_t> LookUntil(const KitWindow& kit, const std::vector<uint32_t>& expected,
                                int width, int height, BeforeEachLook beforeEachLook) {
    std::vector<uint32_t> shown;
    for (const auto start = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - start < kDisplayDeadline;) {
        beforeEachLook();
        XSync(kit.connection.Get(), False);
        shown = WindowPixels(kit.connection.Get(), kit.window, width, height);
        if (shown == expected) break;
        std::this_thread::yield();
    }
    return shown;
}

// The window shows the back buffer upright, texel for texel, at the same size.
TEST_F(RenderTest, TheWindowShowsTheBackBufferUprightTexelForTexel) {
    KitWindow kit;
    OpenKitWindow(kit);
    ASSERT_NE(kit.window, 0u) << "the kit's window is not on the display";

    const std::vector<uint8_t> coordinates = testsupport::MakeCoordinatePicture(256, 200);
    const std::string path = folder_.File("coordinates.png");
    ASSERT_TRUE(testsupport::WritePngFile(path, 256, 200, coordinates));
    const ImageHandle picture = Keep(LoadImageFile(path.c_str(), 0));
    ASSERT_GT(picture, 0);
    const Rgba red{255, 0, 0, 255};
    const ImageHandle corner = MakePicture(3, 2, {0, 0, 255, 255}, &red);
    ASSERT_GT(corner, 0);
    testsupport::BeginCleanDraw(kBackBuffer);
    DrawRect(0, 0, testsupport::kFrameWidth, testsupport::kFrameHeight, MakeColor(30, 60, 90), 1);
    DrawImage(13, 7, picture, 1);
    DrawImage(0, 0, corner, 1);
    DrawImage(testsupport::kFrameWidth - 3, testsupport::kFrameHeight - 2, corner, 1);
    const Picture back = ReadImage(kBackBuffer);
    ASSERT_EQ(back.width, testsupport::kFrameWidth);
    ASSERT_EQ(back.height, testsupport::kFrameHeight);
    const std::vector<uint32_t> expected = AsShown(back, 0);
    ASSERT_EQ(expected.front(), 0xFF0000u);
    ASSERT_EQ(expected.back(), 0x0000FFu);

    PresentFrame();
    // The server shows the frame once it has it, and nothing presents another: look until it
    // does.
    const std::vector<uint32_t> shown = LookUntil(kit, expected, back.width, back.height, [] {});
    ASSERT_EQ(shown.size(), expected.size());
    size_t differing = 0, first = expected.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        if (shown[i] == expected[i]) continue;
        if (differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at (" << first % back.width << ", " << first / back.width
                             << "): " << std::hex << shown[first] << " instead of "
                             << expected[first];
}

// In a window wider than the back buffer, the back buffer shows at its own size in the middle,
// texel for texel, between black bars; the window then back at the back buffer's size shows it
// whole again.
TEST_F(RenderTest, AWiderWindowShowsTheBackBufferInTheMiddleBetweenBlackBars) {
    KitWindow kit;
    OpenKitWindow(kit);
    ASSERT_NE(kit.window, 0u) << "the kit's window is not on the display";
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdlWindow, nullptr);

    const Rgba red{255, 0, 0, 255};
    const ImageHandle corner = MakePicture(3, 2, {0, 0, 255, 255}, &red);
    ASSERT_GT(corner, 0);
    const int width = testsupport::kFrameWidth, height = testsupport::kFrameHeight;
    auto drawFrame = [&] {
        testsupport::BeginCleanDraw(kBackBuffer);
        DrawRect(0, 0, width, height, MakeColor(200, 150, 100), 1);
        DrawImage(0, 0, corner, 1);
        DrawImage(width - 3, height - 2, corner, 1);
    };
    drawFrame();
    const Picture back = ReadImage(kBackBuffer);
    ASSERT_EQ(back.width, width);
    // Each present may meet a window the server has not resized yet: the frame is presented
    // again before every look.
    auto present = [&] {
        drawFrame();
        PresentFrame();
        PumpWindowMessages();
    };

    constexpr int kBar = 24;
    SDL_SetWindowSize(sdlWindow, width + 2 * kBar, height);
    const std::vector<uint32_t> wide = AsShown(back, kBar);
    const std::vector<uint32_t> shownWide = LookUntil(kit, wide, width + 2 * kBar, height, present);
    SDL_SetWindowSize(sdlWindow, width, height);
    const std::vector<uint32_t> whole = AsShown(back, 0);
    const std::vector<uint32_t> shownWhole = LookUntil(kit, whole, width, height, present);

    auto firstDifference = [](const std::vector<uint32_t>& shown,
                              const std::vector<uint32_t>& expected, int rowWidth) {
        if (shown.size() != expected.size()) return std::string("nothing read");
        for (size_t i = 0; i < expected.size(); ++i) {
            if (shown[i] == expected[i]) continue;
            std::ostringstream out;
            out << "first at (" << i % rowWidth << ", " << i / rowWidth << "): " << std::hex
                << shown[i] << " instead of " << expected[i];
            return out.str();
        }
        return std::string();
    };
    EXPECT_EQ(firstDifference(shownWide, wide, width + 2 * kBar), "");
    EXPECT_EQ(firstDifference(shownWhole, whole, width), "");
}

// The kit runs Mesa's GL on the driver's own thread, unless the environment already chose.
TEST(GlDriverThreadTest, TheKitAsksForItAndAChoiceInTheEnvironmentStands) {
    if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
    ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
    const char* const asked = std::getenv("mesa_glthread");
    ASSERT_NE(asked, nullptr) << "the started kit did not ask";
    const std::string kept = asked;
    struct Restore {
        std::string value;
        ~Restore() { setenv("mesa_glthread", value.c_str(), 1); }
    } restore{kept};
    unsetenv("mesa_glthread");
    kit::sdl::AskForGlDriverThread();
    ASSERT_NE(std::getenv("mesa_glthread"), nullptr);
    EXPECT_STREQ(std::getenv("mesa_glthread"), "true");
    setenv("mesa_glthread", "false", 1);
    kit::sdl::AskForGlDriverThread();
    EXPECT_STREQ(std::getenv("mesa_glthread"), "false");
}

TEST(MessageBoxTest, KeysGiveTheAnswersOfTheBoxType) {
    if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
    // A box may close between a look and a key sent to it: the connection ignores X errors.
    testsupport::cXDisplay connection;
    std::string skip;
    ASSERT_TRUE(connection.Open(skip)) << skip;
    Display* display = connection.Get();
    struct Case {
        unsigned type;
        KeySym key;
        int answer;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, XK_Escape, IDOK},
        {MB_OKCANCEL, XK_Return, IDOK},
        {MB_OKCANCEL, XK_Escape, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, XK_Return, IDYES},
        {MB_YESNO | MB_ICONQUESTION, XK_Escape, IDNO},
        {MB_YESNOCANCEL | MB_ICONWARNING, XK_Escape, IDCANCEL},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string caption = "box test " + std::to_string(n++);
        SCOPED_TRACE(caption);
        // The box blocks its thread; left detached so a box that never closes cannot hang the
        // test program at its end.
        auto answer = std::make_shared<std::promise<int>>();
        std::future<int> result = answer->get_future();
        std::thread([answer, caption, type = c.type] {
            answer->set_value(MessageBoxA(nullptr, "Question?", caption.c_str(), type));
        }).detach();
        // A minute to appear and a minute to answer.
        const Window box = WaitForWindowNamed(display, caption);
        ASSERT_NE(box, 0u) << "no message box appeared";
        const auto giveUp = std::chrono::steady_clock::now() + kDisplayDeadline;
        // The box may map before it listens; repeat the key until it answers. A box answers its
        // first key and closes, so a repeat finds no box.
        bool answered = false;
        while (!answered && std::chrono::steady_clock::now() < giveUp) {
            SendKey(display, box, c.key);
            answered = result.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready;
        }
        ASSERT_TRUE(answered) << "the box did not close";
        EXPECT_EQ(result.get(), c.answer);
    }
}

}  // namespace

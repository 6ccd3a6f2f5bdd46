// The screen system on the real backend, read back from the back buffer: rotation, the five
// effects' programs, the screen alpha and the transition mask. Needs an X display (Xvfb with Mesa
// is enough); without one every test skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/shader_quad.h"
#include "core/system_conf.h"
#include "platform/backend.h"
#include "platform/kit.h"
#include "support/test_support.h"
#include "support/xvfb_support.h"

namespace {

using testsupport::ChangedShare;
using testsupport::Picture;
using testsupport::Rgba;

// Plain expected colour, so tests can write it in braces; compared against Rgba with alpha
// ignored.
struct Rgb {
    int r, g, b;
};

// Each colour channel must lie within tolerance of the expected value; alpha is not compared.
bool Near(const Rgba& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class ScreenSystemXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        // The kit starts once for the whole run and its state persists, so the tests below set up
        // and restore what they change.
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        m_SavedGeometry = cScreenGeometry::GetInstance();
        m_SavedRotation = Rotation();
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        g.SetStandardScreen();
        Rotation() = 0;
        {
            testsupport::cScopedCurrentFolder runDir(TOVRA_DATA_DIR);
            m_Screen.LoadCsv(cScreenSystem::kTablePath);
            LoadShaders();
        }
        m_Screen.CreateTargets();
        // The coordinate picture is written to a temporary folder and loaded. Pixel (x, y) is
        // (x%256, y%256, (x+y)%256), as the plain-frame test reads back.
        const std::string path = m_Folder.File("coordinates.png");
        ASSERT_TRUE(testsupport::WritePngFile(path, 800, 600,
                                              testsupport::MakeCoordinatePicture(800, 600)));
        m_Picture = LoadImageFile(path.c_str(), 0);
        ASSERT_GT(m_Picture, 0);
        // Filter, wrap and clip are set before every test, because the kit's draw state carries
        // over from earlier tests.
        SetTextureFilterMode(0);
        SetTextureWrapMode(3, -1);
        ResetClipArea();
    }

    void TearDown() override {
        // False when SetUp skipped before starting the kit; there is then nothing to release.
        if (!testsupport::KitStarted()) return;
        DeleteHandle(m_Picture);
        DeleteHandle(m_Screen.gameScreen);
        Rotation() = m_SavedRotation;
        cScreenGeometry::GetInstance() = m_SavedGeometry;
        // The clear colour goes back to black because the alpha test changes it.
        SetClearColor(0, 0, 0);
        SetDrawTarget(kBackBuffer);
    }

    static int& Rotation() { return cSystemConf::GetInstance().values[kSettingScreenRotation]; }

    // One displayed frame as the main loop makes it: the back buffer cleared after the last
    // flip, the frame drawn into the game target, then presented.
    Picture Frame(const std::function<void()>& drawFrame) {
        // The back buffer is cleared first. SetGameTarget then selects the quad's target when an
        // effect is set, or the game screen otherwise, and that target is cleared. No blending and
        // full colour scale make the drawn picture land unchanged, and target 0 is read back after
        // Present.
        SetDrawTarget(kBackBuffer);
        ClearDrawTarget();
        m_Screen.SetGameTarget();
        ClearDrawTarget();
        SetBlendMode(BlendNone, 255);
        SetDrawColorScale(255, 255, 255);
        drawFrame();
        m_Screen.Present();
        Picture picture;
        EXPECT_TRUE(
            kit::backend::ReadTargetPixels(0, &picture.width, &picture.height, &picture.rgba));
        return picture;
    }

    Picture PictureFrame() {
        return Frame([this] { DrawImage(0, 0, m_Picture, 0); });
    }

    cScreenGeometry m_SavedGeometry;
    int m_SavedRotation = 0;
    testsupport::cTempFolder m_Folder;
    ImageHandle m_Picture = -1;
    cScreenSystem m_Screen;
};

TEST_F(ScreenSystemXvfbTest, PlainFrameShowsTheGameScreenPixelForPixel) {
    const Picture frame = PictureFrame();
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 600);
    // The four corners and one inner point must match the coordinate picture exactly (tolerance
    // 0).
    for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {321, 123}})
        EXPECT_TRUE(Near(frame.At(x, y), {x % 256, y % 256, (x + y) % 256}, 0)) << x << "," << y;
}

TEST_F(ScreenSystemXvfbTest, RotationMovesAMarkerAboutTheCentre) {
    // A white square centred on game pixel (500, 300), 100 right of the centre.
    const struct {
        int rotation;
        int x, y;  // where the marker lands on the screen
    } cases[] = {{0, 500, 300}, {90, 400, 433}, {180, 300, 300}, {270, 400, 167}};
    for (const auto& c : cases) {
        Rotation() = c.rotation;
        const Picture frame = Frame([] { DrawRect(497, 297, 503, 303, 0xFFFFFF, 1); });
        for (const auto& other : cases) {
            const bool white = Near(frame.At(other.x, other.y), {255, 255, 255}, 8);
            EXPECT_EQ(white, other.x == c.x && other.y == c.y)
                << "rotation " << c.rotation << " at " << other.x << "," << other.y;
        }
    }
    // Turned a quarter, the marker is scaled by 1.334: 6 pixels become 8.
    Rotation() = 90;
    const Picture frame = Frame([] { DrawRect(497, 297, 503, 303, 0xFFFFFF, 1); });
    int wide = 0;
    // Counts white pixels along row 433 between x 390 and 409. Six pixels scaled by 1.334 give
    // about 8, and 7 to 9 allows for edge sampling.
    for (int x = 390; x < 410; ++x) wide += Near(frame.At(x, 433), {255, 255, 255}, 8);
    EXPECT_GE(wide, 7);
    EXPECT_LE(wide, 9);
}

TEST_F(ScreenSystemXvfbTest, EveryEffectChangesThePictureAndNeutralSettingsDoNot) {
    const Picture plain = PictureFrame();
    const struct {
        int effect;
        std::vector<float> params;
        bool changes;
    } cases[] = {
        {cScreenSystem::kEffectRaster, {1.0f, 0.0f, 0.05f, 20.0f}, true},
        {cScreenSystem::kEffectPsyBack, {1.0f, 0.25f}, true},
        {cScreenSystem::kEffectRadialBlur, {1.0f, 100.0f, 0.5f, 0.5f}, true},
        {cScreenSystem::kEffectMosaic, {1.0f, 8.0f}, true},
        {cScreenSystem::kEffectWaver, {255.0f, 0.5f, 0.6667f, 50.0f, 0.3f, 0.05f}, true},
        // A still raster and a mosaic of one-pixel blocks pass the picture through exactly.
        {cScreenSystem::kEffectRaster, {1.0f, 0.0f, 0.05f, 0.0f}, false},
        {cScreenSystem::kEffectMosaic, {1.0f, 1.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        m_Screen.effect = c.effect;
        // Zeroed first, so a shorter case does not inherit the previous case's values in its
        // unused slots.
        std::fill(std::begin(m_Screen.effectParams), std::end(m_Screen.effectParams), 0.0f);
        std::copy(c.params.begin(), c.params.end(), m_Screen.effectParams);
        const Picture frame = PictureFrame();
        // Share of pixels differing by more than 2. A real effect must change over 5%, and a
        // neutral setting none.
        const double changed = ChangedShare(frame, plain, 2);
        if (c.changes) {
            EXPECT_GT(changed, 0.05);
        } else {
            EXPECT_EQ(changed, 0.0);
        }
    }
    m_Screen.effect = cScreenSystem::kEffectNone;
    // Back at no effect, the frame must match the plain one with zero tolerance.
    EXPECT_EQ(ChangedShare(PictureFrame(), plain, 0), 0.0);
}

TEST_F(ScreenSystemXvfbTest, ScreenAlphaFadesToTheClearColourAndZeroLeavesOnlyIt) {
    SetClearColor(10, 20, 30);
    m_Screen.screenAlpha = 0;
    const Picture hidden = PictureFrame();
    for (int y = 0; y < hidden.height; y += 7)
        for (int x = 0; x < hidden.width; x += 7)
            ASSERT_TRUE(Near(hidden.At(x, y), {10, 20, 30}, 0)) << x << "," << y;

    m_Screen.screenAlpha = 128;
    const Picture half = PictureFrame();
    const Rgba p = half.At(200, 100);
    // Pixel (200, 100) is (200, 100, 44), since (200+100)%256 = 44. Half alpha over the clear
    // colour gives about the average, (105, 60, 37), and tolerance 3 covers 128/255 not being
    // exactly half.
    EXPECT_TRUE(Near(p, {(200 + 10) / 2, (100 + 20) / 2, (44 + 30) / 2}, 3))
        << p.r << " " << p.g << " " << p.b;
}

TEST_F(ScreenSystemXvfbTest, TransitionMaskCoversAtZeroAndShowsThroughAt255) {
    const Picture plain = PictureFrame();
    m_Screen.SetTransitionImages(true, 0);
    m_Screen.border = 0;
    m_Screen.borderTarget = 0;
    // Target equal to the border with hold set keeps the border fixed at 0 for the frame, where
    // the white fill covers every sampled pixel.
    m_Screen.transitionHold = 1;
    const Picture covered = PictureFrame();
    for (int y = 0; y < covered.height; y += 13)
        for (int x = 0; x < covered.width; x += 13)
            ASSERT_TRUE(Near(covered.At(x, y), {255, 255, 255}, 2)) << x << "," << y;

    m_Screen.border = 255;
    m_Screen.borderTarget = 255;
    // At 255 the mask lets the whole frame through, unchanged within tolerance 2.
    EXPECT_EQ(ChangedShare(PictureFrame(), plain, 2), 0.0);
}

}  // namespace

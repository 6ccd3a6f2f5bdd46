// The screen system on the headless backend, with the generated data set's table and shaders:
// what Present draws in each state, the transitions frame by frame, the shake and the rotation.
#include "core/screen_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/screen_geometry.h"
#include "core/shader_quad.h"
#include "core/system_conf.h"
#include "platform/common/draw_state.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/test_support.h"

namespace {

// Factor the expected draw angle is built from: rotation setting times kDegree. EXPECT_DOUBLE_EQ
// allows only a few ulps, so this literal has to be the exact factor the presented angle is made
// with, or the rotation test fails at 90, 180 and 270.
constexpr double kDegree = 0.01745277777777778;

// Fixture shared by all tests. It saves the kit config, the geometry singleton and the rotation
// setting, and sets a standard 800x600 screen. It loads the table and shaders from the data
// directory and creates the targets. TearDown puts the saved state back, because these singletons
// outlive each test.
class ScreenSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before SetScreenMode changes them, so TearDown can restore the mode the run
        // started with.
        m_SavedConfig = kit::Config();
        m_SavedGeometry = cScreenGeometry::GetInstance();
        m_SavedRotation = Rotation();
        SetScreenMode(800, 600, 32, 60);
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        g.SetStandardScreen();
        Rotation() = 0;
        // Reset before loading, so any message box counted below comes from this set-up's loading
        // alone.
        headless::Reset();
        {
            // The scoped folder makes kTablePath and the shader files resolve inside the data
            // directory. The previous folder returns when the block ends, before CreateTargets.
            testsupport::cScopedCurrentFolder runDir(TOVRA_DATA_DIR);
            m_Screen.LoadCsv(cScreenSystem::kTablePath);
            LoadShaders();
        }
        // Called after SetScreenMode, so both targets take the 800x600 size the first test checks.
        m_Screen.CreateTargets();
        // A nonzero count means loading reported an error, which the first test prints. The draw
        // and shader records are cleared so every test starts from none.
        m_Boxes = headless::MessageBoxes().size();
        headless::ClearDrawCalls();
        headless::ClearShaderDraws();
    }

    void TearDown() override {
        Rotation() = m_SavedRotation;
        cScreenGeometry::GetInstance() = m_SavedGeometry;
        DeleteHandle(m_Screen.gameScreen);
        SetScreenMode(m_SavedConfig.width, m_SavedConfig.height, m_SavedConfig.colorBits,
                      m_SavedConfig.refreshRate);
        headless::Reset();
        headless::ClearShaderDraws();
    }

    // Returns a reference into the configuration values, so tests set the rotation in place and
    // SetUp/TearDown can save and restore it.
    static int& Rotation() { return cSystemConf::GetInstance().values[kSettingScreenRotation]; }

    // The ops Present recorded, in order.
    static std::vector<std::string> Ops() {
        std::vector<std::string> ops;
        // Only the op names are kept, so a whole frame's sequence compares as one vector of
        // strings.
        for (const kit::DrawRecord& r : headless::DrawCalls()) ops.push_back(r.op);
        return ops;
    }

    // Returns the first record with that op, or null if the frame has none; later records of the
    // same op are never reached.
    static const kit::DrawRecord* Find(const char* op) {
        for (const kit::DrawRecord& r : headless::DrawCalls())
            if (std::string(r.op) == op) return &r;
        return nullptr;
    }

    // One presented frame's records (the earlier ones are dropped).
    void PresentFrame() {
        // Clearing first leaves exactly one Present's records, which Ops and the indexed accesses
        // in the tests rely on.
        headless::ClearDrawCalls();
        m_Screen.Present();
    }

    kit::KitConfig m_SavedConfig;
    cScreenGeometry m_SavedGeometry;
    int m_SavedRotation = 0;
    size_t m_Boxes = 0;
    cScreenSystem m_Screen;
};

TEST_F(ScreenSystemTest, LoadsTheDataSetsTableShadersAndTargets) {
    // gtest evaluates the streamed message only on failure, that is when at least one box exists,
    // so front() is valid there.
    EXPECT_EQ(m_Boxes, 0u) << headless::MessageBoxes().front().text;
    EXPECT_EQ(m_Screen.GetEntryCount(), 13u);
    for (const char* key : {"Blend_White", "Blend_Black", "Blend_00", "Blend_05", "Blend_10"})
        EXPECT_EQ(m_Screen.GetImgData(key)->handles.size(), 1u) << key;
    for (ShaderHandle shader :
         {g_ShaderRaster, g_ShaderPsyBack, g_ShaderRadialBlur, g_ShaderMosaic, g_ShaderWaver})
        EXPECT_GT(shader, 0);
    // The game screen and the quad's target are both expected at the full screen-mode size.
    for (ImageHandle target : {m_Screen.gameScreen, m_Screen.quad.target}) {
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(target, &w, &h), 0);
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 600);
    }
    EXPECT_EQ(m_Screen.quad.width, 800.0f);
    EXPECT_EQ(m_Screen.quad.height, 600.0f);
    // Two triangles, 0-1-2 and 1-2-3, share the diagonal vertices 1 and 2. The UVs put the
    // vertices at top-left, top-right, bottom-left and bottom-right in that order.
    const uint16_t indices[6] = {0, 1, 2, 1, 2, 3};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_Screen.quad.vertices[i].u, us[i]);
        EXPECT_EQ(m_Screen.quad.vertices[i].v, vs[i]);
        EXPECT_EQ(m_Screen.quad.vertices[i].rhw, 1.0f);
        EXPECT_EQ(m_Screen.quad.vertices[i].diffuse, 0xFFFFFFFFu);
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m_Screen.quad.indices[i], indices[i]);
}

TEST_F(ScreenSystemTest, ReloadingTargetsAndShadersFreesTheOldOnes) {
    // An unchanged live-texture count after recreating both targets shows the old textures were
    // released rather than added to.
    const int textures = headless::LiveTextureCount();
    const ImageHandle oldScreen = m_Screen.gameScreen;
    const ImageHandle oldQuad = m_Screen.quad.target;
    const ShaderHandle oldMosaic = g_ShaderMosaic;
    m_Screen.CreateTargets();
    {
        testsupport::cScopedCurrentFolder runDir(TOVRA_DATA_DIR);
        LoadShaders();
    }
    EXPECT_EQ(headless::LiveTextureCount(), textures);
    EXPECT_EQ(GetImageSize(oldScreen, nullptr, nullptr), -1);
    EXPECT_EQ(GetImageSize(oldQuad, nullptr, nullptr), -1);
    // The old mosaic handle no longer resolves constants (-1), while the reloaded one finds mosLv
    // at index 1.
    EXPECT_EQ(GetShaderConstantIndex("mosLv", oldMosaic), -1);
    EXPECT_EQ(GetShaderConstantIndex("mosLv", g_ShaderMosaic), 1);
}

TEST_F(ScreenSystemTest, PlainFrameIsTheGameScreenOnAClearedBackBuffer) {
    PresentFrame();
    // Without effect or transition, a frame is the back buffer cleared, then one rotated draw of
    // the game screen centred at (400, 300), half of 800x600.
    ASSERT_EQ(Ops(), (std::vector<std::string>{"ClearDrawTarget", "DrawImageRotated"}));
    const kit::DrawRecord& clear = headless::DrawCalls()[0];
    EXPECT_EQ(clear.target, kBackBuffer);
    const kit::DrawRecord& draw = headless::DrawCalls()[1];
    EXPECT_EQ(draw.handle, m_Screen.gameScreen);
    EXPECT_EQ(draw.target, kBackBuffer);
    EXPECT_DOUBLE_EQ(draw.x, 400);
    EXPECT_DOUBLE_EQ(draw.y, 300);
    EXPECT_DOUBLE_EQ(draw.scale, 1.0);
    EXPECT_DOUBLE_EQ(draw.angle, 0.0);
    EXPECT_EQ(draw.transparent, 0);
    EXPECT_EQ(draw.mirror, 0);
    EXPECT_EQ(draw.blendMode, BlendAlpha);
    EXPECT_EQ(draw.blendParam, 255);
    EXPECT_EQ(draw.colorG, 255);
    EXPECT_TRUE(headless::ShaderDraws().empty());
    // Present leaves the back buffer as the draw target.
    EXPECT_EQ(GetDrawTarget(), kBackBuffer);
}

TEST_F(ScreenSystemTest, ScreenAlphaFadesTheFrameAndZeroDrawsNothing) {
    m_Screen.screenAlpha = 128;
    PresentFrame();
    ASSERT_NE(Find("DrawImageRotated"), nullptr);
    // screenAlpha is passed straight through as the draw's blend parameter.
    EXPECT_EQ(Find("DrawImageRotated")->blendParam, 128);

    // Zero skips everything, the transition's step included.
    m_Screen.screenAlpha = 0;
    m_Screen.effect = cScreenSystem::kEffectMosaic;
    m_Screen.SetTransitionImages(true, 0);
    m_Screen.border = 100;
    m_Screen.borderTarget = 255;
    PresentFrame();
    EXPECT_TRUE(headless::DrawCalls().empty());
    EXPECT_TRUE(headless::ShaderDraws().empty());
    // Border still at 100 (not stepped toward 255) shows the transition's per-frame step was
    // skipped too.
    EXPECT_EQ(m_Screen.border, 100);
}

TEST_F(ScreenSystemTest, EachEffectCarriesTheQuadIntoTheGameScreenWithItsConstants) {
    // Each case gives the shader expected for an effect index and the constants expected in order.
    // effectParams feeds them by position, and slots past a case's count hold 99, which must not
    // appear. For example, Raster sends alpha 1, timer 2.5, freq 0.05 and amp 12, and slots 4 and
    // 5 stay out.
    const struct {
        int effect;
        const char* shader;
        std::vector<std::pair<std::string, float>> constants;
    } cases[] = {
        {0, "PS_Raster", {{"alpha", 1.0f}, {"timer", 2.5f}, {"freq", 0.05f}, {"amp", 12.0f}}},
        {1, "PS_PsyBack", {{"alpha", 1.0f}, {"Scroll", 0.25f}}},
        {2,
         "PS_RadialBlur",
         {{"alpha", 0.5f}, {"level", 100.0f}, {"CenterX", 0.5f}, {"CenterY", 0.66f}}},
        {3, "PS_Mosaic", {{"alpha", 1.0f}, {"mosLv", 5.75f}}},
        {4,
         "PS_Waver",
         {{"alpha", 255.0f},
          {"CenterX", 0.5f},
          {"CenterY", 0.6667f},
          {"waveSpan", 50.0f},
          {"waveFrame", 0.3f},
          {"waveScale", 0.05f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shader);
        headless::ClearShaderDraws();
        m_Screen.effect = c.effect;
        for (size_t i = 0; i < 6; ++i)
            m_Screen.effectParams[i] = i < c.constants.size() ? c.constants[i].second : 99.0f;

        // The frame is drawn into the quad's target while an effect is set.
        m_Screen.SetGameTarget();
        EXPECT_EQ(GetDrawTarget(), m_Screen.quad.target);

        PresentFrame();
        // Expected order: the shader pass from the quad target into the game screen, then the
        // back-buffer clear, then the rotated draw of the game screen.
        ASSERT_EQ(Ops(), (std::vector<std::string>{"DrawShaderPrimitiveIndexed", "ClearDrawTarget",
                                                   "DrawImageRotated"}));
        const kit::DrawRecord& pass = headless::DrawCalls()[0];
        EXPECT_EQ(pass.text, c.shader);
        EXPECT_EQ(pass.handle, m_Screen.quad.target);
        EXPECT_EQ(pass.target, m_Screen.gameScreen);
        EXPECT_DOUBLE_EQ(pass.x, 0);
        EXPECT_DOUBLE_EQ(pass.y, 0);
        // The pass covers the full screen rectangle, (0, 0) to (800, 600).
        EXPECT_DOUBLE_EQ(pass.x2, 800);
        EXPECT_DOUBLE_EQ(pass.y2, 600);
        EXPECT_EQ(pass.blendMode, BlendAlpha);
        EXPECT_EQ(pass.blendParam, 255);
        EXPECT_EQ(headless::DrawCalls()[2].handle, m_Screen.gameScreen);

        ASSERT_EQ(headless::ShaderDraws().size(), 1u);
        const headless::ShaderDrawCall& call = headless::ShaderDraws()[0];
        EXPECT_EQ(call.constants, c.constants);
        EXPECT_TRUE(call.state.wrap);  // wrapped for the pass, clamped again after it
        EXPECT_FALSE(kit::DrawStateNow().wrap);
    }
    // Without an effect the frame goes straight into the game screen.
    m_Screen.effect = cScreenSystem::kEffectNone;
    m_Screen.SetGameTarget();
    EXPECT_EQ(GetDrawTarget(), m_Screen.gameScreen);
}

TEST_F(ScreenSystemTest, AnUnknownEffectDrawsTheQuadWithWhateverIsBound) {
    m_Screen.effect = cScreenSystem::kEffectMosaic;
    m_Screen.effectParams[0] = 1.0f;
    m_Screen.effectParams[1] = 4.0f;
    // The mosaic frame is presented first, so its shader is what remains bound when effect 5 is
    // drawn.
    PresentFrame();
    headless::ClearShaderDraws();

    m_Screen.effect = 5;
    // Setting mosLv's slot to 8 has no visible effect below: effect 5 sends no constants, so the
    // call reads 0.
    m_Screen.effectParams[1] = 8.0f;
    PresentFrame();
    ASSERT_EQ(Ops().front(), "DrawShaderPrimitiveIndexed");
    ASSERT_EQ(headless::ShaderDraws().size(), 1u);
    // The mosaic of the frame before, with the constants reset after it: no set-up of its own.
    const headless::ShaderDrawCall& call = headless::ShaderDraws()[0];
    EXPECT_EQ(call.shader, "PS_Mosaic");
    EXPECT_EQ(call.Constant("alpha"), 0.0f);
    EXPECT_EQ(call.Constant("mosLv"), 0.0f);
    EXPECT_EQ(call.texture, m_Screen.quad.target);
}

TEST_F(ScreenSystemTest, ShakeDrawsOffsetsFromTheGeneratorUnlessFrozen) {
    m_Screen.shakeAmpX = 3;
    m_Screen.shakeAmpY = 5;
    m_Screen.shakeX = 7;
    m_Screen.shakeY = -7;

    // Off: the offsets stay as they are and no number is drawn.
    SeedRandom(99);
    const int first = GetRandomInt(1000);
    SeedRandom(99);
    m_Screen.UpdateShake();
    EXPECT_EQ(m_Screen.shakeX, 7);
    EXPECT_EQ(m_Screen.shakeY, -7);
    EXPECT_EQ(GetRandomInt(1000), first);

    m_Screen.shakeOn = 1;
    for (int seed : {1, 2, 3, 4, 5}) {
        SeedRandom(seed);
        // X is drawn first with 2*shakeAmpX and shifted by -shakeAmpX, then Y with 2*shakeAmpY and
        // -shakeAmpY. The order of the two draws matters. For example, a first draw of 4 gives
        // shakeX 1 and a draw at x 401.
        const int x = GetRandomInt(6) - 3;
        const int y = GetRandomInt(10) - 5;
        SeedRandom(seed);
        m_Screen.UpdateShake();
        EXPECT_EQ(m_Screen.shakeX, x);
        EXPECT_EQ(m_Screen.shakeY, y);
        PresentFrame();
        EXPECT_DOUBLE_EQ(Find("DrawImageRotated")->x, 400 + x);
        EXPECT_DOUBLE_EQ(Find("DrawImageRotated")->y, 300 + y);
    }

    m_Screen.shakeFrozen = 1;
    SeedRandom(99);
    m_Screen.UpdateShake();
    // Frozen shaking sets both offsets to 0 instead of leaving the old ones, and draws no number.
    EXPECT_EQ(m_Screen.shakeX, 0);
    EXPECT_EQ(m_Screen.shakeY, 0);
    EXPECT_EQ(GetRandomInt(1000), first);
}

TEST_F(ScreenSystemTest, RotationTurnsAndScalesAboutTheScreenCentre) {
    const struct {
        int rotation;
        double scale;
    } cases[] = {{0, 1.0}, {90, 1.334}, {180, 1.0}, {270, 1.334}};
    for (const auto& c : cases) {
        Rotation() = c.rotation;
        PresentFrame();
        const kit::DrawRecord* draw = Find("DrawImageRotated");
        ASSERT_NE(draw, nullptr);
        EXPECT_DOUBLE_EQ(draw->scale, c.scale) << c.rotation;
        EXPECT_DOUBLE_EQ(draw->angle, c.rotation * kDegree) << c.rotation;
        EXPECT_DOUBLE_EQ(draw->x, 400);
        EXPECT_DOUBLE_EQ(draw->y, 300);
    }
}

// An up transition from 0 to 255 climbs 5 per frame. Frames 0 to 51 draw borders 0, 5, ... 255
// (51*5 = 255), and IsTransitionDone is true only on the frame that draws 255. Without hold, the
// next frame drops the pattern and draws no mask, so 52 of the 60 frames have one.
TEST_F(ScreenSystemTest, UpTransitionIsDrawnForFiftyTwoFramesThenEnds) {
    m_Screen.SetTransitionImages(true, 3);
    m_Screen.border = 0;
    m_Screen.borderTarget = 255;
    m_Screen.transitionHold = 0;
    const ImageHandle fill = m_Screen.GetHandle("Blend_White");
    const ImageHandle mask = m_Screen.GetHandle("Blend_03");

    std::vector<int> borders;
    for (int frame = 0; frame < 60; ++frame) {
        PresentFrame();
        const kit::DrawRecord* masked = Find("DrawImageBlendMasked");
        if (!masked) continue;
        // Over the rotated game screen, unrotated, on the back buffer.
        EXPECT_EQ(Ops().back(), "DrawImageBlendMasked");
        EXPECT_EQ(masked->handle, fill);
        // For this op the record's pivotX and pivotY carry the mask handle and 255, and param
        // carries the border.
        EXPECT_EQ(masked->pivotX, mask);
        EXPECT_EQ(masked->pivotY, 255);
        EXPECT_EQ(masked->transparent, 0);
        EXPECT_DOUBLE_EQ(masked->x, 0);
        EXPECT_DOUBLE_EQ(masked->y, 0);
        EXPECT_EQ(masked->target, kBackBuffer);
        borders.push_back(static_cast<int>(masked->param));
        EXPECT_EQ(m_Screen.IsTransitionDone(), frame == 51) << frame;
    }
    ASSERT_EQ(borders.size(), 52u);
    for (int i = 0; i < 52; ++i) EXPECT_EQ(borders[static_cast<size_t>(i)], 5 * i);
    EXPECT_EQ(m_Screen.patternImage, nullptr);
    EXPECT_EQ(m_Screen.transitionHold, 0);
}

TEST_F(ScreenSystemTest, HeldTransitionStaysAtItsEndAndReadsTwoFromTheArrivalFrame) {
    // A down transition starts at 255. With hold 1, frame f draws 255-5(f-1), reaching 0 on frame
    // 52. It keeps drawing at 0 afterwards, with hold raised to 2 and the pattern kept.
    m_Screen.StartTransitionDown(false);
    m_Screen.transitionHold = 1;
    for (int frame = 1; frame <= 60; ++frame) {
        PresentFrame();
        const kit::DrawRecord* masked = Find("DrawImageBlendMasked");
        ASSERT_NE(masked, nullptr) << frame;
        // std::max pins the expectation at 0 for frames past the arrival.
        EXPECT_EQ(masked->param, std::max(255 - 5 * (frame - 1), 0)) << frame;
        // The 52nd frame draws the border at 0: the arrival.
        EXPECT_EQ(m_Screen.transitionHold, frame >= 52 ? 2 : 1) << frame;
        EXPECT_EQ(m_Screen.IsTransitionDone(), frame >= 52) << frame;
    }
    EXPECT_NE(m_Screen.patternImage, nullptr);
}

TEST_F(ScreenSystemTest, TransitionStartsPickTheirMaskWithTheGenerator) {
    for (int seed : {7, 8, 9}) {
        SeedRandom(seed);
        // The mask index is the generator's draw with 10, formatted with two digits; for example,
        // 3 names Blend_03. Reseeding before each start makes the start draw the same value.
        const int pattern = GetRandomInt(10);
        char key[16];
        std::snprintf(key, sizeof key, "Blend_%02d", pattern);

        SeedRandom(seed);
        m_Screen.StartTransitionUp(true);
        EXPECT_EQ(m_Screen.fillImage, m_Screen.GetImgData("Blend_White"));
        EXPECT_EQ(m_Screen.patternImage, m_Screen.GetImgData(key));
        EXPECT_EQ(m_Screen.border, 0);
        EXPECT_EQ(m_Screen.borderTarget, 255);
        EXPECT_EQ(m_Screen.transitionHold, 0);

        // Hold set to 2 shows that starting a transition resets a held state to 0.
        m_Screen.transitionHold = 2;
        SeedRandom(seed);
        m_Screen.StartTransitionDown(false);
        EXPECT_EQ(m_Screen.fillImage, m_Screen.GetImgData("Blend_Black"));
        EXPECT_EQ(m_Screen.patternImage, m_Screen.GetImgData(key));
        EXPECT_EQ(m_Screen.border, 255);
        EXPECT_EQ(m_Screen.borderTarget, 0);
        EXPECT_EQ(m_Screen.transitionHold, 0);
        EXPECT_FALSE(m_Screen.IsTransitionDone());
    }
    // A pattern index of 11 has no entry and makes SetTransitionImages throw std::out_of_range.
    EXPECT_THROW(m_Screen.SetTransitionImages(true, 11), std::out_of_range);
}

TEST_F(ScreenSystemTest, BorderOffTheFiveStepGridStillArrives) {
    m_Screen.SetTransitionImages(true, 0);
    // Border 3 is off the multiples of 5. One step toward 0 lands on 0, not below it, and the next
    // frame finishes the transition and drops the pattern.
    m_Screen.border = 3;
    m_Screen.borderTarget = 0;
    PresentFrame();
    EXPECT_EQ(m_Screen.border, 0);
    PresentFrame();
    EXPECT_EQ(m_Screen.patternImage, nullptr);
}

}  // namespace

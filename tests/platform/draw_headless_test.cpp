/*
 * Checks the headless backend, which turns every draw call into a record of the call and the draw
 * state of that moment and, when triangle capture is on, keeps the triangles and backend state
 * each draw hands over. The fixture loads coordinate pictures from a temporary folder, a 64 x 32
 * sheet cut into eight 16 x 16 cells and a 100 x 50 render target. It then resets the backend so
 * each test counts only its own records, and it restores the saved screen mode and clear colour
 * afterwards. The tests work out positions, texture coordinates and covered areas from the
 * captured vertices. Further tests cover the state setters, scripted message boxes, the virtual
 * clock and the window loop.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/common/draw_internal.h"
#include "platform/common/draw_state.h"
#include "platform/common/images.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/test_support.h"

namespace {

// Used for quarter turns in radians and for the areas of circles and rings.
constexpr double kPi = 3.141592653589793;

class DrawHeadlessTest : public ::testing::Test {
protected:
    // The config is saved before the screen mode changes so TearDown can put back whatever the run
    // had before this test.
    void SetUp() override {
        m_Saved = kit::Config();
        SetScreenMode(800, 600, 32, 60);
        SetClearColor(0, 0, 0);
        headless::Reset();
        m_Picture = Load("picture.png", 40, 20);
        m_Square = Load("square.png", 64, 64);
        const std::string sheet = m_Folder.File("sheet.png");
        ASSERT_TRUE(
            testsupport::WritePngFile(sheet, 64, 32, testsupport::MakeCoordinatePicture(64, 32)));
        // Eight cells, four across and two down, each 16 x 16, so cell n lies at (16 * (n % 4), 16
        // * (n / 4)); cell 5 is at (16, 16).
        ASSERT_EQ(LoadImageDivided(sheet.c_str(), 8, 4, 2, 16, 16, m_Cells, 0), 0);
        // The last argument gives the target an alpha channel; tests that need a target without
        // one create it with 0.
        m_Target = CreateRenderTargetImage(100, 50, 1);
        ASSERT_NE(m_Target, -1);
        // A second reset drops whatever loading and creating the target recorded, leaving the draw
        // and triangle logs empty.
        headless::Reset();
    }

    void TearDown() override {
        DeleteHandle(m_Picture);
        DeleteHandle(m_Square);
        // The cells are released as one group through the first handle.
        DeleteImageGroup(m_Cells[0]);
        DeleteHandle(m_Target);
        SetScreenMode(m_Saved.width, m_Saved.height, m_Saved.colorBits, m_Saved.refreshRate);
        SetClearColor(m_Saved.clearR, m_Saved.clearG, m_Saved.clearB);
        headless::Reset();
    }

    // Writes a coordinate picture of the size as a PNG and loads it; EXPECT rather than ASSERT
    // because the helper returns a value, so a failure shows as -1 in the later checks.
    ImageHandle Load(const std::string& name, int width, int height) {
        const std::string path = m_Folder.File(name);
        EXPECT_TRUE(testsupport::WritePngFile(path, width, height,
                                              testsupport::MakeCoordinatePicture(width, height)));
        const ImageHandle handle = LoadImageFile(path.c_str(), 0);
        EXPECT_NE(handle, -1);
        return handle;
    }

    // Every triangle drawn while capture was on.
    static std::vector<kit::backend::Vertex> Captured() {
        std::vector<kit::backend::Vertex> all;
        for (const headless::TriangleBatch& batch : headless::CapturedTriangles())
            all.insert(all.end(), batch.vertices.begin(), batch.vertices.end());
        return all;
    }

    // Adds up the triangles' areas, half the absolute cross product of two edges each, taking
    // vertices three at a time. For (0,0), (4,0), (0,3): |4*3 - 0*0| / 2 = 6. Leftover vertices
    // are ignored, and overlapping triangles would count twice, so the shape tests expect no
    // overlap.
    static double Area(const std::vector<kit::backend::Vertex>& v) {
        double area = 0;
        for (size_t i = 0; i + 2 < v.size(); i += 3)
            area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                              (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
                    2;
        return area;
    }

    kit::KitConfig m_Saved;
    testsupport::cTempFolder m_Folder;
    ImageHandle m_Picture = -1;
    ImageHandle m_Square = -1;
    // One handle per cell of the sheet, filled by LoadImageDivided.
    ImageHandle m_Cells[8] = {};
    ImageHandle m_Target = -1;
};

// The target, blend, colour scale and clip are set once before the cases, and every record must
// carry all of them whatever the call.
TEST_F(DrawHeadlessTest, RecordsCarryTheCallAndTheState) {
    ASSERT_EQ(SetDrawTarget(m_Target), 0);
    SetClipArea(10, 5, 90, 45);
    SetBlendMode(BlendAdd, 77);
    SetDrawColorScale(1, 2, 3);
    struct Case {
        const char* op;
        std::function<int()> draw;
        std::function<void(const kit::DrawRecord&)> check;
    };
    const ImageHandle picture = m_Picture;
    // Each case checks how its call's own arguments land in the record's shared fields. The region
    // goes into x2, y2, pivotX and pivotY, a quad's eight numbers also go into its text, and the
    // masked draw's mask handle goes into pivotX.
    const Case cases[] = {
        {"DrawImage", [&] { return DrawImage(3, 4, picture, 1); },
         [&](const kit::DrawRecord& r) {
             EXPECT_EQ(r.handle, picture);
             EXPECT_EQ(r.x, 3);
             EXPECT_EQ(r.y, 4);
             EXPECT_EQ(r.transparent, 1);
         }},
        {"DrawImageRotated", [&] { return DrawImageRotated(5, 6, 1.5, 0.25, picture, 0, 1); },
         [&](const kit::DrawRecord& r) {
             EXPECT_EQ(r.scale, 1.5);
             EXPECT_EQ(r.angle, 0.25);
             EXPECT_EQ(r.mirror, 1);
             EXPECT_EQ(r.transparent, 0);
         }},
        {"DrawImageRotatedPivot",
         [&] { return DrawImageRotatedPivot(5, 6, 7, 8, 2.0, 0.5, picture, 1, 0); },
         [&](const kit::DrawRecord& r) {
             EXPECT_EQ(r.pivotX, 7);
             EXPECT_EQ(r.pivotY, 8);
             EXPECT_EQ(r.scale, 2.0);
         }},
        {"DrawImageRotatedPivotXY",
         [&] { return DrawImageRotatedPivotXY(5, 6, 32, 16, 1.5, -1.0, 0.75, picture, 1, 0); },
         [&](const kit::DrawRecord& r) {
             EXPECT_EQ(r.pivotX, 32);
             EXPECT_EQ(r.scale, 1.5);
             EXPECT_EQ(r.scaleY, -1.0);
             EXPECT_EQ(r.angle, 0.75);
         }},
        {"DrawImageRegion", [&] { return DrawImageRegion(1, 2, 3, 4, 5, 6, picture, 1); },
         [&](const kit::DrawRecord& r) {
             EXPECT_EQ(r.x2, 3);
             EXPECT_EQ(r.y2, 4);
             EXPECT_EQ(r.pivotX, 5);
             EXPECT_EQ(r.pivotY, 6);
         }},
        {"DrawImageQuad", [&] { return DrawImageQuad(1, 2, 3, 4, 5, 6, 7, 8, picture, 0); },
         [&](const kit::DrawRecord& r) {
             EXPECT_EQ(r.x2, 5);
             EXPECT_EQ(r.y2, 6);
             EXPECT_EQ(r.text, "1 2 3 4 5 6 7 8");
         }},
        {"DrawImageSector", [&] { return DrawImageSector(9, 8, 37.5, picture, 12.5); },
         [&](const kit::DrawRecord& r) {
             EXPECT_EQ(r.param, 37.5);
             EXPECT_EQ(r.angle, 12.5);
         }},
        {"DrawImageBlendMasked",
         [&] { return DrawImageBlendMasked(0, 0, picture, 0, m_Square, 300, 40); },
         [&](const kit::DrawRecord& r) {
             EXPECT_EQ(r.param, 255);  // clamped
             EXPECT_EQ(r.pivotX, m_Square);
             EXPECT_EQ(r.pivotY, 40);
         }},
        {"DrawRect", [] { return DrawRect(1, 2, 30, 40, 0x123456, 1); },
         [](const kit::DrawRecord& r) {
             EXPECT_EQ(r.handle, 0);
             EXPECT_EQ(r.x2, 30);
             EXPECT_EQ(r.y2, 40);
             EXPECT_EQ(r.color, 0x123456u);
             EXPECT_EQ(r.transparent, 1);
         }},
        {"DrawCircleShape", [] { return DrawCircleShape(50, 25, 10, 0xFF0000, 0, 3); },
         [](const kit::DrawRecord& r) {
             EXPECT_EQ(r.x2, 10);
             EXPECT_EQ(r.param, 3);
             EXPECT_EQ(r.transparent, 0);
         }},
        {"DrawLineThick", [] { return DrawLineThick(0, 10, 100, 10, 0xFFFFFF, 2); },
         [](const kit::DrawRecord& r) {
             EXPECT_EQ(r.x2, 100);
             EXPECT_EQ(r.param, 2);
         }},
        {"DrawLineSmooth", [] { return DrawLineSmooth(0.5f, 1.25f, 80.0f, 3.0f, 0xFFFFFF, 1.5f); },
         [](const kit::DrawRecord& r) {
             EXPECT_EQ(r.y, 1.25);
             EXPECT_EQ(r.x2, 80.0);
             EXPECT_EQ(r.param, 1.5);
         }},
    };
    for (const Case& c : cases) {
        // Cleared before each call, so the single record read back belongs to it.
        headless::ClearDrawCalls();
        EXPECT_EQ(c.draw(), 0) << c.op;
        ASSERT_EQ(headless::DrawCalls().size(), 1u) << c.op;
        const kit::DrawRecord& r = headless::DrawCalls()[0];
        EXPECT_STREQ(r.op, c.op);
        EXPECT_EQ(r.target, m_Target) << c.op;
        EXPECT_EQ(r.blendMode, BlendAdd) << c.op;
        EXPECT_EQ(r.blendParam, 77) << c.op;
        EXPECT_EQ(r.colorR, 1) << c.op;
        EXPECT_EQ(r.colorG, 2) << c.op;
        EXPECT_EQ(r.colorB, 3) << c.op;
        EXPECT_EQ(r.clipX1, 10) << c.op;
        EXPECT_EQ(r.clipY1, 5) << c.op;
        EXPECT_EQ(r.clipX2, 90) << c.op;
        EXPECT_EQ(r.clipY2, 45) << c.op;
        c.check(r);
    }
    // The backend gets the same target and clip.
    headless::SetTriangleCapture(true);
    // Capture shows the backend state: it names textures rather than handles, so the target is the
    // render target's texture.
    DrawImage(0, 0, picture, 1);
    ASSERT_EQ(headless::CapturedTriangles().size(), 1u);
    const kit::backend::DrawState& state = headless::CapturedTriangles()[0].state;
    EXPECT_EQ(state.target, kit::FindImage(m_Target)->texture);
    EXPECT_EQ(state.texture, kit::FindImage(picture)->texture);
    EXPECT_EQ(state.blendMode, BlendAdd);
    EXPECT_EQ(state.clipX1, 10);
    EXPECT_EQ(state.clipY2, 45);
}

TEST_F(DrawHeadlessTest, InvalidHandlesDrawNothing) {
    // A handle that was valid once and has since been deleted.
    const ImageHandle stale = LoadImageFile(m_Folder.File("picture.png").c_str(), 0);
    DeleteHandle(stale);
    // Each handle is refused by every drawing call below with -1.
    const ImageHandle bad[] = {0, -1, kBackBuffer, stale, (2 << 24) | 1, 123};
    const std::function<int(ImageHandle)> draws[] = {
        [](ImageHandle h) { return DrawImage(0, 0, h, 1); },
        [](ImageHandle h) { return DrawImageRotated(0, 0, 1, 0, h, 1, 0); },
        [](ImageHandle h) { return DrawImageRotatedPivot(0, 0, 1, 1, 1, 0, h, 1, 0); },
        [](ImageHandle h) { return DrawImageRotatedPivotXY(0, 0, 1, 1, 1, 1, 0, h, 1, 0); },
        [](ImageHandle h) { return DrawImageRegion(0, 0, 0, 0, 4, 4, h, 1); },
        [](ImageHandle h) { return DrawImageQuad(0, 0, 1, 0, 1, 1, 0, 1, h, 1); },
        [](ImageHandle h) { return DrawImageSector(0, 0, 50, h, 0); },
        [](ImageHandle h) { return DrawImageBlendMasked(0, 0, h, 0, h, 0, 0); },
    };
    for (ImageHandle h : bad)
        for (const auto& draw : draws) EXPECT_EQ(draw(h), -1) << h;
    // A good picture with a bad mask.
    EXPECT_EQ(DrawImageBlendMasked(0, 0, m_Picture, 0, stale, 0, 0), -1);
    // No refused call leaves a record or reaches the backend.
    EXPECT_TRUE(headless::DrawCalls().empty());
    EXPECT_EQ(headless::TriangleBatchesDrawn(), 0);
}

TEST_F(DrawHeadlessTest, BlendModeClampsItsParameterAndRefusesUnknownModes) {
    struct Case {
        int mode, param;
        int result, expectMode, expectParam;
    };
    // Parameters are clamped to 0..255. Mode 7 is refused with -1, and the state then reads
    // BlendNone, 0, which is also what the case before it left.
    const Case cases[] = {
        {BlendAlpha, 128, 0, BlendAlpha, 128}, {BlendAdd, 300, 0, BlendAdd, 255},
        {BlendAlpha, -20, 0, BlendAlpha, 0},   {BlendInvertAlpha, 120, 0, BlendInvertAlpha, 120},
        {BlendNone, 0, 0, BlendNone, 0},       {7, 50, -1, BlendNone, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetBlendMode(c.mode, c.param), c.result) << c.mode << "," << c.param;
        EXPECT_EQ(kit::DrawStateNow().blendMode, c.expectMode);
        EXPECT_EQ(kit::DrawStateNow().blendParam, c.expectParam);
    }
    // Each channel of the colour scale is clamped to 0..255 on its own.
    SetDrawColorScale(-5, 300, 128);
    EXPECT_EQ(kit::DrawStateNow().colorR, 0);
    EXPECT_EQ(kit::DrawStateNow().colorG, 255);
    EXPECT_EQ(kit::DrawStateNow().colorB, 128);
}

// Vertex colour is the colour scale / 255 and, while blending, alpha is the blend parameter / 255:
// 255, 51 and 102 give 1.0, 0.2 and 0.4.
TEST_F(DrawHeadlessTest, VertexColourIsScaleAndBlendParameter) {
    headless::SetTriangleCapture(true);
    SetDrawColorScale(255, 51, 0);
    SetBlendMode(BlendAlpha, 102);
    DrawImage(0, 0, m_Picture, 1);
    SetBlendMode(BlendNone, 102);  // no blend: drawn opaque
    DrawImage(0, 0, m_Picture, 1);
    SetBlendMode(BlendAdd, 255);
    SetDrawColorScale(255, 255, 51);
    // A shape's colour is multiplied by the scale: green 102 * 255 / 255 gives 0.4 and blue 255 *
    // 51 / 255 gives 0.2, and its state has no texture.
    DrawRect(0, 0, 4, 4, MakeColor(255, 102, 255), 1);  // shape colour under the scale
    const auto& batches = headless::CapturedTriangles();
    ASSERT_EQ(batches.size(), 3u);
    const kit::backend::Vertex& a = batches[0].vertices[0];
    EXPECT_FLOAT_EQ(a.r, 1.0f);
    EXPECT_FLOAT_EQ(a.g, 0.2f);
    EXPECT_FLOAT_EQ(a.b, 0.0f);
    EXPECT_FLOAT_EQ(a.a, 0.4f);
    EXPECT_FLOAT_EQ(batches[1].vertices[0].a, 1.0f);
    const kit::backend::Vertex& s = batches[2].vertices[0];
    EXPECT_FLOAT_EQ(s.g, 0.4f);
    EXPECT_FLOAT_EQ(s.b, 0.2f);
    EXPECT_EQ(batches[2].state.texture, 0);
    // transparent 0 ignores the picture's alpha; a render target without alpha has none.
    DrawImage(0, 0, m_Picture, 0);
    const ImageHandle solid = CreateRenderTargetImage(8, 8, 0);
    DrawImage(0, 0, solid, 1);
    DeleteHandle(solid);
    EXPECT_TRUE(batches[0].state.textureAlpha);
    EXPECT_FALSE(batches[3].state.textureAlpha);
    EXPECT_FALSE(batches[4].state.textureAlpha);
}

// A sprite drawn after any change of the state or the picture carries the state and the place of
// that moment, though what was worked out for the sprite before it is kept while nothing changes:
// its state is the one made afresh, and its u, v those of a quad of the same picture.
TEST_F(DrawHeadlessTest, ASpriteAfterAChangeCarriesTheNewStateAndPlace) {
    // Each step changes one thing before the same rotated draw. The sprite's state must then equal
    // one built afresh, and its colour must match the current draw colour.
    headless::SetTriangleCapture(true);
    ImageHandle reloaded = -1;
    struct Step {
        const char* what;
        std::function<ImageHandle()> change;  // returns the picture to draw
        int transparent = 1;
    };
    // Each change is a comma expression: it calls the setter and then returns the picture to draw.
    const Step steps[] = {
        {"first", [&] { return m_Picture; }},
        {"blend mode", [&] { return SetBlendMode(BlendAdd, 200), m_Picture; }},
        {"blend parameter", [&] { return SetBlendMode(BlendAdd, 100), m_Picture; }},
        {"colour scale", [&] { return SetDrawColorScale(10, 20, 30), m_Picture; }},
        {"clip", [&] { return SetClipArea(5, 6, 70, 80), m_Picture; }},
        {"whole clip", [&] { return ResetClipArea(), m_Picture; }},
        {"filter", [&] { return SetTextureFilterMode(1), m_Picture; }},
        {"wrap", [&] { return SetTextureWrapMode(1, -1), m_Picture; }},
        {"target", [&] { return SetDrawTarget(m_Target), m_Picture; }},
        {"back buffer", [&] { return SetDrawTarget(kBackBuffer), m_Picture; }},
        {"screen mode", [&] { return SetScreenMode(1024, 768, 32, 60), m_Picture; }},
        {"picture's alpha left out", [&] { return m_Picture; }, 0},
        {"a cell", [&] { return m_Cells[5]; }},
        {"the next cell", [&] { return m_Cells[6]; }},
        {"the picture again after the cells", [&] { return m_Picture; }},
        {"a region before the whole",
         [&] { return DrawImageRegion(0, 0, 3, 2, 9, 7, m_Picture, 1), m_Picture; }},
        {"released and another loaded",
         [&] {
             DeleteHandle(m_Picture);
             m_Picture = Load("picture.png", 30, 30);
             reloaded = Load("another.png", 40, 20);
             return reloaded;
         }},
    };
    const auto& batches = headless::CapturedTriangles();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const ImageHandle picture = step.change();
        ASSERT_EQ(DrawImageRotated(50, 40, 1.5, 0.3, picture, step.transparent, 0), 0);
        // Copied, not referenced: the quad drawn below appends to the captured list, which could
        // move its elements.
        const headless::TriangleBatch drawn = batches.back();
        const kit::ImageInfo* info = kit::FindImage(picture);
        ASSERT_NE(info, nullptr);
        // The texture's alpha counts only when the call asks for transparency and the picture has
        // alpha.
        EXPECT_EQ(drawn.state,
                  kit::MakeBackendState(info->texture, step.transparent != 0 && info->hasAlpha));
        float r, g, b, a;
        kit::DrawColorNow(&r, &g, &b, &a);
        EXPECT_EQ(drawn.vertices[0].r, r);
        EXPECT_EQ(drawn.vertices[0].g, g);
        EXPECT_EQ(drawn.vertices[0].b, b);
        EXPECT_EQ(drawn.vertices[0].a, a);
        // A picture's quad works its place out each time.
        DrawImageQuad(0, 0, 9, 0, 9, 9, 0, 9, picture, step.transparent);
        const std::vector<kit::backend::Vertex>& quad = batches.back().vertices;
        ASSERT_EQ(drawn.vertices.size(), quad.size());
        for (size_t i = 0; i < quad.size(); ++i) {
            EXPECT_EQ(drawn.vertices[i].u, quad[i].u) << i;
            EXPECT_EQ(drawn.vertices[i].v, quad[i].v) << i;
        }
    }
    // Only the second picture is deleted here; the reloaded m_Picture is left for TearDown.
    DeleteHandle(reloaded);
}

TEST_F(DrawHeadlessTest, DrawTargetResetsTheClipAndRefusesWhatIsNoTarget) {
    ASSERT_EQ(SetDrawTarget(m_Target), 0);
    // A reference to the live state, so every read below sees the latest setter.
    const kit::CurrentDrawState& now = kit::DrawStateNow();
    EXPECT_EQ(now.clipX2, 100);
    EXPECT_EQ(now.clipY2, 50);
    // x1 of -10 becomes 0 and x2 of 5000 becomes the target's width of 100.
    SetClipArea(-10, 20, 5000, 30);  // clamped to the target
    EXPECT_EQ(now.clipX1, 0);
    EXPECT_EQ(now.clipY1, 20);
    EXPECT_EQ(now.clipX2, 100);
    EXPECT_EQ(now.clipY2, 30);

    const ImageHandle gone = CreateRenderTargetImage(10, 10, 1);
    DeleteHandle(gone);
    // A refused handle changes neither the target nor the clip; in particular the clip top of 20
    // is not reset to 0.
    for (ImageHandle refused : {ImageHandle(-1), ImageHandle(0), m_Picture, gone}) {
        EXPECT_EQ(SetDrawTarget(refused), -1) << refused;
        EXPECT_EQ(GetDrawTarget(), m_Target);
        EXPECT_EQ(now.clipY1, 20);  // unchanged, not reset
    }

    // Setting the target again resets the clip to the whole target.
    ASSERT_EQ(SetDrawTarget(m_Target), 0);
    EXPECT_EQ(now.clipY1, 0);
    EXPECT_EQ(now.clipY2, 50);
    // With corners reversed the clip ends up with zero width and height.
    SetClipArea(60, 40, 20, 10);  // reversed: nothing left
    EXPECT_EQ(now.clipX2 - now.clipX1, 0);
    EXPECT_EQ(now.clipY2 - now.clipY1, 0);
    ResetClipArea();
    EXPECT_EQ(now.clipX2, 100);

    ASSERT_EQ(SetDrawTarget(kBackBuffer), 0);
    EXPECT_EQ(GetDrawTarget(), kBackBuffer);
    EXPECT_EQ(now.clipX2, 800);
    EXPECT_EQ(now.clipY2, 600);
    // The back buffer follows a later screen mode.
    SetScreenMode(1024, 768, 32, 60);
    EXPECT_EQ(kit::DrawStateNow().clipX2, 1024);
    EXPECT_EQ(kit::DrawStateNow().clipY2, 768);
    SetScreenMode(800, 600, 32, 60);
}

// The back buffer and a target without alpha are cleared opaque in the clear colour. A target with
// alpha is cleared to transparent black.
TEST_F(DrawHeadlessTest, ClearDrawTargetUsesTransparencyOrTheClearColour) {
    SetClearColor(10, 20, 30);
    const ImageHandle solid = CreateRenderTargetImage(8, 8, 0);
    // Drops whatever creating the solid target recorded.
    headless::Reset();
    struct Case {
        ImageHandle target;
        ColorValue color;
        int alpha;
    };
    const Case cases[] = {{kBackBuffer, MakeColor(10, 20, 30), 255},
                          {m_Target, 0, 0},
                          {solid, MakeColor(10, 20, 30), 255}};
    for (const Case& c : cases) {
        headless::Reset();
        ASSERT_EQ(SetDrawTarget(c.target), 0);
        EXPECT_EQ(ClearDrawTarget(), 0);
        ASSERT_EQ(headless::DrawCalls().size(), 1u);
        const kit::DrawRecord& r = headless::DrawCalls()[0];
        EXPECT_STREQ(r.op, "ClearDrawTarget");
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.color, c.color) << c.target;
        EXPECT_EQ(r.param, c.alpha);
        ASSERT_EQ(headless::Clears().size(), 1u);
        const headless::ClearCall& clear = headless::Clears()[0];
        // The backend's clear names texture 0 for the back buffer and the image's texture
        // otherwise; blue is checked against the colour's low byte.
        EXPECT_EQ(clear.target, c.target == kBackBuffer ? 0 : kit::FindImage(c.target)->texture);
        EXPECT_FLOAT_EQ(clear.a, c.alpha / 255.0f);
        EXPECT_FLOAT_EQ(clear.b, ((c.color & 0xFF) / 255.0f));
    }
    DeleteHandle(solid);
}

TEST_F(DrawHeadlessTest, PicturesTurnClockwiseAboutTheirCentreAndMirror) {
    headless::SetTriangleCapture(true);
    // 40 x 20 at (100, 100), a quarter turn: its top-left corner goes to the upper right.
    DrawImageRotated(100, 100, 1.0, kPi / 2, m_Picture, 1, 0);
    // Scale 2 about the centre gives 80 x 40 spanning (60, 80) to (140, 120); mirroring swaps u.
    DrawImageRotated(100, 100, 2.0, 0, m_Picture, 1, 1);
    // With pivot (0, 0) the picture's top-left sits at (100, 100); x scale -1 puts its right edge
    // 40 to the left, at 60.
    DrawImageRotatedPivotXY(100, 100, 0, 0, -1.0, 1.0, 0, m_Picture, 1, 0);
    // DrawImage places the top-left corner: the 16-wide cell spans x 7 to 23, u runs 16/64 to
    // 32/64 and v runs 16/32 to 32/32.
    DrawImage(7, 9, m_Cells[5], 1);
    const auto& batches = headless::CapturedTriangles();
    ASSERT_EQ(batches.size(), 4u);

    const auto& turned = batches[0].vertices;  // corners TL, TR, BR of the first triangle
    EXPECT_NEAR(turned[0].x, 110, 1e-4);
    EXPECT_NEAR(turned[0].y, 80, 1e-4);
    EXPECT_NEAR(turned[1].x, 110, 1e-4);
    EXPECT_NEAR(turned[1].y, 120, 1e-4);
    EXPECT_NEAR(turned[2].x, 90, 1e-4);

    const auto& mirrored = batches[1].vertices;  // scaled about the centre, u swapped
    EXPECT_FLOAT_EQ(mirrored[0].x, 60);
    EXPECT_FLOAT_EQ(mirrored[0].y, 80);
    EXPECT_FLOAT_EQ(mirrored[2].x, 140);
    EXPECT_FLOAT_EQ(mirrored[0].u, 1.0f);
    EXPECT_FLOAT_EQ(mirrored[1].u, 0.0f);

    const auto& negative = batches[2].vertices;  // a negative x scale flips it left of the pivot
    EXPECT_FLOAT_EQ(negative[0].x, 100);
    EXPECT_FLOAT_EQ(negative[1].x, 60);
    EXPECT_FLOAT_EQ(negative[1].u, 1.0f);

    const auto& cell = batches[3].vertices;  // cell 5 of a 4 x 2 sheet of 16 x 16: (16, 16)
    EXPECT_FLOAT_EQ(cell[0].x, 7);
    EXPECT_FLOAT_EQ(cell[2].x, 23);
    EXPECT_FLOAT_EQ(cell[0].u, 0.25f);
    EXPECT_FLOAT_EQ(cell[2].u, 0.5f);
    EXPECT_FLOAT_EQ(cell[0].v, 0.5f);
    EXPECT_FLOAT_EQ(cell[2].v, 1.0f);
}

// Percent and start are shares of a full turn measured clockwise from twelve, and the picture is
// centred on (100, 200). The side and vertical fields name the half-planes that every vertex must
// keep to.
TEST_F(DrawHeadlessTest, SectorCoversItsShareClockwiseFromTwelve) {
    struct Case {
        ImageHandle* image;
        double percent, start;
        double area;   // of a 64 x 64 square or the 40 x 20 picture
        int side;      // 1 right of centre, -1 left, 0 both
        int vertical;  // 1 below centre, -1 above, 0 both
    };
    // 25 from 0 is the top-right quarter of the square, 1024. 50 from 50 is the left half, 2048.
    // 150 covers no more than the whole square. 25 from 75 on the 40 x 20 picture is its top-left
    // quarter, 200. Zero and negative shares cover nothing.
    Case cases[] = {
        {&m_Square, 25, 0, 1024, 1, -1},    {&m_Square, 12.5, 0, 512, 1, -1},
        {&m_Square, 25, 25, 1024, 1, 1},    {&m_Square, 50, 50, 2048, -1, 0},
        {&m_Square, 25, -25, 1024, -1, -1}, {&m_Square, 100, 37, 4096, 0, 0},
        {&m_Square, 150, 0, 4096, 0, 0},    {&m_Picture, 25, 75, 200, -1, -1},
        {&m_Picture, 100, 0, 800, 0, 0},    {&m_Square, 0, 0, 0, 0, 0},
        {&m_Square, -10, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        headless::Reset();
        headless::SetTriangleCapture(true);
        EXPECT_EQ(DrawImageSector(100, 200, c.percent, *c.image, c.start), 0);
        const auto v = Captured();
        EXPECT_NEAR(Area(v), c.area, 1e-2) << c.percent << " from " << c.start;
        int w = 0, h = 0;
        GetImageSize(*c.image, &w, &h);
        const kit::ImageInfo* info = kit::FindImage(*c.image);
        for (const kit::backend::Vertex& p : v) {
            // The sign of the half-plane turns both sides into one check, with a small tolerance
            // for vertices on the centre lines.
            if (c.side) EXPECT_GE((p.x - 100) * c.side, -1e-4);
            if (c.vertical) EXPECT_GE((p.y - 200) * c.vertical, -1e-4);
            // The picture is mapped unturned: texture follows position, from where the picture
            // lies on its texture.
            EXPECT_NEAR(p.u, (info->srcX + p.x - (100 - w / 2.0)) / info->textureWidth, 1e-5);
            EXPECT_NEAR(p.v, (info->srcY + p.y - (200 - h / 2.0)) / info->textureHeight, 1e-5);
        }
    }
}

// The region (16, 12) 32 x 32 keeps only the 24 x 8 lying on the 40 x 20 picture, so it is drawn
// from (10, 10) to (34, 18).
TEST_F(DrawHeadlessTest, RegionTakesOnlyWhatLiesOnThePicture) {
    headless::SetTriangleCapture(true);
    // 40 x 20 picture; the region (16, 12) 32 x 32 reaches past its right and bottom edges.
    EXPECT_EQ(DrawImageRegion(10, 10, 16, 12, 32, 32, m_Picture, 1), 0);
    // A region of a cell never reaches into the neighbouring cell.
    EXPECT_EQ(DrawImageRegion(0, 0, -4, 8, 32, 4, m_Cells[1], 1), 0);
    // Wholly outside: recorded, nothing drawn.
    EXPECT_EQ(DrawImageRegion(0, 0, 50, 0, 10, 10, m_Picture, 1), 0);
    const auto& batches = headless::CapturedTriangles();
    ASSERT_EQ(batches.size(), 2u);
    const auto& part = batches[0].vertices;
    EXPECT_FLOAT_EQ(part[0].x, 10);
    EXPECT_FLOAT_EQ(part[0].y, 10);
    EXPECT_FLOAT_EQ(part[2].x, 34);
    EXPECT_FLOAT_EQ(part[2].y, 18);
    EXPECT_FLOAT_EQ(part[0].u, 16 / 40.0f);
    EXPECT_FLOAT_EQ(part[2].u, 1.0f);
    EXPECT_FLOAT_EQ(part[0].v, 12 / 20.0f);
    EXPECT_FLOAT_EQ(part[2].v, 1.0f);
    const auto& cell = batches[1].vertices;  // cell 1 is (16, 0) of the 64-wide sheet
    EXPECT_FLOAT_EQ(cell[0].x, 4);
    EXPECT_FLOAT_EQ(cell[2].x, 20);
    EXPECT_FLOAT_EQ(cell[0].u, 0.25f);
    EXPECT_FLOAT_EQ(cell[2].u, 0.5f);
    // The region wholly outside still leaves its record, giving three records for two triangle
    // batches.
    EXPECT_EQ(headless::DrawCalls().size(), 3u);
}

TEST_F(DrawHeadlessTest, ShapesCoverTheirPixels) {
    struct Case {
        const char* what;
        std::function<void()> draw;
        double area, tolerance;
    };
    // The frame counts top and bottom rows of 20 and side columns of 15 - 2 = 13, so 66 in all. A
    // frame one row high is that row once, not twice. The thick line covers length times
    // thickness, 800 * 2 and 50 * 3, and the ring covers circumference times thickness. The circle
    // and ring allow 1% for their polygons.
    const Case cases[] = {
        {"filled rect", [] { DrawRect(10, 10, 30, 25, 0xFFFFFF, 1); }, 300, 1e-3},
        {"reversed rect", [] { DrawRect(30, 25, 10, 10, 0xFFFFFF, 1); }, 300, 1e-3},
        {"frame: every edge pixel once", [] { DrawRect(10, 10, 30, 25, 0xFFFFFF, 0); },
         2 * 20 + 2 * 13, 1e-3},
        {"frame one pixel high", [] { DrawRect(10, 10, 30, 11, 0xFFFFFF, 0); }, 20, 1e-3},
        {"frame two pixels high", [] { DrawRect(10, 10, 30, 12, 0xFFFFFF, 0); }, 40, 1e-3},
        {"empty rect", [] { DrawRect(10, 10, 10, 30, 0xFFFFFF, 1); }, 0, 0},
        {"thick line", [] { DrawLineThick(0, 500, 800, 500, 0xFFFFFF, 2); }, 1600, 1e-2},
        {"slanted line", [] { DrawLineThick(0, 0, 30, 40, 0xFFFFFF, 3); }, 150, 1e-2},
        {"point line", [] { DrawLineThick(5, 5, 5, 5, 0xFFFFFF, 3); }, 0, 0},
        {"filled circle", [] { DrawCircleShape(100, 100, 40, 0xFFFFFF, 1, 1); }, kPi * 1600,
         kPi * 1600 * 0.01},
        {"ring", [] { DrawCircleShape(100, 100, 40, 0xFFFFFF, 0, 4); }, 2 * kPi * 40 * 4,
         2 * kPi * 40 * 4 * 0.01},
        {"smooth line core", [] { DrawLineSmooth(0, 0, 100, 0, 0xFFFFFF, 3); }, 400, 1e-2},
    };
    for (const Case& c : cases) {
        headless::Reset();
        headless::SetTriangleCapture(true);
        c.draw();
        EXPECT_NEAR(Area(Captured()), c.area, c.tolerance) << c.what;
    }
    // Lines run through pixel centres; the thick line above spans rows 499 and 500.
    headless::Reset();
    headless::SetTriangleCapture(true);
    DrawLineThick(0, 500, 800, 500, 0xFFFFFF, 2);
    // The extreme y of every captured vertex gives the line's top and bottom edges.
    float top = 1e9f, bottom = -1e9f;
    for (const auto& p : Captured()) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    EXPECT_FLOAT_EQ(top, 499.5f);
    EXPECT_FLOAT_EQ(bottom, 501.5f);
}

TEST_F(DrawHeadlessTest, MaskedDrawPassesMaskBorderAndRange) {
    headless::SetTriangleCapture(true);
    // Border 51 and range 255 arrive as 0.2 and 1.0; the second call's -9 is clamped to 0. With
    // transparency 0 the picture's alpha is left out.
    EXPECT_EQ(DrawImageBlendMasked(0, 0, m_Picture, 0, m_Square, 51, 255), 0);
    EXPECT_EQ(DrawImageBlendMasked(0, 0, m_Picture, 1, m_Square, -9, 0), 0);
    const auto& batches = headless::CapturedTriangles();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].state.maskTexture, kit::FindImage(m_Square)->texture);
    EXPECT_FLOAT_EQ(batches[0].state.maskBorder, 0.2f);
    EXPECT_FLOAT_EQ(batches[0].state.maskRange, 1.0f);
    EXPECT_FALSE(batches[0].state.textureAlpha);
    EXPECT_FLOAT_EQ(batches[1].state.maskBorder, 0.0f);
    EXPECT_FLOAT_EQ(batches[1].state.maskRange, 0.0f);
    // The first draw's quad reaches x 40, the picture's width from x 0.
    EXPECT_FLOAT_EQ(batches[0].vertices[2].x, 40);

    struct Case {
        float mask, border, range, shown;
    };
    // Below the border a mask value hides the pixel and above it shows it. A range of 0 makes the
    // step hard, while range 1 ramps through it, so a mask value equal to the border of 0.5 shows
    // half.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f},  // border 0: everything
        {1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f},  // border 255: nothing
        {0.5f, 0.5f, 1.0f, 0.5f}, {0.6f, 0.5f, 0.0f, 1.0f},  // soft ramp, hard step
        {0.4f, 0.5f, 0.0f, 0.0f}, {0.75f, 0.5f, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(kit::MaskVisibility(c.mask, c.border, c.range), c.shown, 1e-6)
            << c.mask << " " << c.border << " " << c.range;
}

TEST_F(DrawHeadlessTest, MessageBoxesAnswerFromTheScriptThenByDefault) {
    // Scripted answers are used in order, one per box. After they run out, OK boxes answer IDOK
    // and yes/no boxes answer IDYES.
    headless::SetMessageBoxAnswers({IDNO, IDCANCEL});
    EXPECT_EQ(MessageBoxA(nullptr, "フルスクリーン?", "スクリーン設定", MB_YESNO | MB_ICONQUESTION),
              IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "a", "b", MB_OKCANCEL), IDCANCEL);
    struct Case {
        unsigned type;
        int answer;
    };
    const Case defaults[] = {{MB_OK, IDOK},
                             {MB_OKCANCEL, IDOK},
                             {MB_YESNO | MB_ICONQUESTION, IDYES},
                             {MB_YESNOCANCEL, IDYES},
                             {MB_ICONERROR, IDOK}};
    for (const Case& c : defaults) EXPECT_EQ(MessageBoxA(nullptr, "x", "y", c.type), c.answer);
    const auto& boxes = headless::MessageBoxes();
    // Every box is logged with its answer: two scripted and five defaults make seven, and entry 4
    // is the default yes/no box.
    ASSERT_EQ(boxes.size(), 7u);
    EXPECT_EQ(boxes[0].text, "フルスクリーン?");
    EXPECT_EQ(boxes[0].caption, "スクリーン設定");
    EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_EQ(boxes[1].answer, IDCANCEL);
    EXPECT_EQ(boxes[4].answer, IDYES);
    headless::ClearMessageBoxes();
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

// Reading the clock never moves it; only Sleep and the headless clock calls do.
TEST_F(DrawHeadlessTest, VirtualClockMovesOnlyWhenSleeping) {
    EXPECT_EQ(GetTickMilliseconds(), 0);
    EXPECT_EQ(GetTickMilliseconds(), 0);
    Sleep(16);
    Sleep(17);
    EXPECT_EQ(GetTickMilliseconds(), 33);
    headless::AdvanceClock(1000);
    EXPECT_EQ(headless::NowMs(), 1033u);
    headless::SetClock(0x7FFFFFFF);
    // 0x7FFFFFFF + 1 reads back as INT_MIN, and 0xFFFFFFF0 + 0x20 wraps to 0x10.
    Sleep(1);  // wraps like a 32-bit tick count
    EXPECT_EQ(GetTickMilliseconds(), INT_MIN);
    headless::SetClock(0xFFFFFFF0u);
    Sleep(0x20);
    EXPECT_EQ(GetTickMilliseconds(), 0x10);
    headless::Reset();
    EXPECT_EQ(GetTickMilliseconds(), 0);
}

TEST_F(DrawHeadlessTest, WindowQuitsOnRequestAndCountsFrames) {
    EXPECT_EQ(PumpWindowMessages(), 0);
    PresentFrame();
    PresentFrame();
    EXPECT_EQ(headless::FramesPresented(), 2);
    // A requested quit makes every later pump return -1 until Reset clears it.
    headless::RequestQuit();
    EXPECT_EQ(PumpWindowMessages(), -1);
    EXPECT_EQ(PumpWindowMessages(), -1);
    // The headless backend reports these fixed screen metrics.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    headless::Reset();
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_EQ(headless::FramesPresented(), 0);
}

TEST_F(DrawHeadlessTest, ResetRestoresAFreshDrawStateAndRecordingCanBeTurnedOff) {
    SetDrawTarget(m_Target);
    SetBlendMode(BlendAdd, 10);
    SetDrawColorScale(1, 2, 3);
    SetTextureFilterMode(1);
    SetTextureWrapMode(1, -1);
    // Out-of-range wrap and filter modes are refused with -1.
    EXPECT_EQ(SetTextureWrapMode(2, -1), -1);
    EXPECT_EQ(SetTextureFilterMode(5), -1);
    headless::Reset();
    const kit::CurrentDrawState& now = kit::DrawStateNow();
    EXPECT_EQ(now.target, kBackBuffer);
    EXPECT_EQ(now.blendMode, BlendNone);
    EXPECT_EQ(now.blendParam, 255);
    EXPECT_EQ(now.colorR, 255);
    EXPECT_FALSE(now.linearFilter);
    EXPECT_FALSE(now.wrap);
    EXPECT_EQ(now.clipX2, 800);

    // With recording off no records are kept, but draws still reach the backend: the image gives
    // one batch of two triangles, and the clear adds no triangles.
    headless::SetDrawRecording(false);
    DrawImage(0, 0, m_Picture, 1);
    ClearDrawTarget();
    EXPECT_TRUE(headless::DrawCalls().empty());
    EXPECT_EQ(headless::TriangleBatchesDrawn(), 1);
    EXPECT_EQ(headless::TrianglesDrawn(), 2);
}

}  // namespace

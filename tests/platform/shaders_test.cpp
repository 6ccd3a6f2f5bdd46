// The kit's pixel-shader operations on the headless backend: files found through the file layer
// and chosen by name, constants in shared registers, and the indexed draw.
#include "platform/common/shaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/common/handles.h"
#include "platform/common/images.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/test_support.h"

namespace {

// SetUp saves the kit's config, switches to 800 x 600, resets the headless backend and its
// shader-draw log, deselects the shader and the stage-0 picture and zeroes every constant
// register. TearDown deletes the kept handles, deselects again and restores the saved screen mode.
class ShadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Saved = kit::Config();
        SetScreenMode(800, 600, 32, 60);
        headless::Reset();
        headless::ClearShaderDraws();
        SetActivePixelShader(-1);
        SetShaderTexture(0, -1);
        ResetPixelShaderConstants(0, kit::kShaderConstantRegisters);
    }

    void TearDown() override {
        for (int handle : m_Handles) DeleteHandle(handle);
        SetActivePixelShader(-1);
        SetShaderTexture(0, -1);
        SetScreenMode(m_Saved.width, m_Saved.height, m_Saved.colorBits, m_Saved.refreshRate);
        headless::Reset();
        headless::ClearShaderDraws();
    }

    // Only positive handles are recorded. Failed loads give -1 and are never passed to
    // DeleteHandle.
    int Keep(int handle) {
        if (handle > 0) m_Handles.push_back(handle);
        return handle;
    }

    // A shader file with some bytes in it; its full path.
    std::string WriteShader(const std::string& name, const std::string& text = "x") {
        const std::string path = m_Folder.File(name);
        EXPECT_TRUE(testsupport::WriteFileText(path, text));
        return path;
    }

    ShaderHandle Load(const std::string& name) {
        return Keep(LoadCompiledPixelShader(WriteShader(name).c_str()));
    }

    // The four corners of a w x h quad at (x, y), two triangles.
    void MakeQuad(float x, float y, float w, float h, uint32_t diffuse) {
        // Corners go top-left, top-right, bottom-left, bottom-right. For these, u = i % 2 and v =
        // i / 2 give 0,0 / 1,0 / 0,1 / 1,1. m_Indices {0,1,2,1,2,3} joins them into two triangles.
        const float xs[4] = {x, x + w, x, x + w};
        const float ys[4] = {y, y, y + h, y + h};
        for (int i = 0; i < 4; ++i) {
            m_Vertices[i] =
                ShaderVertex2D{xs[i], ys[i], 0, 1, diffuse, 0, float(i % 2), float(i / 2), 0, 0};
        }
    }

    // The record of this draw keeps 4 as pivotX, 6 as pivotY and the last argument, 5, as param.
    int DrawQuad() { return DrawShaderPrimitiveIndexed(m_Vertices, 4, m_Indices, 6, 5); }

    // Only the headless draw-log entries made by DrawShaderPrimitiveIndexed are kept.
    static std::vector<kit::DrawRecord> ShaderRecords() {
        std::vector<kit::DrawRecord> out;
        for (const kit::DrawRecord& r : headless::DrawCalls())
            if (std::string(r.op) == "DrawShaderPrimitiveIndexed") out.push_back(r);
        return out;
    }

    kit::KitConfig m_Saved;
    testsupport::cTempFolder m_Folder;
    std::vector<int> m_Handles;
    ShaderVertex2D m_Vertices[4] = {};
    const uint16_t m_Indices[6] = {0, 1, 2, 1, 2, 3};
};

// Names match one of five effects regardless of letter case: "ps_psyback.PSO" loads. An unknown
// effect, a name without the "PS_" prefix or one with a suffix gives -1.
TEST_F(ShadersTest, FilesAreFoundThroughTheFileLayerAndChosenByName) {
    struct Case {
        std::string file;
        bool loads;
    };
    const Case cases[] = {
        {"PS_Raster.pso", true}, {"ps_psyback.PSO", true},  {"PS_RadialBlur.pso", true},
        {"PS_Mosaic.pso", true}, {"PS_Waver.pso", true},    {"PS_Bloom.pso", false},
        {"Raster.pso", false},   {"PS_Raster2.pso", false},
    };
    for (const Case& c : cases) {
        const ShaderHandle handle = Load(c.file);
        EXPECT_EQ(handle > 0, c.loads) << c.file;
        if (c.loads) {
            EXPECT_TRUE(kit::IsHandleOfKind(handle, kit::HandleKind::Shader));
        } else {
            EXPECT_EQ(handle, -1) << c.file;
        }
    }
    // The name alone is not enough: the file must be there and hold something.
    EXPECT_EQ(LoadCompiledPixelShader(m_Folder.File("PS_Mosaic2/PS_Mosaic.pso").c_str()), -1);
    // An empty file gives -1. Keep still records the handle in case the load unexpectedly
    // succeeds.
    EXPECT_EQ(Keep(LoadCompiledPixelShader(WriteShader("PS_Waver.vs", "").c_str())), -1);
    EXPECT_EQ(LoadCompiledPixelShader(nullptr), -1);
    // Game paths with "\" and another case reach the same file.
    m_Folder.MakeFolder("data/shader");
    ASSERT_TRUE(testsupport::WriteFileText(m_Folder.File("data/shader/PS_Mosaic.pso"), "x"));
    // Makes the folder current, so the relative game path with backslashes and "DATA" in capitals
    // resolves to data/shader.
    testsupport::cScopedCurrentFolder here(m_Folder.Path());
    EXPECT_GT(Keep(LoadCompiledPixelShader("DATA\\shader\\PS_Mosaic.pso")), 0);
}

// A constant's index is its place in its own effect's list. For example, "level" is 1 in
// PS_RadialBlur and "waveScale" is 5 in PS_Waver.
TEST_F(ShadersTest, ConstantIndicesFollowEachEffectsOwnOrder) {
    const struct {
        const char* file;
        std::vector<std::string> names;
    } effects[] = {
        {"PS_Raster.pso", {"alpha", "timer", "freq", "amp"}},
        {"PS_PsyBack.pso", {"alpha", "Scroll"}},
        {"PS_RadialBlur.pso", {"alpha", "level", "CenterX", "CenterY"}},
        {"PS_Mosaic.pso", {"alpha", "mosLv"}},
        {"PS_Waver.pso", {"alpha", "CenterX", "CenterY", "waveSpan", "waveFrame", "waveScale"}},
    };
    for (const auto& effect : effects) {
        const ShaderHandle shader = Load(effect.file);
        ASSERT_GT(shader, 0);
        for (size_t i = 0; i < effect.names.size(); ++i)
            EXPECT_EQ(GetShaderConstantIndex(effect.names[i].c_str(), shader), int(i))
                << effect.file << " " << effect.names[i];
        // Names are exact, and another effect's constants are not there.
        EXPECT_EQ(GetShaderConstantIndex("Alpha", shader), -1);
        // "mosLv" is found in PS_Mosaic alone.
        EXPECT_EQ(GetShaderConstantIndex("mosLv", shader) == -1,
                  std::string(effect.file) != "PS_Mosaic.pso");
        EXPECT_EQ(GetShaderConstantIndex(nullptr, shader), -1);
    }
    // Handles -1 and 0 are not shaders, so no lookup succeeds on them.
    EXPECT_EQ(GetShaderConstantIndex("alpha", -1), -1);
    EXPECT_EQ(GetShaderConstantIndex("alpha", 0), -1);
}

TEST_F(ShadersTest, DeletingAShaderKillsItsHandleAndDeselectsIt) {
    // Not passed to Keep, because the test deletes this handle itself.
    const ShaderHandle shader = LoadCompiledPixelShader(WriteShader("PS_Mosaic.pso").c_str());
    ASSERT_GT(shader, 0);
    ASSERT_EQ(SetActivePixelShader(shader), 0);
    EXPECT_EQ(DeleteHandle(shader), 0);
    EXPECT_EQ(DeleteHandle(shader), -1);
    EXPECT_EQ(GetShaderConstantIndex("alpha", shader), -1);
    EXPECT_EQ(SetActivePixelShader(shader), -1);

    // With the active shader gone, a draw goes through without an effect.
    const ImageHandle texture = Keep(CreateRenderTargetImage(64, 32, 1));
    ASSERT_EQ(SetShaderTexture(0, texture), 0);
    MakeQuad(0, 0, 64, 32, PackVertexColor(255, 255, 255, 255));
    EXPECT_EQ(DrawQuad(), 0);
    // The draw still goes through: there is one record with empty shader text and one triangle
    // batch, but no effect call.
    EXPECT_TRUE(headless::ShaderDraws().empty());
    ASSERT_EQ(ShaderRecords().size(), 1u);
    EXPECT_EQ(ShaderRecords()[0].text, "");
    EXPECT_EQ(headless::TriangleBatchesDrawn(), 1);
}

// Registers 0 to 5 are set to 1.5 through 6.5, then register 4 is cleared to 0. Each shader reads
// the registers in the order of its own names.
TEST_F(ShadersTest, ConstantsAreSharedRegistersResetByRange) {
    const ShaderHandle waver = Load("PS_Waver.pso");
    const ShaderHandle mosaic = Load("PS_Mosaic.pso");
    const ImageHandle texture = Keep(CreateRenderTargetImage(64, 32, 1));
    ASSERT_GT(waver, 0);
    ASSERT_GT(mosaic, 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(SetPixelShaderConstantScalar(i, 1.5f + i), 0);
    EXPECT_EQ(SetPixelShaderConstantScalar(-1, 1.0f), -1);
    EXPECT_EQ(SetPixelShaderConstantScalar(kit::kShaderConstantRegisters, 1.0f), -1);
    EXPECT_EQ(ResetPixelShaderConstants(4, 1), 0);
    EXPECT_EQ(ResetPixelShaderConstants(-1, 3), -1);
    EXPECT_EQ(ResetPixelShaderConstants(30, 1 << 30), 0);  // clipped to the registers

    ASSERT_EQ(SetShaderTexture(0, texture), 0);
    MakeQuad(0, 0, 64, 32, PackVertexColor(255, 255, 255, 255));
    ASSERT_EQ(SetActivePixelShader(waver), 0);
    ASSERT_EQ(DrawQuad(), 0);
    // Registers outlive a change of shader: the mosaic reads what the waver was given.
    ASSERT_EQ(SetActivePixelShader(mosaic), 0);
    ASSERT_EQ(DrawQuad(), 0);

    const auto& draws = headless::ShaderDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].shader, "PS_Waver");
    const std::vector<std::pair<std::string, float>> waverConstants = {
        {"alpha", 1.5f},    {"CenterX", 2.5f},   {"CenterY", 3.5f},
        {"waveSpan", 4.5f}, {"waveFrame", 0.0f}, {"waveScale", 6.5f}};
    EXPECT_EQ(draws[0].constants, waverConstants);
    EXPECT_EQ(draws[1].shader, "PS_Mosaic");
    // "mosLv" is the mosaic's index 1, so it reads register 1, which still holds the 2.5 the waver
    // read as CenterX.
    EXPECT_EQ(draws[1].Constant("mosLv"), 2.5f);
    // A name that the drawn effect lacks reads back as NaN.
    EXPECT_TRUE(std::isnan(draws[1].Constant("waveSpan")));
}

TEST_F(ShadersTest, IndexedDrawRecordsAndDrawsThePictureOfStageZero) {
    const ShaderHandle raster = Load("PS_Raster.pso");
    const ImageHandle texture = Keep(CreateRenderTargetImage(128, 64, 1));
    const ImageHandle target = Keep(CreateRenderTargetImage(200, 100, 1));
    ASSERT_GT(raster, 0);
    ASSERT_EQ(SetShaderTexture(0, texture), 0);
    ASSERT_EQ(SetActivePixelShader(raster), 0);
    ASSERT_EQ(SetDrawTarget(target), 0);
    SetBlendMode(BlendAdd, 128);
    SetDrawColorScale(255, 0, 255);
    // Wrap mode 1 shows up as state.wrap in the captured call. The wrap mode and the draw target
    // are both changed back once the draw is done.
    SetTextureWrapMode(1, -1);
    // For PS_Raster "amp" is index 3, so register 3 holds 7.
    SetPixelShaderConstantScalar(GetShaderConstantIndex("amp", raster), 7.0f);
    headless::SetTriangleCapture(true);
    MakeQuad(10, 20, 128, 64, PackVertexColor(255, 255, 255, 128));
    ASSERT_EQ(DrawQuad(), 0);
    SetTextureWrapMode(3, -1);
    SetDrawTarget(kBackBuffer);

    const auto records = ShaderRecords();
    ASSERT_EQ(records.size(), 1u);
    const kit::DrawRecord& r = records[0];
    EXPECT_EQ(r.handle, texture);
    EXPECT_EQ(r.text, "PS_Raster");
    EXPECT_EQ(r.target, target);
    EXPECT_EQ(r.blendMode, BlendAdd);
    EXPECT_EQ(r.blendParam, 128);
    EXPECT_DOUBLE_EQ(r.x, 10);
    EXPECT_DOUBLE_EQ(r.y, 20);
    // x2 and y2 are the far corner: 10 + 128 = 138 and 20 + 64 = 84.
    EXPECT_DOUBLE_EQ(r.x2, 138);
    EXPECT_DOUBLE_EQ(r.y2, 84);
    EXPECT_EQ(r.pivotX, 4);
    EXPECT_EQ(r.pivotY, 6);
    EXPECT_DOUBLE_EQ(r.param, 5);

    ASSERT_EQ(headless::ShaderDraws().size(), 1u);
    const headless::ShaderDrawCall& call = headless::ShaderDraws()[0];
    EXPECT_EQ(call.texture, texture);
    EXPECT_EQ(call.effect, kit::backend::ShaderEffectRaster);
    EXPECT_EQ(call.Constant("amp"), 7.0f);
    EXPECT_TRUE(call.state.wrap);
    EXPECT_EQ(call.state.target, kit::FindImage(target)->texture);
    EXPECT_EQ(call.state.texture, kit::FindImage(texture)->texture);
    EXPECT_EQ(call.vertexCount, 6);

    // The picture itself is drawn through: the indices' vertices in order, u, v over the
    // picture, the vertex colour scaled by the colour scale and the blend parameter.
    ASSERT_EQ(headless::CapturedTriangles().size(), 1u);
    const auto& v = headless::CapturedTriangles()[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    // Corners 0,1,2,1,2,3 taken from m_Indices give x 10,138,10,138,10,138 and y
    // 20,20,84,20,84,84.
    const float expectX[6] = {10, 138, 10, 138, 10, 138};
    const float expectY[6] = {20, 20, 84, 20, 84, 84};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expectX[i]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expectY[i]) << i;
        EXPECT_FLOAT_EQ(v[i].u, expectX[i] == 10 ? 0.0f : 1.0f) << i;
        EXPECT_FLOAT_EQ(v[i].v, expectY[i] == 20 ? 0.0f : 1.0f) << i;
        // Red and green come from white scaled by the colour scale 255, 0, 255. Alpha is the
        // vertex alpha 128/255 times the blend parameter 128/255, about 0.252.
        EXPECT_FLOAT_EQ(v[i].r, 1.0f);
        EXPECT_FLOAT_EQ(v[i].g, 0.0f);
        EXPECT_NEAR(v[i].a, (128.0f / 255.0f) * (128.0f / 255.0f), 1e-6);
    }
}

// Each refused call below returns -1 and leaves neither a shader record nor a triangle batch.
TEST_F(ShadersTest, BadDrawsAreRefusedWithoutARecord) {
    const ImageHandle texture = Keep(CreateRenderTargetImage(16, 16, 1));
    MakeQuad(0, 0, 16, 16, PackVertexColor(255, 255, 255, 255));
    // No picture on stage 0.
    EXPECT_EQ(DrawQuad(), -1);
    ASSERT_EQ(SetShaderTexture(0, texture), 0);
    // Stage 8 is refused. The picture bound earlier stays on stage 0, so the later valid draw
    // works.
    EXPECT_EQ(SetShaderTexture(0, 12345), -1);  // not an image: the old one stays
    EXPECT_EQ(SetShaderTexture(8, texture), -1);
    // Index 4 points past the last of the 4 vertices.
    const uint16_t outside[6] = {0, 1, 2, 1, 2, 4};
    EXPECT_EQ(DrawShaderPrimitiveIndexed(m_Vertices, 4, outside, 6, 5), -1);
    EXPECT_EQ(DrawShaderPrimitiveIndexed(m_Vertices, 4, m_Indices, 6, 4), -1);
    EXPECT_EQ(DrawShaderPrimitiveIndexed(m_Vertices, 0, m_Indices, 6, 5), -1);
    EXPECT_EQ(DrawShaderPrimitiveIndexed(nullptr, 4, m_Indices, 6, 5), -1);
    EXPECT_EQ(DrawShaderPrimitiveIndexed(m_Vertices, 4, m_Indices, 2, 5), -1);
    EXPECT_TRUE(ShaderRecords().empty());
    EXPECT_EQ(headless::TriangleBatchesDrawn(), 0);
    // A picture deleted after it was bound is not drawn either.
    EXPECT_EQ(DrawQuad(), 0);
    DeleteHandle(texture);
    EXPECT_EQ(DrawQuad(), -1);
    EXPECT_EQ(ShaderRecords().size(), 1u);
}

TEST_F(ShadersTest, VertexColourPacksAsAlphaRedGreenBlue) {
    // Alpha goes into the top byte and then red, green and blue follow, so (0x12, 0x34, 0x56,
    // 0x78) packs as 0x78123456.
    EXPECT_EQ(PackVertexColor(255, 255, 255, 255), 0xFFFFFFFFu);
    EXPECT_EQ(PackVertexColor(0x12, 0x34, 0x56, 0x78), 0x78123456u);
}

}  // namespace

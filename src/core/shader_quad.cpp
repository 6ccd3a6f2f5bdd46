/*
 * Keeps the five pixel-shader handles and drives one quad that draws its own render target through
 * one of them. LoadShaders fills the handles. Create gives the quad its vertices and a target of
 * the given size, and SetPos places it. One Set call binds that target as texture 0 with a shader
 * and its constants, and Draw then renders the two triangles. Create must come before SetPos,
 * because SetPos takes the size from the width and height Create stored; before Create both are 0
 * and all four corners land on one point.
 */
#include "core/shader_quad.h"

ShaderHandle g_ShaderRaster = 0;
ShaderHandle g_ShaderPsyBack = 0;
ShaderHandle g_ShaderRadialBlur = 0;
ShaderHandle g_ShaderMosaic = 0;
ShaderHandle g_ShaderWaver = 0;

namespace {

// Only a handle above 0 is freed, so the initial 0 and a negative result from an earlier load are
// never passed to DeleteHandle.
void Reload(ShaderHandle* shader, const char* path) {
    // A screen-mode change loads them again; the old ones would only pile up in the kit.
    if (*shader > 0) DeleteHandle(*shader);
    *shader = LoadCompiledPixelShader(path);
}

void SetConstant(ShaderHandle shader, const char* name, float value) {
    // The constant's index is looked up by name on every call rather than cached, so each Set call
    // does one lookup per constant.
    SetPixelShaderConstantScalar(GetShaderConstantIndex(name, shader), value);
}

}  // namespace

void LoadShaders() {
    Reload(&g_ShaderRaster, "data\\shader\\PS_Raster.pso");
    Reload(&g_ShaderPsyBack, "data\\shader\\PS_PsyBack.pso");
    Reload(&g_ShaderRadialBlur, "data\\shader\\PS_RadialBlur.pso");
    Reload(&g_ShaderMosaic, "data\\shader\\PS_Mosaic.pso");
    Reload(&g_ShaderWaver, "data\\shader\\PS_Waver.pso");
}

cShaderQuad::~cShaderQuad() {
    Release();
}

void cShaderQuad::Create(int newWidth, int newHeight) {
    // Corner i gets (kUs[i], kVs[i]): 0 is top-left (0,0), 1 top-right (1,0), 2 bottom-left (0,1),
    // 3 bottom-right (1,1), the same corner order SetPos uses for positions.
    static constexpr float kUs[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr float kVs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        ShaderVertex2D& v = vertices[i];
        v.z = 0.0f;
        v.rhw = 1.0f;
        v.diffuse = PackVertexColor(255, 255, 255, 255);
        v.u = kUs[i];
        v.v = kVs[i];
    }
    // Triangles 0 1 2 and 1 2 3 share the edge from corner 1 to corner 2, the top-right to
    // bottom-left diagonal, and together cover the rectangle.
    static constexpr uint16_t kIndices[6] = {0, 1, 2, 1, 2, 3};
    for (int i = 0; i < 6; ++i) indices[i] = kIndices[i];
    // The old target is freed before the new one is made, so calling Create again on a resize
    // leaves only one target alive.
    Release();
    target = CreateRenderTargetImage(newWidth, newHeight, 1);
    width = static_cast<float>(newWidth);
    height = static_cast<float>(newHeight);
}

// Example: after Create(640, 480), SetPos(10, 0) puts the corners at (10,0), (650,0), (10,480) and
// (650,480).
void cShaderQuad::SetPos(float x, float y) {
    vertices[0].x = x;
    vertices[0].y = y;
    vertices[1].x = x + width;
    vertices[1].y = y;
    vertices[2].x = x;
    vertices[2].y = y + height;
    vertices[3].x = x + width;
    vertices[3].y = y + height;
}

void cShaderQuad::Release() {
    if (target != 0) DeleteHandle(target);
    target = 0;
}

void cShaderQuad::SetRaster(float alpha, float timer, float freq, float amp) {
    SetShaderTexture(0, target);
    SetActivePixelShader(g_ShaderRaster);
    SetConstant(g_ShaderRaster, "alpha", alpha);
    SetConstant(g_ShaderRaster, "timer", timer);
    SetConstant(g_ShaderRaster, "freq", freq);
    SetConstant(g_ShaderRaster, "amp", amp);
}

void cShaderQuad::SetPsyBack(float alpha, float scroll) {
    SetShaderTexture(0, target);
    SetActivePixelShader(g_ShaderPsyBack);
    SetConstant(g_ShaderPsyBack, "alpha", alpha);
    SetConstant(g_ShaderPsyBack, "Scroll", scroll);
}

void cShaderQuad::SetRadialBlur(float alpha, float level, float centerX, float centerY) {
    SetShaderTexture(0, target);
    SetActivePixelShader(g_ShaderRadialBlur);
    SetConstant(g_ShaderRadialBlur, "alpha", alpha);
    SetConstant(g_ShaderRadialBlur, "level", level);
    SetConstant(g_ShaderRadialBlur, "CenterX", centerX);
    SetConstant(g_ShaderRadialBlur, "CenterY", centerY);
}

void cShaderQuad::SetMosaic(float alpha, float mosLv) {
    SetShaderTexture(0, target);
    SetActivePixelShader(g_ShaderMosaic);
    SetConstant(g_ShaderMosaic, "alpha", alpha);
    SetConstant(g_ShaderMosaic, "mosLv", mosLv);
}

void cShaderQuad::SetWaver(float alpha, float centerX, float centerY, float waveSpan,
                           float waveFrame, float waveScale) {
    SetShaderTexture(0, target);
    SetActivePixelShader(g_ShaderWaver);
    SetConstant(g_ShaderWaver, "alpha", alpha);
    SetConstant(g_ShaderWaver, "CenterX", centerX);
    SetConstant(g_ShaderWaver, "CenterY", centerY);
    SetConstant(g_ShaderWaver, "waveSpan", waveSpan);
    SetConstant(g_ShaderWaver, "waveFrame", waveFrame);
    SetConstant(g_ShaderWaver, "waveScale", waveScale);
}

int cShaderQuad::Draw() const {
    return DrawShaderPrimitiveIndexed(vertices, 4, indices, 6, 5);
}

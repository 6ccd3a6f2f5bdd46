// The full-screen quad that carries a picture through one of the pixel-shader effects, and the
// five shaders themselves.
#pragma once

#include <cstdint>

#include "platform/kit.h"

// The five effects' shaders, loaded by LoadShaders (0 until then, -1 when a load failed).
extern ShaderHandle g_ShaderRaster;
extern ShaderHandle g_ShaderPsyBack;
extern ShaderHandle g_ShaderRadialBlur;
extern ShaderHandle g_ShaderMosaic;
extern ShaderHandle g_ShaderWaver;

// Loads the five shaders in the order Raster, PsyBack, RadialBlur, Mosaic, Waver (at start-up,
// and again after a screen-mode change; the previous handles are freed first).
void LoadShaders();

class cShaderQuad {
public:
    cShaderQuad() = default;
    // Frees the render target.
    ~cShaderQuad();
    cShaderQuad(const cShaderQuad&) = delete;
    cShaderQuad& operator=(const cShaderQuad&) = delete;

    // Corner vertices (u, v from (0, 0) to (1, 1)), the two triangles 0 1 2 and 1 2 3, and a new
    // render target with alpha of width x height in place of the old one.
    void Create(int width, int height);
    // Places the quad's top-left corner; its size stays width x height.
    void SetPos(float x, float y);
    // Frees the render target (0 afterwards).
    void Release();

    // Each binds the quad's target as texture 0 and its effect's shader with its constants, in
    // the order the shader names them. Drawing is left to the caller.
    void SetRaster(float alpha, float timer, float freq, float amp);
    void SetPsyBack(float alpha, float scroll);
    void SetRadialBlur(float alpha, float level, float centerX, float centerY);
    void SetMosaic(float alpha, float mosLv);
    void SetWaver(float alpha, float centerX, float centerY, float waveSpan, float waveFrame,
                  float waveScale);

    // Draws the quad with the shader and texture now bound (primitive type 5, a triangle list).
    int Draw() const;

    ShaderVertex2D vertices[4] = {};
    uint16_t indices[6] = {};
    float width = 0.0f;
    float height = 0.0f;
    ImageHandle target = 0;  // 0 when none
};

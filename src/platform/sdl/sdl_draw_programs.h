// The renderer's programs: the vertex path's (masked pictures, and the uniforms a custom program
// shares with it) and the sprites', each variant made from its GLSL when a draw first needs it.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "platform/sdl/sdl_gl_state.h"

namespace kit::sdl {

// What every fragment stage of ours begins with (the sprites', the vertex path's and the
// effects'): the vertex stage's u, v and colour and the draw's texture, the pages' array with
// PAGES.
extern const char* const kFragmentHead;
// The define before the head for a stage whose texture is the pages' array.
inline constexpr const char* kPagesDefine = "#define PAGES 1\n";

class cDrawPrograms {
public:
    // One program with its uniforms and what they were last sent; -1 unknown.
    struct Program {
        GLuint id = 0;
        GLint targetSize = -1, useTexture = -1, textureAlpha = -1, vertexAlpha = -1, invert = -1,
              useMask = -1, maskBorder = -1, maskRange = -1, maskUv = -1, layer = -1,
              textureSize = -1, texelSize = -1;
        float sentSize[2] = {-1, -1}, sentTextureSize[2] = {-1, -1};
        int sentUseTexture = -1, sentTextureAlpha = -1, sentVertexAlpha = -1, sentInvert = -1,
            sentUseMask = -1;
        float sentMaskBorder = -1, sentMaskRange = -1, sentLayer = -1;
    };

    // The vertex path's for a texture of its own and for a page; the sprites' for draws that
    // sample no texture, the pages' array or a texture of their own.
    enum Kind { kVertexOwn, kVertexPage, kSpritesNoTexture, kSpritesPages, kSpritesOwn };

    // The rules a sprite program runs: those of its sprites, nearest filtering and the overrides
    // (the colour's or the picture's alpha taken as 1, the colour inverted, no picture); and the
    // draw's, both blends, each sprite's weights as a second colour (kBlendFuncPerSprite). A draw
    // runs the program of the rules it takes, so a pixel does no work for a rule it does not.
    static constexpr int kRulesNearest = 1, kRulesOverrides = 2, kRulesBothBlends = 4,
                         kAllRules = 7;
    // The rules a sprite of these flags takes.
    static int RulesOf(uint32_t spriteFlags);
    // The rules a sprite draw runs: its sprites' and those of the blend function it is given.
    static int RulesOfDraw(int spriteRules, BlendFunc blend) {
        return spriteRules | (blend == kBlendFuncPerSprite ? kRulesBothBlends : 0);
    }

    explicit cDrawPrograms(cGlState& gl) : m_Gl(gl) {}

    // The kind's program for the rules (sprites only), made when first asked for and left current
    // then; nullptr when it cannot be made.
    Program* For(Kind kind, int rules = 0);
    // Frees them all; made again when next asked for.
    void Stop();

private:
    static constexpr int kKinds = 5;
    bool Make(Kind kind, int rules, Program* out);

    cGlState& m_Gl;
    Program m_Programs[kKinds][kAllRules + 1];
};

// The target's size, when the program was last given another.
void SetTargetSize(cDrawPrograms::Program& p, int width, int height);

}  // namespace kit::sdl

// The five full-screen effects the game's pixel-shader files stand for: their file names and the
// names of their constants, in the order the constant registers are given out.
#pragma once

#include "platform/backend.h"

namespace kit {

using backend::kMaxShaderConstants;
using backend::ShaderEffectCount;

// Constant registers of the device, shared by every shader (ResetPixelShaderConstants works on
// these, whichever shader is active).
constexpr int kShaderConstantRegisters = 32;

// "PS_Raster" and so on: the file name without its folder and extension.
const char* ShaderEffectName(int effect);
// The effect's constant i (0..kMaxShaderConstants - 1), or nullptr past its last one.
const char* ShaderEffectConstantName(int effect, int index);
int ShaderEffectConstantCount(int effect);
// The effect a shader file stands for, from its name ("data\shader\PS_Mosaic.pso": Mosaic),
// compared without regard to case; -1 for a name that stands for none.
int ShaderEffectFromPath(const char* path);

}  // namespace kit

// The real backend's pixel-shader effects: one GLSL program per effect, drawn through the
// renderer's batching and target handling.
#pragma once

namespace kit::sdl {

// Frees the effect programs; the renderer calls it while its GL context is still current. They
// are built again on their next use.
void StopShaderPrograms();

}  // namespace kit::sdl

// The headless backend's pixel-shader effects: nothing to run them on, so each effect draw is
// kept with its constants for the tests and its picture is drawn through unchanged.
#include <cmath>

#include "platform/backend.h"
#include "platform/common/shaders.h"
#include "platform/headless/headless.h"

namespace headless {
namespace {

std::vector<ShaderDrawCall>& Draws() {
    static std::vector<ShaderDrawCall> draws;
    return draws;
}

}  // namespace

float ShaderDrawCall::Constant(const std::string& name) const {
    for (const auto& [constant, value] : constants)
        if (constant == name) return value;
    return std::nanf("");
}

const std::vector<ShaderDrawCall>& ShaderDraws() {
    return Draws();
}

void ClearShaderDraws() {
    Draws().clear();
}

}  // namespace headless

namespace kit::backend {

bool PrepareShaderEffect(int effect) {
    return effect >= 0 && effect < ShaderEffectCount;
}

void DrawShaderTriangles(const DrawState& state, const ShaderParams& params, const Vertex* vertices,
                         int count) {
    if (WantsDrawRecords()) {
        headless::ShaderDrawCall call;
        const char* name = ShaderEffectName(params.effect);
        call.shader = name ? name : "";
        call.effect = params.effect;
        call.texture = params.texture;
        call.state = state;
        for (int i = 0; i < ShaderEffectConstantCount(params.effect); ++i)
            call.constants.emplace_back(ShaderEffectConstantName(params.effect, i),
                                        params.constants[i]);
        call.vertexCount = count;
        headless::Draws().push_back(std::move(call));
    }
    headless::DrawEffectTriangles(state, vertices, count);
}

}  // namespace kit::backend

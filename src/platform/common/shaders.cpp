// The kit's pixel-shader operations. The game's shader files hold code for another machine, so a
// file only names which of the five effects it is; the backend draws that effect. Constants live
// in device registers shared by all shaders, as the game expects: it resets them by index range
// after each effect draw, whichever shader was active.
#include "platform/common/shaders.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/common/draw_state.h"
#include "platform/common/handles.h"
#include "platform/common/images.h"
#include "platform/common/path_text.h"
#include "platform/kit.h"

namespace kit {
namespace {

// An effect's constants end at the first nullptr; an effect that fills every slot has none, so
// readers also stop at kMaxShaderConstants.
struct EffectTable {
    const char* name;
    std::array<const char*, kMaxShaderConstants> constants;
};

// Constant order is the register order: GetShaderConstantIndex answers the position here.
constexpr EffectTable kEffects[ShaderEffectCount] = {
    {"PS_Raster", {"alpha", "timer", "freq", "amp", nullptr, nullptr}},
    {"PS_PsyBack", {"alpha", "Scroll", nullptr, nullptr, nullptr, nullptr}},
    {"PS_RadialBlur", {"alpha", "level", "CenterX", "CenterY", nullptr, nullptr}},
    {"PS_Mosaic", {"alpha", "mosLv", nullptr, nullptr, nullptr, nullptr}},
    {"PS_Waver", {"alpha", "CenterX", "CenterY", "waveSpan", "waveFrame", "waveScale"}},
};

// SetShaderTexture accepts this many stages, but a draw samples only stage 0.
constexpr int kTextureStages = 8;
constexpr int kMaxShaderIndex = 0xFFFFFE;

// effect indexes kEffects. A deleted entry only clears live and stays in the vector, so handle
// indices stay stable.
struct ShaderEntry {
    int effect = -1;
    bool live = false;
};

// Declared ahead because the ShaderState constructor registers it as the shader handle deleter.
int DeleteShaderHandle(int32_t handle);

struct ShaderState {
    ShaderState() { RegisterHandleDeleter(HandleKind::Shader, DeleteShaderHandle); }

    // Indices are never reused, so a stale handle stays dead.
    std::vector<ShaderEntry> entries;
    // A handle of 0 here makes DrawShaderPrimitiveIndexed draw the picture without an effect.
    ShaderHandle active = 0;  // 0: none
    std::array<ImageHandle, kTextureStages> textures{};
    // Zero-initialised and shared by every shader; SetPixelShaderConstantScalar and
    // ResetPixelShaderConstants write here, and a shader draw copies the first kMaxShaderConstants
    // of them.
    std::array<float, kShaderConstantRegisters> registers{};
    std::vector<backend::Vertex> vertices;  // kept to spare an allocation per draw
};

// Never destroyed: game-wide objects may free their shaders during exit, after function-local
// statics built later than them are gone.
ShaderState& State() {
    static ShaderState& state = *new ShaderState;
    return state;
}

const ShaderEntry* FindShader(ShaderHandle handle) {
    return FindLiveEntry(State().entries, handle, HandleKind::Shader);
}

// Returns -1 for a handle that names no live shader. Deleting the active shader clears it, so
// later draws go through plain; the registers and textures are left as they were.
int DeleteShaderHandle(int32_t handle) {
    if (!FindShader(handle)) return -1;
    ShaderState& state = State();
    state.entries[static_cast<size_t>(HandleIndex(handle))].live = false;
    if (state.active == handle) state.active = 0;
    return 0;
}

// Takes one byte of a packed colour as 0..1: for 0x80FF0000 at shift 24 the byte is 128, giving
// 128/255, about 0.502.
float Channel(uint32_t packed, int shift) {
    return static_cast<float>((packed >> shift) & 0xFF) / 255.0f;
}

}  // namespace

const char* ShaderEffectName(int effect) {
    if (effect < 0 || effect >= ShaderEffectCount) return nullptr;
    return kEffects[effect].name;
}

const char* ShaderEffectConstantName(int effect, int index) {
    if (effect < 0 || effect >= ShaderEffectCount || index < 0 || index >= kMaxShaderConstants)
        return nullptr;
    return kEffects[effect].constants[static_cast<size_t>(index)];
}

// Counts up to the first nullptr, so PS_Raster gives 4 and PS_Waver gives the full slot count.
int ShaderEffectConstantCount(int effect) {
    int count = 0;
    while (ShaderEffectConstantName(effect, count)) ++count;
    return count;
}

// Drops the folder and only the last extension, then compares without case:
// "data/shader/ps_mosaic.pso" leaves "ps_mosaic", which matches PS_Mosaic (effect 3).
int ShaderEffectFromPath(const char* path) {
    if (!path) return -1;
    std::string_view name(path);
    const size_t slash = FindLastPathSeparator(name);
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    for (int effect = 0; effect < ShaderEffectCount; ++effect)
        if (EqualsIgnoringAsciiCase(name, kEffects[effect].name)) return effect;
    return -1;
}

}  // namespace kit

using kit::State;

// Returns -1 for a missing or empty file, an unknown name, an effect the backend cannot prepare,
// or a full table. Each load appends a new entry, even for a file loaded before.
ShaderHandle LoadCompiledPixelShader(const char* path) {
    // The file must be there (and hold something) like any other asset, even though only its
    // name decides what it draws.
    std::vector<uint8_t> bytes;
    if (!kit::ReadWholeFile(path, &bytes) || bytes.empty()) return -1;
    const int effect = kit::ShaderEffectFromPath(path);
    if (effect < 0) return -1;
    if (!kit::backend::PrepareShaderEffect(effect)) return -1;
    kit::ShaderState& state = State();
    if (state.entries.size() >= static_cast<size_t>(kit::kMaxShaderIndex)) return -1;
    state.entries.push_back({effect, true});
    return kit::MakeHandle(kit::HandleKind::Shader, static_cast<int>(state.entries.size()) - 1);
}

// 0 or -1 empties the stage; an unknown image returns -1 and leaves the stage as it was.
int SetShaderTexture(int stage, ImageHandle image) {
    if (stage < 0 || stage >= kit::kTextureStages) return -1;
    if (image == 0 || image == -1) {
        State().textures[static_cast<size_t>(stage)] = 0;
        return 0;
    }
    if (!kit::FindImage(image)) return -1;
    State().textures[static_cast<size_t>(stage)] = image;
    return 0;
}

// Same pattern as SetShaderTexture: 0 or -1 clears the active shader, and an unknown handle
// returns -1 without changing it.
int SetActivePixelShader(ShaderHandle shader) {
    if (shader == 0 || shader == -1) {
        State().active = 0;
        return 0;
    }
    if (!kit::FindShader(shader)) return -1;
    State().active = shader;
    return 0;
}

// The answer is the constant's position in the effect's list, which is also its register index;
// unlike file names, the comparison is case-sensitive. For example, "level" on PS_RadialBlur gives
// 1.
int GetShaderConstantIndex(const char* name, ShaderHandle shader) {
    const kit::ShaderEntry* entry = kit::FindShader(shader);
    if (!entry || !name) return -1;
    for (int i = 0; i < kit::kMaxShaderConstants; ++i) {
        const char* constant = kit::ShaderEffectConstantName(entry->effect, i);
        if (!constant) break;
        if (std::strcmp(constant, name) == 0) return i;
    }
    return -1;
}

// Writes the shared register whichever shader is active; it reaches the effect at the next shader
// draw.
int SetPixelShaderConstantScalar(int index, float value) {
    if (index < 0 || index >= kit::kShaderConstantRegisters) return -1;
    State().registers[static_cast<size_t>(index)] = value;
    return 0;
}

// The range is clipped to the register file: with 32 registers, start 30 and count 5 clear only 30
// and 31, and a start past the end clears nothing but still returns 0.
int ResetPixelShaderConstants(int startIndex, int count) {
    if (startIndex < 0 || count < 0) return -1;
    auto& registers = State().registers;
    const int room = std::max(kit::kShaderConstantRegisters - startIndex, 0);
    const int end = startIndex + std::min(count, room);
    for (int i = startIndex; i < end; ++i) registers[static_cast<size_t>(i)] = 0.0f;
    return 0;
}

int DrawShaderPrimitiveIndexed(const ShaderVertex2D* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount, int primitiveType) {
    // Only primitive type 5 is accepted, and texture stage 0 must hold a live image.
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3 || primitiveType != 5)
        return -1;
    kit::ShaderState& state = State();
    const ImageHandle image = state.textures[0];
    const kit::ImageInfo* info = kit::FindImage(image);
    if (!info) return -1;
    // Indices past the last whole triangle are dropped: 8 indices draw 6.
    const int count = indexCount - indexCount % 3;
    // Every index is checked before anything is recorded or drawn, so one bad index draws nothing.
    for (int i = 0; i < count; ++i)
        if (indices[i] >= vertexCount) return -1;
    // A stale active handle gives null here, so the draw falls back to the plain path.
    const kit::ShaderEntry* shader = kit::FindShader(state.active);

    if (kit::backend::WantsDrawRecords()) {
        kit::DrawRecord record;
        record.op = "DrawShaderPrimitiveIndexed";
        record.handle = image;
        record.x = record.x2 = vertices[0].x;
        record.y = record.y2 = vertices[0].y;
        // The recorded box spans all vertexCount vertices, not only the indexed ones; the pivot
        // fields carry the two counts.
        for (int i = 1; i < vertexCount; ++i) {
            record.x = std::min<double>(record.x, vertices[i].x);
            record.y = std::min<double>(record.y, vertices[i].y);
            record.x2 = std::max<double>(record.x2, vertices[i].x);
            record.y2 = std::max<double>(record.y2, vertices[i].y);
        }
        record.pivotX = vertexCount;
        record.pivotY = indexCount;
        record.param = primitiveType;
        record.text = shader ? kit::ShaderEffectName(shader->effect) : "";
        kit::FillRecordState(&record);
        kit::backend::RecordDraw(record);
    }

    // u, v of 0..1 address the image itself, which may be one cell of a larger texture.
    const float tw = static_cast<float>(info->textureWidth);
    const float th = static_cast<float>(info->textureHeight);
    // For example, with srcX 64, width 32 and textureWidth 256, u0 is 0.25 and du is 0.125, so a
    // vertex u of 0.5 maps to 0.3125.
    const float u0 = static_cast<float>(info->srcX) / tw;
    const float v0 = static_cast<float>(info->srcY) / th;
    const float du = static_cast<float>(info->width) / tw;
    const float dv = static_cast<float>(info->height) / th;
    float r, g, b, a;
    // The current draw colour is multiplied by each vertex's diffuse colour.
    kit::DrawColorNow(&r, &g, &b, &a);
    std::vector<kit::backend::Vertex>& out = state.vertices;
    out.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ShaderVertex2D& in = vertices[indices[i]];
        kit::backend::Vertex& v = out[static_cast<size_t>(i)];
        v.x = in.x;
        v.y = in.y;
        v.u = u0 + in.u * du;
        v.v = v0 + in.v * dv;
        // Diffuse is read in the layout PackVertexColor builds: alpha in bits 24..31, red 16..23,
        // green 8..15, blue 0..7.
        v.r = r * kit::Channel(in.diffuse, 16);
        v.g = g * kit::Channel(in.diffuse, 8);
        v.b = b * kit::Channel(in.diffuse, 0);
        v.a = a * kit::Channel(in.diffuse, 24);
    }
    const kit::backend::DrawState drawState = kit::MakeBackendState(info->texture, info->hasAlpha);
    if (!shader) {
        // No shader: the picture goes through as it is.
        kit::backend::DrawTriangles(drawState, out.data(), count);
        return 0;
    }
    kit::backend::ShaderParams params;
    params.effect = shader->effect;
    params.texture = image;
    params.textureWidth = info->textureWidth;
    params.textureHeight = info->textureHeight;
    // Registers are copied by position, whichever constants the effect names.
    for (int i = 0; i < kit::kMaxShaderConstants; ++i)
        params.constants[i] = state.registers[static_cast<size_t>(i)];
    kit::backend::DrawShaderTriangles(drawState, params, out.data(), count);
    return 0;
}

// Each component is cut to its low 8 bits, so 256 becomes 0; (255, 128, 0, 255) packs to
// 0xFFFF8000.
uint32_t PackVertexColor(int r, int g, int b, int a) {
    return (static_cast<uint32_t>(a & 0xFF) << 24) | (static_cast<uint32_t>(r & 0xFF) << 16) |
           (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}

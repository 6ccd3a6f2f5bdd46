// The kit's current draw state: target, blend, colour scale, clip, filtering and wrapping.
#include "platform/common/draw_state.h"

#include <algorithm>
#include <cstdint>

#include "platform/backend.h"
#include "platform/common/draw_internal.h"
#include "platform/common/images.h"

namespace kit {
namespace {

// Counts the changes to the draw state, so that what is worked out from it can be kept until the
// next one.
uint64_t g_StateChanges = 1;

CurrentDrawState MakeFreshState() {
    CurrentDrawState state;
    state.targetWidth = Config().width;
    state.targetHeight = Config().height;
    state.clipX2 = state.targetWidth;
    state.clipY2 = state.targetHeight;
    return state;
}

void ClipToWholeTarget(CurrentDrawState& state) {
    state.clipX1 = 0;
    state.clipY1 = 0;
    state.clipX2 = state.targetWidth;
    state.clipY2 = state.targetHeight;
}

// The back buffer's size follows the screen mode, which may be set after the first draw call.
// A clip that covered the whole old screen covers the whole new one.
[[gnu::noinline]] void FitToBackBuffer(CurrentDrawState& state) {
    const KitConfig& config = Config();
    ++g_StateChanges;
    const bool wholeClip = state.clipX1 == 0 && state.clipY1 == 0 &&
                           state.clipX2 == state.targetWidth && state.clipY2 == state.targetHeight;
    state.targetWidth = config.width;
    state.targetHeight = config.height;
    if (wholeClip) {
        ClipToWholeTarget(state);
    } else {
        state.clipX1 = std::min(state.clipX1, state.targetWidth);
        state.clipY1 = std::min(state.clipY1, state.targetHeight);
        state.clipX2 = std::min(state.clipX2, state.targetWidth);
        state.clipY2 = std::min(state.clipY2, state.targetHeight);
    }
}

// Constant-initialised, so the many looks of a frame need no guard; the first one fits it to the
// screen, as a fresh state would be (an empty clip on an empty target covers the whole target).
constinit CurrentDrawState g_State{};

CurrentDrawState& TheState() {
    if (g_State.target == kBackBuffer) {
        const KitConfig& config = Config();
        if (g_State.targetWidth != config.width || g_State.targetHeight != config.height)
            FitToBackBuffer(g_State);
    }
    return g_State;
}

// Applies a setter's change to the state; only one that alters it counts, since the game sets
// the same blend again for every object it draws.
template <typename Change>
void ChangeDrawState(Change change) {
    CurrentDrawState& state = TheState();
    const CurrentDrawState before = state;
    change(state);
    if (!(state == before)) ++g_StateChanges;
}

// The same for the setters of every object drawn, which look only at the fields they set.
template <typename T, size_t N>
void SetDrawStateFields(T CurrentDrawState::*const (&fields)[N], const T (&values)[N]) {
    CurrentDrawState& state = TheState();
    bool changed = false;
    for (size_t i = 0; i < N; ++i) {
        changed |= state.*fields[i] != values[i];
        state.*fields[i] = values[i];
    }
    if (changed) ++g_StateChanges;
}

}  // namespace

const CurrentDrawState& DrawStateNow() {
    return TheState();
}

void ResetDrawState() {
    ChangeDrawState([](CurrentDrawState& state) { state = MakeFreshState(); });
}

backend::DrawState MakeBackendState(int texture, bool textureAlpha) {
    const CurrentDrawState& now = DrawStateNow();
    backend::DrawState state;
    state.target = now.targetTexture;
    state.texture = texture;
    state.blendMode = now.blendMode;
    state.textureAlpha = textureAlpha;
    state.linearFilter = now.linearFilter;
    state.wrap = now.wrap;
    state.clipX1 = now.clipX1;
    state.clipY1 = now.clipY1;
    state.clipX2 = now.clipX2;
    state.clipY2 = now.clipY2;
    return state;
}

void DrawColorNow(float* r, float* g, float* b, float* a) {
    const CurrentDrawState& now = DrawStateNow();
    *r = static_cast<float>(now.colorR) / 255.0f;
    *g = static_cast<float>(now.colorG) / 255.0f;
    *b = static_cast<float>(now.colorB) / 255.0f;
    *a = backend::MeaningOfBlend(now.blendMode).vertexAlpha
             ? static_cast<float>(now.blendParam) / 255.0f
             : 1.0f;
}

const PictureDrawState& PictureDrawStateNow(int texture, bool textureAlpha) {
    static PictureDrawState cached;
    static uint64_t cachedAt = 0;
    TheState();  // a new screen size is a change
    if (cachedAt != g_StateChanges || cached.state.texture != texture ||
        cached.state.textureAlpha != textureAlpha) {
        cached.state = MakeBackendState(texture, textureAlpha);
        DrawColorNow(&cached.r, &cached.g, &cached.b, &cached.a);
        cachedAt = g_StateChanges;
    }
    return cached;
}

void FillRecordState(DrawRecord* record) {
    const CurrentDrawState& now = DrawStateNow();
    record->blendMode = now.blendMode;
    record->blendParam = now.blendParam;
    record->colorR = now.colorR;
    record->colorG = now.colorG;
    record->colorB = now.colorB;
    record->clipX1 = now.clipX1;
    record->clipY1 = now.clipY1;
    record->clipX2 = now.clipX2;
    record->clipY2 = now.clipY2;
    record->target = now.target;
}

}  // namespace kit

using kit::ChangeDrawState;
using kit::DrawStateNow;

int SetDrawTarget(ImageHandle target) {
    const kit::ImageInfo* info = nullptr;
    if (target != kBackBuffer) {
        info = kit::FindImage(target);
        if (!info || !info->renderTarget) return -1;
    }
    ChangeDrawState([&](kit::CurrentDrawState& state) {
        state.target = target;
        state.targetTexture = info ? info->texture : 0;
        state.targetWidth = info ? info->width : kit::Config().width;
        state.targetHeight = info ? info->height : kit::Config().height;
        kit::ClipToWholeTarget(state);
    });
    return 0;
}

ImageHandle GetDrawTarget() {
    return DrawStateNow().target;
}

int ClearDrawTarget() {
    const kit::CurrentDrawState& state = DrawStateNow();
    const kit::ImageInfo* info =
        state.target == kBackBuffer ? nullptr : kit::FindImage(state.target);
    const bool transparent = info && info->hasAlpha;
    const kit::KitConfig& config = kit::Config();
    const int r = transparent ? 0 : std::clamp(config.clearR, 0, 255);
    const int g = transparent ? 0 : std::clamp(config.clearG, 0, 255);
    const int b = transparent ? 0 : std::clamp(config.clearB, 0, 255);
    const int a = transparent ? 0 : 255;
    if (kit::backend::WantsDrawRecords()) {
        kit::DrawRecord record;
        record.op = "ClearDrawTarget";
        record.color = MakeColor(r, g, b);
        record.param = a;
        kit::FillRecordState(&record);
        kit::backend::RecordDraw(record);
    }
    kit::backend::ClearTarget(state.targetTexture, r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    return 0;
}

int SetBlendMode(int mode, int param) {
    if (mode != BlendNone && mode != BlendAlpha && mode != BlendAdd && mode != BlendInvertAlpha)
        return -1;
    static constexpr int kit::CurrentDrawState::*kFields[] = {&kit::CurrentDrawState::blendMode,
                                                              &kit::CurrentDrawState::blendParam};
    kit::SetDrawStateFields(kFields, {mode, std::clamp(param, 0, 255)});
    return 0;
}

int SetDrawColorScale(int r, int g, int b) {
    static constexpr int kit::CurrentDrawState::*kFields[] = {&kit::CurrentDrawState::colorR,
                                                              &kit::CurrentDrawState::colorG,
                                                              &kit::CurrentDrawState::colorB};
    kit::SetDrawStateFields(kFields,
                            {std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)});
    return 0;
}

int SetClipArea(int x1, int y1, int x2, int y2) {
    ChangeDrawState([&](kit::CurrentDrawState& state) {
        state.clipX1 = std::clamp(x1, 0, state.targetWidth);
        state.clipY1 = std::clamp(y1, 0, state.targetHeight);
        // A reversed area clips everything away.
        state.clipX2 = std::clamp(x2, state.clipX1, state.targetWidth);
        state.clipY2 = std::clamp(y2, state.clipY1, state.targetHeight);
    });
    return 0;
}

int ResetClipArea() {
    ChangeDrawState(kit::ClipToWholeTarget);
    return 0;
}

int SetTextureWrapMode(int mode, int) {
    if (mode != 1 && mode != 3) return -1;
    ChangeDrawState([&](kit::CurrentDrawState& state) { state.wrap = mode == 1; });
    return 0;
}

int SetTextureFilterMode(int mode) {
    if (mode != 0 && mode != 1) return -1;
    ChangeDrawState([&](kit::CurrentDrawState& state) { state.linearFilter = mode == 1; });
    return 0;
}

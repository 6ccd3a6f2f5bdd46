// The headless backend: no window and no pixels. Textures are sizes (and, on request, digests of
// their uploads), draws are counted (and recorded by the kit), the clock is virtual and message
// boxes answer from a script, so tests run the whole kit fast and the same every time.
#include <atomic>
#include <deque>
#include <utility>

#include "platform/backend.h"
#include "platform/common/draw_batch.h"
#include "platform/common/draw_internal.h"
#include "platform/headless/headless.h"

namespace headless {
namespace {

struct TextureRecord {
    int width = 0, height = 0;
    bool renderTarget = false;
    bool live = false;
    bool page = false;        // a page of the shared pages
    bool oneChannel = false;  // a mask, never updated with RGBA
};

struct HeadlessState {
    std::vector<kit::DrawRecord> drawCalls;
    bool recording = true;
    std::vector<TriangleBatch> captured;
    bool capture = false;
    int64_t batches = 0;
    int64_t triangles = 0;
    // Ids are never reused, so a test sees a freed texture stay freed.
    std::vector<TextureRecord> textures{TextureRecord{}};  // id 0 is "none"
    int liveTextures = 0;
    std::vector<ClearCall> clears;
    std::deque<int> answers;
    std::vector<MessageBoxCall> boxes;
    uint32_t clock = 0;
    bool quit = false;
    int frames = 0;
    int atlasPageSide = kit::backend::kAtlasPageSide;
    int reservedAtlasPages = 0;
    bool captureUploads = false;
    std::vector<TextureUpload> uploads;
    // The frame's draws batched as the real backend batches them, and the draws it would make.
    kit::backend::cDrawBatch batch;
    int drawsThisFrame = 0, drawsLastFrame = 0;
};

// Never destroyed: the image tables of the game's singletons give their pictures back at exit,
// after a static of this file made after them would be gone.
std::atomic<HeadlessState*> g_State{nullptr};
[[gnu::noinline, gnu::cold]] HeadlessState& MakeState() {
    static HeadlessState* const state = new HeadlessState;
    g_State.store(state, std::memory_order_release);
    return *state;
}
// Inline, as every draw asks for it; made out of line, on first use.
[[gnu::always_inline]] inline HeadlessState& State() {
    HeadlessState* const state = g_State.load(std::memory_order_acquire);
    return state ? *state : MakeState();
}

TextureRecord* FindTexture(int id) {
    HeadlessState& state = State();
    if (id <= 0 || static_cast<size_t>(id) >= state.textures.size()) return nullptr;
    TextureRecord& record = state.textures[static_cast<size_t>(id)];
    return record.live ? &record : nullptr;
}

int AddTexture(int width, int height, bool renderTarget) {
    if (width <= 0 || height <= 0) return 0;
    HeadlessState& state = State();
    state.textures.push_back(TextureRecord{width, height, renderTarget, true});
    ++state.liveTextures;
    return static_cast<int>(state.textures.size()) - 1;
}

// FNV-1a over the bytes: enough to tell two uploads apart.
uint64_t Digest(const uint8_t* bytes, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

void RecordUpload(int texture, int x, int y, int width, int height, const uint8_t* pixels,
                  size_t bytesPerTexel = 4) {
    HeadlessState& state = State();
    if (!state.captureUploads || texture <= 0) return;
    const uint64_t digest = pixels ? Digest(pixels, static_cast<size_t>(width) *
                                                        static_cast<size_t>(height) * bytesPerTexel)
                                   : 0;
    state.uploads.push_back(TextureUpload{texture, x, y, width, height, digest});
}

// ---- the draws the real backend would make ----

using kit::backend::DrawState;

// The back buffer for 0, else a live render target; nullptr otherwise.
const TextureRecord* FindTarget(int id) {
    static TextureRecord backBuffer;
    if (id == 0) {
        backBuffer = TextureRecord{kit::Config().width, kit::Config().height, true, true};
        return &backBuffer;
    }
    const TextureRecord* t = FindTexture(id);
    return t && t->renderTarget ? t : nullptr;
}

// The batch goes to the GPU: each of its draws that reaches its target is one draw.
void SendBatch() {
    HeadlessState& state = State();
    for (const kit::backend::BatchedDraw& d : state.batch.Draws()) {
        if (d.clear) continue;
        const TextureRecord* target = FindTarget(d.state.target);
        if (kit::backend::DrawReachesTarget(d, target ? target->width : -1,
                                            target ? target->height : -1,
                                            FindTexture(d.state.texture) != nullptr,
                                            FindTexture(d.state.maskTexture) != nullptr))
            ++state.drawsThisFrame;
    }
    state.batch.Sent();
}

void SendBatchIfItUses(int texture) {
    if (State().batch.Uses(texture)) SendBatch();
}

// Triangles of the vertex path (a masked picture's, or an effect's), as many draws as they fill.
void BatchVertexTriangles(const DrawState& s, int triangles) {
    kit::backend::cDrawBatch& batch = State().batch;
    kit::backend::TakeInRuns(triangles, kit::backend::kMaxBatchQuads, [&](int, int n) {
        if (!batch.RoomForVertexQuads(static_cast<size_t>(n))) SendBatch();
        batch.AddVertexQuads(s, static_cast<size_t>(n));
        return true;
    });
}

// Items of the sprite path (sprites, quads, triangles) that do not go on the last draw as more of
// the state that last joined it, none whose picture has gone or is their target; masked quads go
// each through the vertex path.
void BatchItemsAnew(const DrawState& s, int count) {
    if (s.maskTexture != 0) {
        for (int i = 0; i < count; ++i) BatchVertexTriangles(s, 2);
        return;
    }
    if (s.texture != 0 && (s.texture == s.target || !FindTexture(s.texture))) return;
    kit::backend::cDrawBatch& batch = State().batch;
    kit::backend::Keeping keeping = kit::backend::Keeping::None;
    if (s.texture != 0)
        keeping =
            FindTexture(s.texture)->page ? kit::backend::Keeping::Page : kit::backend::Keeping::Own;
    kit::backend::TakeInRuns(count, batch.SpriteCapacity(), [&](int, int n) {
        if (!batch.RoomForSprites(static_cast<size_t>(n))) SendBatch();
        // No program to choose: the sprites take no rules here.
        batch.AddSprites(s, keeping, 0, static_cast<size_t>(n));
        return true;
    });
}

// Items of the sprite path. Most often more of the state that last joined, which go straight on
// its draw: inline, as nearly every sprite drawn comes this way.
[[gnu::always_inline]] inline void BatchItems(const DrawState& s, int count) {
    if (State().batch.AddToLast(s, static_cast<size_t>(count)) == SIZE_MAX)
        BatchItemsAnew(s, count);
}

// ---- what the draws record ----

void RecordTriangles(const DrawState& drawState, const kit::backend::Vertex* vertices, int count) {
    HeadlessState& state = State();
    ++state.batches;
    state.triangles += count / 3;
    if (state.capture) state.captured.push_back({drawState, {vertices, vertices + count}});
}

void RecordQuads(const DrawState& drawState, const kit::backend::Quad* quads, int count) {
    HeadlessState& state = State();
    ++state.batches;
    state.triangles += 2 * int64_t{count};
    if (!state.capture) return;
    // Kept as the triangles they stand for, as DrawTriangles would have had them.
    TriangleBatch batch{drawState, {}};
    batch.vertices.reserve(static_cast<size_t>(count) * 6);
    for (int q = 0; q < count; ++q)
        for (int k : kit::backend::kQuadTriangleOrder)
            batch.vertices.push_back(kit::backend::QuadCorner(quads[q], k));
    state.captured.push_back(std::move(batch));
}

// Kept as the quads they cover. Cold: only tests that read the triangles capture them.
[[gnu::noinline, gnu::cold]] void CaptureSprites(const DrawState& drawState,
                                                 const kit::backend::Sprite* sprites, int count) {
    std::vector<kit::backend::Quad> quads;
    quads.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) quads.push_back(kit::backend::SpriteQuad(sprites[i]));
    RecordQuads(drawState, quads.data(), count);
}

[[gnu::always_inline]] inline void RecordSprites(const DrawState& drawState,
                                                 const kit::backend::Sprite* sprites, int count) {
    HeadlessState& state = State();
    if (state.capture) {
        CaptureSprites(drawState, sprites, count);
        return;
    }
    ++state.batches;
    state.triangles += 2 * int64_t{count};
}

int DefaultAnswer(unsigned type) {
    const unsigned buttons = type & 0xF;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

}  // namespace

const std::vector<kit::DrawRecord>& DrawCalls() {
    return State().drawCalls;
}
void ClearDrawCalls() {
    State().drawCalls.clear();
}
void SetDrawRecording(bool on) {
    State().recording = on;
}

int64_t TriangleBatchesDrawn() {
    return State().batches;
}
int64_t TrianglesDrawn() {
    return State().triangles;
}
void SetTriangleCapture(bool on) {
    State().capture = on;
}
const std::vector<TriangleBatch>& CapturedTriangles() {
    return State().captured;
}

void SetAtlasPageSide(int side) {
    State().atlasPageSide = side;
}

int ReservedAtlasPages() {
    return State().reservedAtlasPages;
}

int LiveTextureCount() {
    return State().liveTextures;
}

bool TextureSize(int texture, int* width, int* height) {
    const TextureRecord* record = FindTexture(texture);
    if (!record) return false;
    if (width) *width = record->width;
    if (height) *height = record->height;
    return true;
}

void SetTextureUploadCapture(bool on) {
    State().captureUploads = on;
}
const std::vector<TextureUpload>& TextureUploads() {
    return State().uploads;
}

const std::vector<ClearCall>& Clears() {
    return State().clears;
}

void SetMessageBoxAnswers(const std::vector<int>& answers) {
    State().answers.assign(answers.begin(), answers.end());
}
const std::vector<MessageBoxCall>& MessageBoxes() {
    return State().boxes;
}
void ClearMessageBoxes() {
    State().boxes.clear();
}

uint32_t NowMs() {
    return State().clock;
}
void AdvanceClock(uint32_t ms) {
    State().clock += ms;
    AudioClockAdvanced(ms);
}
void SetClock(uint32_t ms) {
    State().clock = ms;
}

void RequestQuit() {
    State().quit = true;
}
int FramesPresented() {
    return State().frames;
}

int DrawCallsLastFrame() {
    return State().drawsLastFrame;
}

void DrawEffectTriangles(const kit::backend::DrawState& state, const kit::backend::Vertex* vertices,
                         int count) {
    RecordTriangles(state, vertices, count);
    if (vertices == nullptr || count < 3) return;
    State().batch.Seal();
    BatchVertexTriangles(state, count / 3);
    SendBatch();
}

void Reset() {
    HeadlessState& state = State();
    state.drawCalls.clear();
    state.recording = true;
    state.captured.clear();
    state.capture = false;
    state.batches = 0;
    state.triangles = 0;
    state.clears.clear();
    state.captureUploads = false;
    state.uploads.clear();
    state.answers.clear();
    state.boxes.clear();
    state.clock = 0;
    state.quit = false;
    state.frames = 0;
    state.batch.Sent();
    state.drawsThisFrame = state.drawsLastFrame = 0;
    kit::ResetDrawState();
    ResetAudio();
    ResetInput();
}

}  // namespace headless

namespace kit::backend {

using headless::State;

int Initialize() {
    return 0;
}
void Terminate() {}
int PumpMessages() {
    return State().quit ? -1 : 0;
}
void Present() {
    headless::HeadlessState& state = State();
    headless::SendBatch();
    state.drawsLastFrame = state.drawsThisFrame;
    state.drawsThisFrame = 0;
    ++state.frames;
}
void ApplyWindowMode() {}
int DesktopWidth() {
    return 1920;
}
int DesktopHeight() {
    return 1080;
}

int ShowMessageBox(const char* text, const char* caption, unsigned type) {
    headless::HeadlessState& state = State();
    int answer = headless::DefaultAnswer(type);
    if (!state.answers.empty()) {
        answer = state.answers.front();
        state.answers.pop_front();
    }
    state.boxes.push_back({text ? text : "", caption ? caption : "", type, answer});
    return answer;
}

uint32_t TickMilliseconds() {
    return State().clock;
}
void SleepMilliseconds(uint32_t ms) {
    State().clock += ms;
    headless::AudioClockAdvanced(ms);
}

int CreateTexture(int width, int height, const uint8_t* rgba) {
    const int texture = headless::AddTexture(width, height, false);
    headless::RecordUpload(texture, 0, 0, width, height, rgba);
    return texture;
}
int CreateMaskTexture(int width, int height, const uint8_t* values) {
    if (values == nullptr) return 0;
    const int texture = headless::AddTexture(width, height, false);
    headless::RecordUpload(texture, 0, 0, width, height, values, 1);
    if (texture > 0) headless::FindTexture(texture)->oneChannel = true;
    return texture;
}
void UpdateTexture(int texture, int x, int y, int width, int height, const uint8_t* rgba) {
    const headless::TextureRecord* t = headless::FindTexture(texture);
    if (t == nullptr) return;
    headless::RecordUpload(texture, x, y, width, height, rgba);
    // The real backend takes what fits, and first sends the draws that want the texture as it was.
    if (!t->oneChannel && rgba != nullptr && width > 0 && height > 0 && x >= 0 && y >= 0 &&
        x <= t->width - width && y <= t->height - height)
        headless::SendBatchIfItUses(texture);
}
int CreateRenderTarget(int width, int height, bool withAlpha) {
    const int texture = headless::AddTexture(width, height, true);
    // Cleared from the start, as the real backend clears it.
    const float clear[4] = {0, 0, 0, withAlpha ? 0.0f : 1.0f};
    if (texture > 0) State().batch.AddClear(texture, clear);
    return texture;
}

void DeleteTexture(int texture) {
    headless::TextureRecord* record = headless::FindTexture(texture);
    if (!record) return;
    headless::SendBatchIfItUses(texture);
    record->live = false;
    --State().liveTextures;
}

void ClearTarget(int target, float r, float g, float b, float a) {
    State().clears.push_back({target, r, g, b, a});
    const float color[4] = {r, g, b, a};
    if (headless::FindTarget(target)) State().batch.AddClear(target, color);
}

int AtlasPageSide() {
    return State().atlasPageSide;
}

int CreateAtlasPage(int side) {
    const int texture = CreateTexture(side, side, nullptr);
    if (texture > 0) headless::FindTexture(texture)->page = true;
    return texture;
}

void ReserveAtlasPages(int pages) {
    State().reservedAtlasPages = pages;
}

bool ReadTargetPixels(int, int*, int*, std::vector<uint8_t>*) {
    headless::SendBatch();
    return false;
}

void DrawTriangles(const DrawState& drawState, const Vertex* vertices, int count) {
    headless::RecordTriangles(drawState, vertices, count);
    if (drawState.maskTexture != 0)
        headless::BatchVertexTriangles(drawState, count / 3);
    else
        headless::BatchItems(drawState, count / 3);
}

void DrawQuads(const DrawState& drawState, const Quad* quads, int count) {
    headless::RecordQuads(drawState, quads, count);
    headless::BatchItems(drawState, count);
}

void DrawSprites(const DrawState& drawState, const Sprite* sprites, int count) {
    headless::RecordSprites(drawState, sprites, count);
    headless::BatchItems(drawState, count);
}

bool WantsDrawRecords() {
    return State().recording;
}
void RecordDraw(const DrawRecord& record) {
    State().drawCalls.push_back(record);
}

}  // namespace kit::backend

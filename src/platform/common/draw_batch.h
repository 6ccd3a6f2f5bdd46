// The frame's draws as a backend keeps them before they go to the GPU: a list of draws and clears
// over two stores, the vertex path's quads and the sprites. What joins a draw, and what ends one,
// is decided here alone: the real backend draws from this list, and the headless backend keeps
// the same list without drawing, so that it counts the draws the real one makes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/backend.h"

namespace kit::backend {

// A draw holds at most this many quads (or sprites), and the vertex store as many quads: past
// that the waiting frame goes to the GPU, so one frame cannot grow the stores without end.
inline constexpr size_t kMaxBatchQuads = 65536;
inline constexpr size_t kStoreVertices = kMaxBatchQuads * 4;

// Hands count items to take in runs of at most `most` (what a draw and its store hold), in order:
// take(first, n) for each run, until take refuses one (says false).
template <typename Take>
void TakeInRuns(int count, size_t most, Take&& take) {
    for (int first = 0; first < count;) {
        const int n = static_cast<int>(std::min(static_cast<size_t>(count - first), most));
        if (!take(first, n)) return;
        first += n;
    }
}

// Where a sprite's picture is kept: none (a shape), a page of the pages' array, or a texture of
// its own (a render target, a big picture).
enum class Keeping { None, Page, Own };

// The texture a sprite draw samples, for all its sprites: none yet (only shapes so far, which join
// any draw), the pages' array (each sprite names its page's layer) or one texture of its own. So
// a pixel takes one fetch at most.
enum class Sampled { Nothing, Pages, Own };

struct BatchedDraw {
    bool clear = false;
    bool sealed = false;          // nothing more joins this draw
    bool sprites = false;         // from the sprite store, else the vertex store
    DrawState state;              // the first item's; a clear's target is state.target
    size_t first = 0, count = 0;  // in the draw's store: vertices (four a quad) or sprites
    float clearColor[4] = {};
    // A sprite draw's texture and its sampler: nearest sprites take the texel's centre, so the
    // pages are sampled linearly as soon as one sprite on them wants it.
    Sampled sampled = Sampled::Nothing;
    int texture = 0;  // the texture of its own
    bool linear = true, wrap = false;
    // The page its pictures on the pages lie on while they all lie on one, by its texture
    // (kNoPage before the first, kSeveralPages once they lie on more than one), so that the draw
    // can sample that page alone.
    int page = kNoPage;
    static constexpr int kNoPage = 0, kSeveralPages = -1;
    // Whether some sprite of it adds, and whether some other blends by its alpha (or draws
    // unblended or inverted), which needs both blend modes of one draw.
    bool adds = false, blends = false;
    int rules = 0;  // the backend's: all the rules its sprites take, which choose its program
};

// A draw of sprites that all add, or none of which adds, ends where a sprite of the other kind
// would join it once it holds this many: the blend modes of both in one draw weigh every pixel by
// a second colour, which a software GL blends at a cost a pixel. Smaller ones take both, so
// frames where the two take turns stay in a handful of draws.
inline constexpr size_t kOneBlendFrom = 256;

// Whether a sprite of state s, its picture kept so, joins the draw. Sprites join wherever they
// share the target, the clip and what the draw samples (the rest rides on each sprite), unless
// the draw is a big one of the other blend (kOneBlendFrom): a picture on a page joins the pages
// of the same wrap, a texture of its own only itself in the same sampling, and a shape any draw.
// Asks only.
bool SpriteJoins(const BatchedDraw& draw, const DrawState& s, Keeping keeping);

// A rectangle of a target's pixels.
struct ClipBox {
    int x = 0, y = 0, width = 0, height = 0;
};
// The state's clip within a target of this size; false when it leaves nothing of the target.
bool ClipWithinTarget(const DrawState& s, int targetWidth, int targetHeight, ClipBox* out);

// Whether a draw in the list goes to the GPU at all: its target is there (of this size, -1 when
// it has gone), its clip leaves something of it, and for the vertex path its texture and mask
// are there and neither is the target.
bool DrawReachesTarget(const BatchedDraw& draw, int targetWidth, int targetHeight, bool textureLive,
                       bool maskLive);

// Whether sprites of state b draw as those of a: the same in all a draw and a backend's sprite
// record take of it, which is all of it but the mask's parameters (sprites have no mask), and
// lies at its start. Asked for every sprite, and nearly always yes: a few wide loads.
[[gnu::always_inline]] inline bool SameSpriteState(const DrawState& a, const DrawState& b) {
    return std::memcmp(&a, &b, offsetof(DrawState, wrap) + sizeof b.wrap) == 0;
}

class cDrawBatch {
public:
    // Sprites a draw and the sprite store may hold: kMaxBatchQuads, or less where the records'
    // buffer is smaller.
    void SetSpriteCapacity(size_t sprites) { m_SpriteCapacity = sprites; }
    size_t SpriteCapacity() const { return m_SpriteCapacity; }

    // Whether count more sprites (quads of the vertex path) fit in their store; when not, the list
    // must go to the GPU first.
    bool RoomForSprites(size_t count) const { return m_Used[1] + count <= m_SpriteCapacity; }
    bool RoomForVertexQuads(size_t count) const { return m_Used[0] + count * 4 <= kStoreVertices; }
    // Room for count sprites of state s, their picture kept so and taking the backend's rules, in
    // the last draw when it takes them (SpriteJoins), else in a new one, which records all it
    // needs of them; where they go in the sprite store. The store has room (RoomForSprites).
    size_t AddSprites(const DrawState& s, Keeping keeping, int rules, size_t count);
    // Room for count sprites more of state s at the end of the last draw when s is the state that
    // last joined it (SameSpriteState): where they go, or SIZE_MAX when it is not, or when the
    // draw or the store is full. Such sprites join as AddSprites would join them and change
    // nothing the draw records, so nearly every sprite drawn comes through here, inline.
    size_t AddToLast(const DrawState& s, size_t count) {
        if (!m_LastJoinedOpen || !SameSpriteState(s, m_LastJoined)) return SIZE_MAX;
        BatchedDraw& last = m_Draws.back();
        if (m_Used[1] + count > m_SpriteCapacity || last.count + count > kMaxBatchQuads)
            return SIZE_MAX;
        const size_t at = m_Used[1];
        last.count += count;
        m_Used[1] += count;
        return at;
    }
    // Room for count quads of the vertex path in the last draw when it is one of the same state,
    // else in a new one; where their vertices go in the vertex store, which has room
    // (RoomForVertexQuads).
    size_t AddVertexQuads(const DrawState& s, size_t count);
    void AddClear(int target, const float color[4]);
    // Nothing more joins the last draw: a custom program draws the next alone.
    void Seal();

    // Whether a waiting draw samples the texture, or a waiting draw or clear has it as target.
    bool Uses(int texture) const;
    bool Empty() const { return m_Draws.empty(); }
    const std::vector<BatchedDraw>& Draws() const { return m_Draws; }
    size_t VertexCount() const { return m_Used[0]; }
    size_t SpriteCount() const { return m_Used[1]; }
    // The list went to the GPU (or was dropped): it starts again empty.
    void Sent();

private:
    // A new draw of state s at the end of its store.
    BatchedDraw& OpenDraw(const DrawState& s, bool sprites);
    // A page a waiting sprite samples: its picture's texture (each sprite draw records only its
    // first state).
    void MarkPage(int texture);

    // The state of the sprites that last joined the last draw, while nothing else came after them.
    DrawState m_LastJoined;
    bool m_LastJoinedOpen = false;
    std::vector<BatchedDraw> m_Draws;
    size_t m_Used[2] = {};  // vertices, sprites
    size_t m_SpriteCapacity = kMaxBatchQuads;
    std::vector<uint8_t> m_PagesSampled;  // by texture id
    std::vector<int> m_PagesMarked;
};

}  // namespace kit::backend

/*
 * Decides where each sprite, vertex quad or clear goes in the frame's list of draws. An item joins
 * the last draw when the rules here allow it; otherwise a new draw opens at the current end of its
 * store, and each add returns the item's offset in that store. AddSprites checks SpriteJoins,
 * records through TakeSprites what the draw samples and blends, and remembers the joining state so
 * that the inline AddToLast can skip those checks. A clear, a seal, a vertex add or Sent closes
 * that window.
 */
#include "platform/common/draw_batch.h"

#include <algorithm>

namespace kit::backend {

bool SpriteJoins(const BatchedDraw& draw, const DrawState& s, Keeping keeping) {
    if (draw.clear || draw.sealed || !draw.sprites) return false;
    const DrawState& b = draw.state;
    if (b.target != s.target || b.clipX1 != s.clipX1 || b.clipY1 != s.clipY1 ||
        b.clipX2 != s.clipX2 || b.clipY2 != s.clipY2)
        return false;
    const bool adds = MeaningOfBlend(s.blendMode).adds;
    // Once a draw holds kOneBlendFrom items it takes only the blend kinds it already has: a draw
    // of 300 blending sprites refuses an adding one, while a draw of 10 takes it.
    if (draw.count >= kOneBlendFrom && (adds ? !draw.adds : !draw.blends)) return false;
    if (keeping == Keeping::None) return true;
    switch (draw.sampled) {
        // A draw holding only shapes so far takes a picture of either keeping, and TakeSprites
        // then fixes what it samples.
        case Sampled::Nothing:
            return true;
        case Sampled::Pages:
            return keeping == Keeping::Page && draw.wrap == s.wrap;
        case Sampled::Own:
            return keeping == Keeping::Own && s.texture == draw.texture &&
                   draw.linear == s.linearFilter && draw.wrap == s.wrap;
    }
    return false;
}

namespace {

// What a sprite draw records when sprites of state s, kept so and taking these rules, join it (or
// start it).
void TakeSprites(BatchedDraw* draw, const DrawState& s, Keeping keeping, int rules) {
    (MeaningOfBlend(s.blendMode).adds ? draw->adds : draw->blends) = true;
    draw->rules |= rules;
    if (keeping == Keeping::None) return;
    // The first picture fixes the draw's sampling; after that, page pictures can only turn linear
    // on, never off.
    if (draw->sampled == Sampled::Nothing) {
        const bool page = keeping == Keeping::Page;
        draw->sampled = page ? Sampled::Pages : Sampled::Own;
        draw->texture = page ? 0 : s.texture;
        draw->linear = s.linearFilter;
        draw->wrap = s.wrap;
    } else if (draw->sampled == Sampled::Pages) {
        draw->linear = draw->linear || s.linearFilter;
    }
    // The page goes from kNoPage to that texture, then to kSeveralPages, and stays there for any
    // other texture.
    if (keeping == Keeping::Page && draw->page != s.texture)
        draw->page = draw->page == BatchedDraw::kNoPage ? s.texture : BatchedDraw::kSeveralPages;
}

}  // namespace

bool ClipWithinTarget(const DrawState& s, int targetWidth, int targetHeight, ClipBox* out) {
    const int x1 = std::clamp(s.clipX1, 0, targetWidth);
    const int x2 = std::clamp(s.clipX2, 0, targetWidth);
    const int y1 = std::clamp(s.clipY1, 0, targetHeight);
    const int y2 = std::clamp(s.clipY2, 0, targetHeight);
    // Clamping first shrinks a partly visible clip to the target: x 10..200 on a 100-wide target
    // gives x 10, width 90.
    if (x2 <= x1 || y2 <= y1) return false;
    *out = ClipBox{x1, y1, x2 - x1, y2 - y1};
    return true;
}

bool DrawReachesTarget(const BatchedDraw& draw, int targetWidth, int targetHeight, bool textureLive,
                       bool maskLive) {
    ClipBox clip;
    if (targetWidth < 0 || targetHeight < 0 ||
        !ClipWithinTarget(draw.state, targetWidth, targetHeight, &clip))
        return false;
    const DrawState& s = draw.state;
    // Sprites of a gone texture, or drawn into their own, were never kept.
    if (draw.sprites) return true;
    // A texture or mask that is also the target stops a vertex draw; target 0 is exempt from that
    // test.
    return (s.texture == 0 || textureLive) && (s.maskTexture == 0 || maskLive) &&
           (s.target == 0 || (s.target != s.texture && s.target != s.maskTexture));
}

BatchedDraw& cDrawBatch::OpenDraw(const DrawState& s, bool sprites) {
    BatchedDraw draw;
    draw.sprites = sprites;
    draw.state = s;
    // A new draw starts where its store is used up to, so the draws of one store lie in order
    // without gaps.
    draw.first = m_Used[sprites ? 1 : 0];
    m_Draws.push_back(draw);
    return m_Draws.back();
}

size_t cDrawBatch::AddSprites(const DrawState& s, Keeping keeping, int rules, size_t count) {
    BatchedDraw* last = m_Draws.empty() ? nullptr : &m_Draws.back();
    // A draw at 65,500 that is given 100 more opens a new draw rather than pass kMaxBatchQuads.
    if (last == nullptr || last->count + count > kMaxBatchQuads || !SpriteJoins(*last, s, keeping))
        last = &OpenDraw(s, true);
    TakeSprites(last, s, keeping, rules);
    if (keeping == Keeping::Page) MarkPage(s.texture);
    m_LastJoined = s;
    m_LastJoinedOpen = true;
    const size_t at = m_Used[1];
    last->count += count;
    m_Used[1] += count;
    return at;
}

size_t cDrawBatch::AddVertexQuads(const DrawState& s, size_t count) {
    BatchedDraw* last = m_Draws.empty() ? nullptr : &m_Draws.back();
    // Vertex draws join only on an equal state, and count holds vertices, so it is divided by four
    // to compare quads.
    if (last == nullptr || last->clear || last->sealed || last->sprites || !(last->state == s) ||
        last->count / 4 + count > kMaxBatchQuads)
        last = &OpenDraw(s, false);
    m_LastJoinedOpen = false;
    const size_t at = m_Used[0];
    last->count += count * 4;
    m_Used[0] += count * 4;
    return at;
}

void cDrawBatch::AddClear(int target, const float color[4]) {
    BatchedDraw clear;
    clear.clear = true;
    clear.state.target = target;
    std::copy(color, color + 4, clear.clearColor);
    m_Draws.push_back(clear);
    m_LastJoinedOpen = false;
}

void cDrawBatch::Seal() {
    // The mark is on the draw itself, so the next add of either kind opens a new draw.
    if (!m_Draws.empty()) m_Draws.back().sealed = true;
    m_LastJoinedOpen = false;
}

void cDrawBatch::MarkPage(int texture) {
    const size_t id = static_cast<size_t>(texture);
    // Each page is listed once, so that Sent resets only those flags.
    if (id >= m_PagesSampled.size()) m_PagesSampled.resize(id + 1, 0);
    if (m_PagesSampled[id]) return;
    m_PagesSampled[id] = 1;
    m_PagesMarked.push_back(texture);
}

bool cDrawBatch::Uses(int texture) const {
    const size_t id = static_cast<size_t>(texture);
    // The flags catch pages that sprites sample beyond the first state each draw keeps; the scan
    // skips a clear's state but still checks its target.
    if (id < m_PagesSampled.size() && m_PagesSampled[id]) return true;
    for (const BatchedDraw& draw : m_Draws) {
        if (draw.state.target == texture ||
            (!draw.clear && (draw.state.texture == texture || draw.state.maskTexture == texture ||
                             draw.texture == texture)))
            return true;
    }
    return false;
}

void cDrawBatch::Sent() {
    m_Draws.clear();
    m_Used[0] = m_Used[1] = 0;
    m_LastJoinedOpen = false;
    for (int texture : m_PagesMarked) m_PagesSampled[static_cast<size_t>(texture)] = 0;
    m_PagesMarked.clear();
}

}  // namespace kit::backend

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
    if (draw.count >= kOneBlendFrom && (adds ? !draw.adds : !draw.blends)) return false;
    if (keeping == Keeping::None) return true;
    switch (draw.sampled) {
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

// What a sprite draw records when a sprite of state s joins it (or starts it).
void TakeSprite(BatchedDraw* draw, const DrawState& s, Keeping keeping) {
    (MeaningOfBlend(s.blendMode).adds ? draw->adds : draw->blends) = true;
    if (keeping == Keeping::None) return;
    if (draw->sampled == Sampled::Nothing) {
        const bool page = keeping == Keeping::Page;
        draw->sampled = page ? Sampled::Pages : Sampled::Own;
        draw->texture = page ? 0 : s.texture;
        draw->linear = s.linearFilter;
        draw->wrap = s.wrap;
    } else if (draw->sampled == Sampled::Pages) {
        draw->linear = draw->linear || s.linearFilter;
    }
}

}  // namespace

bool DrawReachesTarget(const BatchedDraw& draw, int targetWidth, int targetHeight, bool textureLive,
                       bool maskLive) {
    if (targetWidth < 0 || targetHeight < 0) return false;
    const DrawState& s = draw.state;
    const int x1 = std::clamp(s.clipX1, 0, targetWidth);
    const int x2 = std::clamp(s.clipX2, 0, targetWidth);
    const int y1 = std::clamp(s.clipY1, 0, targetHeight);
    const int y2 = std::clamp(s.clipY2, 0, targetHeight);
    if (x2 <= x1 || y2 <= y1) return false;
    // Sprites of a gone texture, or drawn into their own, were never kept.
    if (draw.sprites) return true;
    return (s.texture == 0 || textureLive) && (s.maskTexture == 0 || maskLive) &&
           (s.target == 0 || (s.target != s.texture && s.target != s.maskTexture));
}

bool cDrawBatch::Full(bool sprites, size_t count) const {
    return sprites ? m_Used[1] + count > m_SpriteCapacity : m_Used[0] + count * 4 > kStoreVertices;
}

size_t cDrawBatch::Add(const DrawState& s, Keeping keeping, size_t count, bool sprites) {
    const size_t perItem = sprites ? 1 : 4;
    size_t& used = m_Used[sprites ? 1 : 0];
    BatchedDraw* last = m_Draws.empty() ? nullptr : &m_Draws.back();
    const bool joins =
        last != nullptr && last->count / perItem + count <= kMaxBatchQuads &&
        (sprites ? SpriteJoins(*last, s, keeping)
                 : !last->clear && !last->sealed && !last->sprites && last->state == s);
    if (!joins) {
        BatchedDraw draw;
        draw.sprites = sprites;
        draw.state = s;
        draw.first = used;
        m_Draws.push_back(draw);
        last = &m_Draws.back();
    }
    if (sprites) {
        TakeSprite(last, s, keeping);
        if (keeping == Keeping::Page) MarkPage(s.texture);
    }
    const size_t at = used;
    last->count += count * perItem;
    used += count * perItem;
    return at;
}

void cDrawBatch::AddClear(int target, const float color[4]) {
    BatchedDraw c;
    c.clear = true;
    c.state.target = target;
    std::copy(color, color + 4, c.clearColor);
    m_Draws.push_back(c);
}

void cDrawBatch::Seal() {
    if (!m_Draws.empty()) m_Draws.back().sealed = true;
}

void cDrawBatch::MarkPage(int texture) {
    const size_t id = static_cast<size_t>(texture);
    if (id >= m_PagesSampled.size()) m_PagesSampled.resize(id + 1, 0);
    if (m_PagesSampled[id]) return;
    m_PagesSampled[id] = 1;
    m_PagesMarked.push_back(texture);
}

bool cDrawBatch::Uses(int texture) const {
    const size_t id = static_cast<size_t>(texture);
    if (id < m_PagesSampled.size() && m_PagesSampled[id]) return true;
    for (const BatchedDraw& c : m_Draws) {
        if (c.state.target == texture ||
            (!c.clear && (c.state.texture == texture || c.state.maskTexture == texture ||
                          c.texture == texture)))
            return true;
    }
    return false;
}

void cDrawBatch::Sent() {
    m_Draws.clear();
    m_Used[0] = m_Used[1] = 0;
    for (int texture : m_PagesMarked) m_PagesSampled[static_cast<size_t>(texture)] = 0;
    m_PagesMarked.clear();
}

}  // namespace kit::backend

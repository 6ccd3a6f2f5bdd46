// Whether a sprite joins the open draw, case by case: the one decision both backends take, so the
// headless backend's count of draws is the real one's.
#include "platform/common/draw_batch.h"

#include <gtest/gtest.h>

namespace {

using kit::backend::BatchedDraw;
using kit::backend::cDrawBatch;
using kit::backend::DrawState;
using kit::backend::Keeping;
using kit::backend::Sampled;

DrawState StateOf(int texture, bool linear = true, bool wrap = false) {
    DrawState s;
    s.target = 7;
    s.texture = texture;
    s.linearFilter = linear;
    s.wrap = wrap;
    s.clipX2 = 800;
    s.clipY2 = 600;
    return s;
}

// An open sprite draw that has taken `count` sprites of the state (and then one of `then`).
BatchedDraw DrawOf(const DrawState& first, Keeping keeping, size_t count = 1,
                   const DrawState* then = nullptr) {
    cDrawBatch batch;
    batch.Add(first, keeping, count, true);
    if (then) batch.Add(*then, keeping, 1, true);
    return batch.Draws().back();
}

TEST(DrawBatchTest, ASpriteJoinsTheOpenDrawOnlyWhereItSamplesWhatTheDrawSamples) {
    const int page = 3, otherPage = 4, own = 9, otherOwn = 10;
    DrawState otherClip = StateOf(page);
    otherClip.clipX1 = 1;
    DrawState otherTarget = StateOf(page);
    otherTarget.target = 8;
    DrawState added = StateOf(page);
    added.blendMode = BlendAdd;
    added.textureAlpha = false;
    BatchedDraw sealed = DrawOf(StateOf(page), Keeping::Page);
    sealed.sealed = true;
    BatchedDraw vertexPath = DrawOf(StateOf(page), Keeping::Page);
    vertexPath.sprites = false;
    BatchedDraw clear;
    clear.clear = true;
    clear.state = StateOf(0);
    DrawState addedShape = StateOf(0);
    addedShape.blendMode = BlendAdd;
    const size_t big = kit::backend::kOneBlendFrom;
    const DrawState blended = StateOf(page);
    struct Case {
        const char* what;
        BatchedDraw draw;
        DrawState sprite;
        Keeping keeping;
        bool joins;
    };
    const Case cases[] = {
        {"another page", DrawOf(StateOf(page), Keeping::Page), StateOf(otherPage), Keeping::Page,
         true},
        {"a page, other rules", DrawOf(StateOf(page), Keeping::Page), added, Keeping::Page, true},
        {"a page, nearest into linear", DrawOf(StateOf(page), Keeping::Page),
         StateOf(otherPage, false), Keeping::Page, true},
        {"a page, wrapped", DrawOf(StateOf(page), Keeping::Page), StateOf(page, true, true),
         Keeping::Page, false},
        {"a page after a texture of its own", DrawOf(StateOf(own), Keeping::Own), StateOf(page),
         Keeping::Page, false},
        {"a texture of its own among pages", DrawOf(StateOf(page), Keeping::Page), StateOf(own),
         Keeping::Own, false},
        {"the same texture of its own", DrawOf(StateOf(own), Keeping::Own), StateOf(own),
         Keeping::Own, true},
        {"another texture of its own", DrawOf(StateOf(own), Keeping::Own), StateOf(otherOwn),
         Keeping::Own, false},
        {"its own texture, filtered otherwise", DrawOf(StateOf(own), Keeping::Own),
         StateOf(own, false), Keeping::Own, false},
        {"a shape among pages", DrawOf(StateOf(page), Keeping::Page), StateOf(0), Keeping::None,
         true},
        {"a shape by a texture of its own", DrawOf(StateOf(own), Keeping::Own), StateOf(0),
         Keeping::None, true},
        {"a texture of its own after shapes", DrawOf(StateOf(0), Keeping::None), StateOf(own),
         Keeping::Own, true},
        {"a page after shapes", DrawOf(StateOf(0), Keeping::None), StateOf(page), Keeping::Page,
         true},
        {"another clip", DrawOf(StateOf(page), Keeping::Page), otherClip, Keeping::Page, false},
        {"another target", DrawOf(StateOf(page), Keeping::Page), otherTarget, Keeping::Page, false},
        {"a sealed draw", sealed, StateOf(page), Keeping::Page, false},
        {"a draw of the vertex path", vertexPath, StateOf(page), Keeping::Page, false},
        {"a clear", clear, StateOf(page), Keeping::Page, false},
        // A big draw of one blend takes no sprite of the other; a smaller one, or one of both
        // already, takes both.
        {"adding into a big blending draw", DrawOf(blended, Keeping::Page, big), added,
         Keeping::Page, false},
        {"blending into a big adding draw", DrawOf(added, Keeping::Page, big), StateOf(otherPage),
         Keeping::Page, false},
        {"an adding shape into a big blending draw", DrawOf(blended, Keeping::Page, big),
         addedShape, Keeping::None, false},
        {"blending into a big blending draw", DrawOf(blended, Keeping::Page, big),
         StateOf(otherPage), Keeping::Page, true},
        {"adding into a blending draw one short of big", DrawOf(blended, Keeping::Page, big - 1),
         added, Keeping::Page, true},
        {"adding into a big draw of both", DrawOf(blended, Keeping::Page, big - 1, &added), added,
         Keeping::Page, true},
        {"blending into a big draw of both", DrawOf(blended, Keeping::Page, big - 1, &added),
         blended, Keeping::Page, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::backend::SpriteJoins(c.draw, c.sprite, c.keeping), c.joins) << c.what;
}

// The draw keeps what its first picture asks of the sampler; pages are filtered linearly as soon
// as one sprite on them asks for it. A page a waiting sprite samples is in use until the list is
// sent, so a change to it waits for them.
TEST(DrawBatchTest, ADrawRecordsWhatItSamplesAndThePagesItUses) {
    cDrawBatch batch;
    batch.Add(StateOf(0), Keeping::None, 2, true);
    EXPECT_EQ(batch.Draws().back().sampled, Sampled::Nothing);
    batch.Add(StateOf(3, false), Keeping::Page, 1, true);
    batch.Add(StateOf(4, true), Keeping::Page, 1, true);
    ASSERT_EQ(batch.Draws().size(), 1u);
    EXPECT_EQ(batch.Draws().back().sampled, Sampled::Pages);
    EXPECT_TRUE(batch.Draws().back().linear);
    EXPECT_EQ(batch.SpriteCount(), 4u);
    EXPECT_TRUE(batch.Uses(4));  // not the draw's first state, but sampled by it
    EXPECT_TRUE(batch.Uses(7));  // the target
    EXPECT_FALSE(batch.Uses(5));
    batch.Add(StateOf(9, false), Keeping::Own, 1, true);
    ASSERT_EQ(batch.Draws().size(), 2u);
    EXPECT_EQ(batch.Draws().back().texture, 9);
    EXPECT_FALSE(batch.Draws().back().linear);
    batch.Sent();
    EXPECT_TRUE(batch.Empty());
    EXPECT_FALSE(batch.Uses(4));
}

TEST(DrawBatchTest, ADrawHoldsAtMostTheQuadsOfOneIndexBuffer) {
    cDrawBatch batch;
    batch.Add(StateOf(3), Keeping::Page, kit::backend::kMaxBatchQuads - 1, true);
    batch.Add(StateOf(3), Keeping::Page, 1, true);
    EXPECT_EQ(batch.Draws().size(), 1u);
    EXPECT_TRUE(batch.Full(true, 1));
    batch.Sent();
    batch.Add(StateOf(3), Keeping::Page, 10, false);
    batch.Add(StateOf(3), Keeping::Page, kit::backend::kMaxBatchQuads - 5, false);
    EXPECT_EQ(batch.Draws().size(), 2u);
}

TEST(DrawBatchTest, ADrawReachesItsTargetOnlyWithSomethingOfItInTheClip) {
    BatchedDraw sprites = DrawOf(StateOf(3), Keeping::Page);
    EXPECT_TRUE(kit::backend::DrawReachesTarget(sprites, 100, 50, true, false));
    EXPECT_FALSE(kit::backend::DrawReachesTarget(sprites, -1, -1, true, false));  // gone
    sprites.state.clipX1 = 100;
    EXPECT_FALSE(kit::backend::DrawReachesTarget(sprites, 100, 50, true, false));
    BatchedDraw vertexPath = DrawOf(StateOf(3), Keeping::Page);
    vertexPath.sprites = false;
    vertexPath.state.maskTexture = 5;
    EXPECT_TRUE(kit::backend::DrawReachesTarget(vertexPath, 100, 50, true, true));
    EXPECT_FALSE(kit::backend::DrawReachesTarget(vertexPath, 100, 50, true, false));
    vertexPath.state.target = 5;  // into its own mask
    EXPECT_FALSE(kit::backend::DrawReachesTarget(vertexPath, 100, 50, true, true));
}

}  // namespace

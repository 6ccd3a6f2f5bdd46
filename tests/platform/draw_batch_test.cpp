// Whether a sprite joins the open draw, case by case: the one decision both backends take, so the
// headless backend's count of draws is the real one's.
#include "platform/common/draw_batch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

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

// The rules the backend gives the first sprites of a draw, and a later one: a draw runs the
// rules of all its sprites.
constexpr int kFirstRules = 1, kLaterRules = 2;

// A batch whose last draw is an open sprite draw that has taken `count` sprites of the state (and
// then one of `then`).
cDrawBatch Holding(const DrawState& first, Keeping keeping, size_t count = 1,
                   const DrawState* then = nullptr) {
    cDrawBatch batch;
    batch.AddSprites(first, keeping, kFirstRules, count);
    if (then) batch.AddSprites(*then, keeping, kFirstRules, 1);
    return batch;
}

// Whether a sprite joins the open draw, and what the draw it lands in ends with: the page its
// pictures lie on, the rules, whether it adds and whether it blends.
TEST(DrawBatchTest, ASpriteJoinsTheOpenDrawOnlyWhereItSamplesWhatTheDrawSamples) {
    const int page = 3, otherPage = 4, own = 9, otherOwn = 10;
    DrawState otherClip = StateOf(page);
    otherClip.clipX1 = 1;
    DrawState otherTarget = StateOf(page);
    otherTarget.target = 8;
    DrawState added = StateOf(page);
    added.blendMode = BlendAdd;
    added.textureAlpha = false;
    cDrawBatch sealed = Holding(StateOf(page), Keeping::Page);
    sealed.Seal();
    cDrawBatch vertexPath;
    vertexPath.AddVertexQuads(StateOf(page), 1);
    cDrawBatch clear;
    const float black[4] = {};
    clear.AddClear(7, black);
    DrawState addedShape = StateOf(0);
    addedShape.blendMode = BlendAdd;
    const size_t big = kit::backend::kOneBlendFrom;
    const DrawState blended = StateOf(page);
    const DrawState onOtherPage = StateOf(otherPage);
    const int none = BatchedDraw::kNoPage, several = BatchedDraw::kSeveralPages;
    struct Case {
        const char* what;
        cDrawBatch batch;
        DrawState sprite;
        Keeping keeping;
        bool joins;
        int page;  // the page of the draw it lands in
    };
    const Case cases[] = {
        {"another page", Holding(StateOf(page), Keeping::Page), StateOf(otherPage), Keeping::Page,
         true, several},
        {"the first page after another", Holding(StateOf(page), Keeping::Page, 1, &onOtherPage),
         StateOf(page), Keeping::Page, true, several},
        {"a page, other rules", Holding(StateOf(page), Keeping::Page), added, Keeping::Page, true,
         page},
        {"a page, nearest into linear", Holding(StateOf(page), Keeping::Page),
         StateOf(otherPage, false), Keeping::Page, true, several},
        {"a page, wrapped", Holding(StateOf(page), Keeping::Page), StateOf(page, true, true),
         Keeping::Page, false, page},
        {"a page after a texture of its own", Holding(StateOf(own), Keeping::Own), StateOf(page),
         Keeping::Page, false, page},
        {"a texture of its own among pages", Holding(StateOf(page), Keeping::Page), StateOf(own),
         Keeping::Own, false, none},
        {"the same texture of its own", Holding(StateOf(own), Keeping::Own), StateOf(own),
         Keeping::Own, true, none},
        {"another texture of its own", Holding(StateOf(own), Keeping::Own), StateOf(otherOwn),
         Keeping::Own, false, none},
        {"its own texture, filtered otherwise", Holding(StateOf(own), Keeping::Own),
         StateOf(own, false), Keeping::Own, false, none},
        {"a shape among pages", Holding(StateOf(page), Keeping::Page), StateOf(0), Keeping::None,
         true, page},
        {"a shape by a texture of its own", Holding(StateOf(own), Keeping::Own), StateOf(0),
         Keeping::None, true, none},
        {"a texture of its own after shapes", Holding(StateOf(0), Keeping::None), StateOf(own),
         Keeping::Own, true, none},
        {"a page after shapes", Holding(StateOf(0), Keeping::None), StateOf(page), Keeping::Page,
         true, page},
        {"another clip", Holding(StateOf(page), Keeping::Page), otherClip, Keeping::Page, false,
         page},
        {"another target", Holding(StateOf(page), Keeping::Page), otherTarget, Keeping::Page, false,
         page},
        {"a sealed draw", sealed, StateOf(page), Keeping::Page, false, page},
        {"a draw of the vertex path", vertexPath, StateOf(page), Keeping::Page, false, page},
        {"a clear", clear, StateOf(page), Keeping::Page, false, page},
        // A big draw of one blend takes no sprite of the other; a smaller one, or one of both
        // already, takes both.
        {"adding into a big blending draw", Holding(blended, Keeping::Page, big), added,
         Keeping::Page, false, page},
        {"blending into a big adding draw", Holding(added, Keeping::Page, big), StateOf(otherPage),
         Keeping::Page, false, otherPage},
        {"an adding shape into a big blending draw", Holding(blended, Keeping::Page, big),
         addedShape, Keeping::None, false, none},
        {"blending into a big blending draw", Holding(blended, Keeping::Page, big),
         StateOf(otherPage), Keeping::Page, true, several},
        {"adding into a blending draw one short of big", Holding(blended, Keeping::Page, big - 1),
         added, Keeping::Page, true, page},
        {"adding into a big draw of both", Holding(blended, Keeping::Page, big - 1, &added), added,
         Keeping::Page, true, page},
        {"blending into a big draw of both", Holding(blended, Keeping::Page, big - 1, &added),
         blended, Keeping::Page, true, page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BatchedDraw before = c.batch.Draws().back();
        EXPECT_EQ(kit::backend::SpriteJoins(before, c.sprite, c.keeping), c.joins);
        cDrawBatch batch = c.batch;
        batch.AddSprites(c.sprite, c.keeping, kLaterRules, 1);
        const size_t draws = c.batch.Draws().size() + (c.joins ? 0 : 1);
        ASSERT_EQ(batch.Draws().size(), draws);
        const BatchedDraw& after = batch.Draws().back();
        EXPECT_EQ(after.count, c.joins ? before.count + 1 : 1);
        EXPECT_EQ(after.page, c.page);
        EXPECT_EQ(after.rules, c.joins ? kFirstRules | kLaterRules : kLaterRules);
        const bool adds = c.sprite.blendMode == BlendAdd;
        EXPECT_EQ(after.adds, adds || (c.joins && before.adds));
        EXPECT_EQ(after.blends, !adds || (c.joins && before.blends));
    }
}

// What a draw ends with, all of it.
auto Fields(const BatchedDraw& d) {
    return std::make_tuple(d.clear, d.sealed, d.sprites, d.first, d.count, d.sampled, d.texture,
                           d.linear, d.wrap, d.page, d.adds, d.blends, d.rules);
}

// More sprites of the state that last joined go on the last draw without asking SpriteJoins: only
// where nothing came after that state and it is the same in everything a sprite's draw takes, and
// then exactly as AddSprites would put them.
TEST(DrawBatchTest, MoreOfTheStateThatLastJoinedGoWhereAddSpritesWouldPutThem) {
    const int page = 3;
    const DrawState first = StateOf(page);
    using Change = void (*)(DrawState&);
    const struct {
        const char* what;
        Change change;
        bool taken;
    } states[] = {
        {"the same state", [](DrawState&) {}, true},
        {"another mask border, with no mask", [](DrawState& s) { s.maskBorder = 0.5f; }, true},
        {"another target", [](DrawState& s) { s.target = 8; }, false},
        {"another texture", [](DrawState& s) { s.texture = 4; }, false},
        {"a mask", [](DrawState& s) { s.maskTexture = 5; }, false},
        {"another blend", [](DrawState& s) { s.blendMode = BlendAdd; }, false},
        {"another clip left", [](DrawState& s) { s.clipX1 = 1; }, false},
        {"another clip top", [](DrawState& s) { s.clipY1 = 1; }, false},
        {"another clip right", [](DrawState& s) { s.clipX2 = 799; }, false},
        {"another clip bottom", [](DrawState& s) { s.clipY2 = 599; }, false},
        {"the texture's alpha left out", [](DrawState& s) { s.textureAlpha = false; }, false},
        {"nearest", [](DrawState& s) { s.linearFilter = false; }, false},
        {"wrapped", [](DrawState& s) { s.wrap = true; }, false},
    };
    for (const auto& c : states) {
        SCOPED_TRACE(c.what);
        DrawState s = first;
        c.change(s);
        cDrawBatch batch = Holding(first, Keeping::Page, 2);
        cDrawBatch slow = batch;
        const size_t at = batch.AddToLast(s, 3);
        EXPECT_EQ(at != SIZE_MAX, c.taken);
        if (!c.taken) continue;
        EXPECT_EQ(at, slow.AddSprites(s, Keeping::Page, kFirstRules, 3));
        ASSERT_EQ(batch.Draws().size(), slow.Draws().size());
        EXPECT_EQ(Fields(batch.Draws().back()), Fields(slow.Draws().back()));
        EXPECT_EQ(batch.SpriteCount(), slow.SpriteCount());
    }
    // Whatever comes after the state that joined ends its run, though it may leave the draw open.
    const struct {
        const char* what;
        void (*after)(cDrawBatch&);
    } afters[] = {
        {"a clear",
         [](cDrawBatch& b) {
             const float black[4] = {};
             b.AddClear(7, black);
         }},
        {"quads of the vertex path", [](cDrawBatch& b) { b.AddVertexQuads(StateOf(3), 1); }},
        {"a seal", [](cDrawBatch& b) { b.Seal(); }},
        {"the list sent", [](cDrawBatch& b) { b.Sent(); }},
        {"sprites of another state",
         [](cDrawBatch& b) { b.AddSprites(StateOf(4), Keeping::Page, kFirstRules, 1); }},
    };
    for (const auto& c : afters) {
        SCOPED_TRACE(c.what);
        cDrawBatch batch = Holding(first, Keeping::Page);
        c.after(batch);
        EXPECT_EQ(batch.AddToLast(first, 1), SIZE_MAX);
    }
    // Nor past what a draw or the store holds.
    cDrawBatch full = Holding(first, Keeping::Page, kit::backend::kMaxBatchQuads - 1);
    EXPECT_EQ(full.AddToLast(first, 2), SIZE_MAX);
    EXPECT_NE(full.AddToLast(first, 1), SIZE_MAX);
    cDrawBatch small;
    small.SetSpriteCapacity(4);
    small.AddSprites(first, Keeping::Page, kFirstRules, 3);
    EXPECT_EQ(small.AddToLast(first, 2), SIZE_MAX);
    EXPECT_EQ(small.AddToLast(first, 1), 3u);
}

// The draw keeps what its first picture asks of the sampler; pages are filtered linearly as soon
// as one sprite on them asks for it. A page a waiting sprite samples is in use until the list is
// sent, so a change to it waits for them.
TEST(DrawBatchTest, ADrawRecordsWhatItSamplesAndThePagesItUses) {
    cDrawBatch batch;
    batch.AddSprites(StateOf(0), Keeping::None, 0, 2);
    EXPECT_EQ(batch.Draws().back().sampled, Sampled::Nothing);
    batch.AddSprites(StateOf(3, false), Keeping::Page, 0, 1);
    batch.AddSprites(StateOf(4, true), Keeping::Page, 0, 1);
    ASSERT_EQ(batch.Draws().size(), 1u);
    EXPECT_EQ(batch.Draws().back().sampled, Sampled::Pages);
    EXPECT_TRUE(batch.Draws().back().linear);
    EXPECT_EQ(batch.SpriteCount(), 4u);
    EXPECT_TRUE(batch.Uses(4));  // not the draw's first state, but sampled by it
    EXPECT_TRUE(batch.Uses(7));  // the target
    EXPECT_FALSE(batch.Uses(5));
    batch.AddSprites(StateOf(9, false), Keeping::Own, 0, 1);
    ASSERT_EQ(batch.Draws().size(), 2u);
    EXPECT_EQ(batch.Draws().back().texture, 9);
    EXPECT_FALSE(batch.Draws().back().linear);
    batch.Sent();
    EXPECT_TRUE(batch.Empty());
    EXPECT_FALSE(batch.Uses(4));
}

TEST(DrawBatchTest, ADrawHoldsAtMostTheQuadsOfOneIndexBuffer) {
    cDrawBatch batch;
    batch.AddSprites(StateOf(3), Keeping::Page, 0, kit::backend::kMaxBatchQuads - 1);
    batch.AddSprites(StateOf(3), Keeping::Page, 0, 1);
    EXPECT_EQ(batch.Draws().size(), 1u);
    EXPECT_FALSE(batch.RoomForSprites(1));
    batch.Sent();
    batch.AddVertexQuads(StateOf(3), 10);
    batch.AddVertexQuads(StateOf(3), kit::backend::kMaxBatchQuads - 5);
    EXPECT_EQ(batch.Draws().size(), 2u);
}

// Items of one call go in runs of what a draw holds, each item once and in order; a run that is
// refused (its items would draw nothing) ends them.
TEST(DrawBatchTest, ItemsGoInRunsOfWhatADrawHolds) {
    using Runs = std::vector<std::pair<int, int>>;  // first, count
    const struct {
        int count;
        Runs runs;
    } cases[] = {
        {0, {}},
        {3, {{0, 3}}},
        {4, {{0, 4}}},
        {9, {{0, 4}, {4, 4}, {8, 1}}},
    };
    for (const auto& c : cases) {
        Runs runs;
        kit::backend::TakeInRuns(c.count, 4, [&](int first, int n) {
            runs.emplace_back(first, n);
            return true;
        });
        EXPECT_EQ(runs, c.runs) << c.count << " items";
    }
    Runs runs;
    kit::backend::TakeInRuns(9, 4, [&](int first, int n) {
        runs.emplace_back(first, n);
        return first == 0;
    });
    EXPECT_EQ(runs, (Runs{{0, 4}, {4, 4}})) << "a refused run ends them";
}

TEST(DrawBatchTest, ADrawReachesItsTargetOnlyWithSomethingOfItInTheClip) {
    BatchedDraw sprites = Holding(StateOf(3), Keeping::Page).Draws().back();
    EXPECT_TRUE(kit::backend::DrawReachesTarget(sprites, 100, 50, true, false));
    // The clip (0, 0)-(800, 600) within the target is the target's whole.
    kit::backend::ClipBox clip;
    ASSERT_TRUE(kit::backend::ClipWithinTarget(sprites.state, 100, 50, &clip));
    EXPECT_EQ(std::vector<int>({clip.x, clip.y, clip.width, clip.height}),
              std::vector<int>({0, 0, 100, 50}));
    DrawState inside = StateOf(3);
    inside.clipX1 = 10;
    inside.clipY1 = -5;
    inside.clipX2 = 30;
    ASSERT_TRUE(kit::backend::ClipWithinTarget(inside, 100, 50, &clip));
    EXPECT_EQ(std::vector<int>({clip.x, clip.y, clip.width, clip.height}),
              std::vector<int>({10, 0, 20, 50}));
    EXPECT_FALSE(kit::backend::DrawReachesTarget(sprites, -1, -1, true, false));  // gone
    sprites.state.clipX1 = 100;
    EXPECT_FALSE(kit::backend::DrawReachesTarget(sprites, 100, 50, true, false));
    DrawState masked = StateOf(3);
    masked.maskTexture = 5;
    cDrawBatch batch;
    batch.AddVertexQuads(masked, 1);
    BatchedDraw vertexPath = batch.Draws().back();
    EXPECT_TRUE(kit::backend::DrawReachesTarget(vertexPath, 100, 50, true, true));
    EXPECT_FALSE(kit::backend::DrawReachesTarget(vertexPath, 100, 50, true, false));
    vertexPath.state.target = 5;  // into its own mask
    EXPECT_FALSE(kit::backend::DrawReachesTarget(vertexPath, 100, 50, true, true));
}

}  // namespace

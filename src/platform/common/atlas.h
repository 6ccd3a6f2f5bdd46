// The shared pages: square pages of the backend's on which the image tables' small pictures and
// the fonts' glyph rooms lie, so that draws of different pictures (and the text about them) go to
// the GPU together. cAtlasPacker finds the places on pages; cSharedPages owns the pages: it takes
// and gives back places, making and freeing the pages' textures, and plans the places of the
// pictures queued for loading.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/kit.h"

namespace kit {

struct AtlasSlot {
    int page = -1;  // index into the packer's pages; -1 for none
    int x = 0, y = 0, width = 0, height = 0;
    int side = 0;  // of the shared pages it was taken on
};

// Square pages of one side, each filled along its skyline: a picture goes where its top edge
// ends lowest (leftmost among equals), so pictures of mixed heights waste little room between
// them. A freed slot is taken again by a picture that fits in it, so loading and freeing the same
// pictures over and over does not grow the pages.
class cAtlasPacker {
public:
    explicit cAtlasPacker(int side) : m_Side(side) {}

    int Side() const { return m_Side; }
    // A place for width x height; opens a page when none has room. page -1 when it cannot fit.
    AtlasSlot Place(int width, int height);
    // Gives the slot back; true when its page is empty now (and forgotten until opened again).
    bool Release(const AtlasSlot& slot);
    bool PageOpen(int page) const;
    int OpenPages() const;

private:
    // The filled height over [x, x + width), left to right, covering the page's width.
    struct Skyline {
        int x = 0, y = 0, width = 0;
    };
    struct Page {
        bool open = false;
        int live = 0;
        std::vector<Skyline> skyline;
        std::vector<AtlasSlot> freed;
    };
    bool PlaceOnPage(int page, int width, int height, AtlasSlot* out);
    // Where width x height rests on the skyline from segment first on: its top; false off the page.
    bool RestingPlace(const Page& page, size_t first, int width, int height, int* y) const;
    static void RaiseSkyline(Page* page, int x, int top, int width);

    int m_Side;
    std::vector<Page> m_Pages;
};

// A picture's cells lie on the pages with their edge pixels once more about them, so that
// filtering at a cell's edge reads what it would at the edge of a texture of its own and never a
// neighbour.
constexpr int kPicturePadding = 1;

// Whether LoadImageDivided cuts a width x height picture as the shape asks: total cells (at least
// one, and no more than the grid holds) of cellWidth x cellHeight, across cells a row and down
// rows, the grid within the picture. What this refuses loads nothing, so it takes no room.
bool DividesPicture(const ImageLoadShape& shape, int width, int height);

class cSharedPages {
public:
    static cSharedPages& GetInstance();

    // The side of the pages, as the backend packs them now; 0 when it keeps none (each picture on
    // a texture of its own).
    int Side() const;
    // Whether a picture's cells of this size go on the pages: those of up to half the side each
    // way, and long thin ones of up to an eighth of a page (a laser's ray), so that they draw with
    // the sprites about them. A bigger one keeps a texture of its own.
    bool FitsPicture(int cellWidth, int cellHeight) const;
    // Whether a font's glyph room of side x side goes on the pages: one of up to half their side,
    // so that text draws with the pictures about it. A bigger one keeps a texture of its own.
    bool FitsGlyphRoom(int side) const;
    // A place of width x height (no more than the side either way) on a page, the page made if it
    // is new: the page's texture, or 0 (nothing kept) when there is no room or the page cannot
    // be made.
    int Take(int width, int height, AtlasSlot* out);
    // Frees the place, and its page with its last place.
    void GiveBack(const AtlasSlot& slot);

    // The places a queued picture of this size and shape will take, added to those of the
    // pictures queued before it: the backend is told how many pages they all come to, so it
    // makes them at once when the first is needed. The plan places the cells as the loads will,
    // on a copy of the pages as they were when the queue began; the loads take the queued
    // pictures in that order.
    void PlanPicture(int width, int height, const ImageLoadShape& shape);
    // The queue has ended: nothing more is planned.
    void EndPlan();

private:
    // The pages of one side. The game's backend keeps one side; a test that changes it starts on
    // pages of the new side, those of the old one kept until their places are given back.
    struct Pages {
        explicit Pages(int side) : packer(side) {}
        cAtlasPacker packer;
        std::vector<int> textures;  // by page index, 0 for none
    };
    cSharedPages() = default;
    Pages& OfSide(int side);

    std::vector<Pages> m_Pages;
    bool m_Planning = false;
    cAtlasPacker m_Plan{0};
};

}  // namespace kit

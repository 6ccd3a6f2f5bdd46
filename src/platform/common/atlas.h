// Where the pictures of the image tables go on shared pages, so that draws of different pictures
// can go to the GPU together. Only the places: the image table makes the pages' textures.
#pragma once

#include <cstddef>
#include <vector>

namespace kit {

struct AtlasSlot {
    int page = -1;  // index into the packer's pages; -1 for none
    int x = 0, y = 0, width = 0, height = 0;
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

}  // namespace kit

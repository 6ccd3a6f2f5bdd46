/*
 * Packs rectangles onto square pages along a skyline, and keeps one process-wide set of such pages
 * whose textures are made and freed with their places. Place tries each open page in index order,
 * then reopens the first closed page entry or appends one. PlaceOnPage prefers a freed slot, else
 * the lowest resting place, after which RaiseSkyline rewrites the skyline. cSharedPages keeps one
 * packer per page side, makes a page's texture in Take the first time that page is used, and
 * deletes it when Release reports the page empty. PlanPicture replays queued placements on a copy
 * of the packer only to count pages for the backend.
 */
#include "platform/common/atlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/backend.h"

namespace kit {

// Starts at segment first's left edge and takes the highest segment under the whole width.
// Example: skyline {0,0,4},{4,3,4} and width 6 from segment 0 spans both, so top is 3.
bool cAtlasPacker::RestingPlace(const Page& page, size_t first, int width, int height,
                                int* y) const {
    const int x = page.skyline[first].x;
    // Written as x > side - width so the sum cannot overflow.
    if (x > m_Side - width) return false;
    int top = 0;
    for (size_t i = first; i < page.skyline.size() && page.skyline[i].x < x + width; ++i)
        top = std::max(top, page.skyline[i].y);
    if (top > m_Side - height) return false;
    *y = top;
    return true;
}

// Rebuilds the skyline: segments left of x stay, the first overlapping one is cut into its left
// part, the new raised segment and any right remainder, and fully covered segments vanish.
// Example: {0,0,8} with x 0, width 3, top 5 gives {0,5,3},{3,0,5}.
void cAtlasPacker::RaiseSkyline(Page* page, int x, int top, int width) {
    std::vector<Skyline> raised;
    raised.reserve(page->skyline.size() + 2);
    bool placed = false;
    for (const Skyline& s : page->skyline) {
        const int end = s.x + s.width;
        if (end <= x) {
            raised.push_back(s);
            continue;
        }
        if (s.x < x) raised.push_back(Skyline{s.x, s.y, x - s.x});
        if (!placed) raised.push_back(Skyline{x, top, width});
        placed = true;
        const int from = std::max(s.x, x + width);
        if (end > from) raised.push_back(Skyline{from, s.y, end - from});
    }
    // Neighbours at one height become one.
    page->skyline.clear();
    for (const Skyline& s : raised) {
        if (!page->skyline.empty() && page->skyline.back().y == s.y)
            page->skyline.back().width += s.width;
        else
            page->skyline.push_back(s);
    }
}

bool cAtlasPacker::PlaceOnPage(int index, int width, int height, AtlasSlot* out) {
    Page& page = m_Pages[static_cast<size_t>(index)];
    // A freed slot first, if this fits in it without wasting most of it.
    for (size_t i = 0; i < page.freed.size(); ++i) {
        const AtlasSlot& f = page.freed[i];
        // Accepts a freed slot only if its area is at most twice the request: a freed 4x4 (16)
        // takes a 3x3 (9 gives 18) but not a 2x2 (8). The whole freed slot is handed out at its
        // own size.
        if (f.width >= width && f.height >= height && f.width * f.height <= 2 * width * height) {
            *out = f;
            page.freed.erase(page.freed.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    bool found = false;
    int bestX = 0, bestY = 0;
    for (size_t i = 0; i < page.skyline.size(); ++i) {
        int y = 0;
        if (!RestingPlace(page, i, width, height, &y)) continue;
        // Strict less-than keeps the leftmost of equal heights, since segments run left to right.
        if (!found || y < bestY) {
            found = true;
            bestX = page.skyline[i].x;
            bestY = y;
        }
    }
    if (!found) return false;
    RaiseSkyline(&page, bestX, bestY + height, width);
    *out = AtlasSlot{index, bestX, bestY, width, height};
    return true;
}

AtlasSlot cAtlasPacker::Place(int width, int height) {
    // Sizes that can never fit return the default slot, page -1.
    if (width <= 0 || height <= 0 || width > m_Side || height > m_Side) return AtlasSlot{};
    AtlasSlot slot;
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        if (m_Pages[i].open && PlaceOnPage(static_cast<int>(i), width, height, &slot)) {
            ++m_Pages[i].live;
            return slot;
        }
    }
    // A closed entry is reused before the page list grows, so page indices stay small.
    size_t fresh = 0;
    while (fresh < m_Pages.size() && m_Pages[fresh].open) ++fresh;
    if (fresh == m_Pages.size()) m_Pages.emplace_back();
    m_Pages[fresh] = Page{};
    m_Pages[fresh].open = true;
    m_Pages[fresh].skyline.push_back(Skyline{0, 0, m_Side});
    // On a fresh page the skyline is one segment of the full side and the size was checked above,
    // so this placement succeeds.
    PlaceOnPage(static_cast<int>(fresh), width, height, &slot);
    ++m_Pages[fresh].live;
    return slot;
}

bool cAtlasPacker::Release(const AtlasSlot& slot) {
    if (!PageOpen(slot.page)) return false;
    Page& page = m_Pages[static_cast<size_t>(slot.page)];
    // live counts slots out on the page; while any remain, the slot joins freed for reuse, and at
    // zero the page resets to closed with its skyline and freed slots dropped.
    if (--page.live > 0) {
        page.freed.push_back(slot);
        return false;
    }
    page = Page{};
    return true;
}

bool cAtlasPacker::PageOpen(int page) const {
    return page >= 0 && page < static_cast<int>(m_Pages.size()) &&
           m_Pages[static_cast<size_t>(page)].open;
}

int cAtlasPacker::OpenPages() const {
    int open = 0;
    for (const Page& page : m_Pages) open += page.open;
    return open;
}

bool DividesPicture(const ImageLoadShape& shape, int width, int height) {
    if (shape.total <= 0 || shape.across <= 0 || shape.down <= 0 || shape.cellWidth <= 0 ||
        shape.cellHeight <= 0)
        return false;
    // Products widened to 64 bits so large grids cannot overflow.
    return int64_t{shape.total} <= int64_t{shape.across} * shape.down &&
           int64_t{shape.across} * shape.cellWidth <= width &&
           int64_t{shape.down} * shape.cellHeight <= height;
}

// ---- the shared pages ----

// Never destroyed: game-wide objects free their pictures in their destructors at exit.
cSharedPages& cSharedPages::GetInstance() {
    static cSharedPages* const pages = new cSharedPages;
    return *pages;
}

int cSharedPages::Side() const {
    // A negative side from the backend reads as 0, meaning no pages.
    return std::max(backend::AtlasPageSide(), 0);
}

cSharedPages::Pages& cSharedPages::OfSide(int side) {
    for (Pages& pages : m_Pages)
        if (pages.packer.Side() == side) return pages;
    return m_Pages.emplace_back(side);
}

bool cSharedPages::FitsPicture(int cellWidth, int cellHeight) const {
    const int64_t side = Side();
    const int64_t width = cellWidth + 2 * kPicturePadding;
    const int64_t height = cellHeight + 2 * kPicturePadding;
    if (side <= 0 || width > side || height > side) return false;
    // Example with side 256: a 100x100 cell pads to 102x102, under half the side each way; a
    // 200x20 cell pads to 202x22 = 4444, under 65536/8 = 8192.
    return (width <= side / 2 && height <= side / 2) || width * height <= side * side / 8;
}

bool cSharedPages::FitsGlyphRoom(int side) const {
    return side > 0 && side <= Side() / 2;
}

int cSharedPages::Take(int width, int height, AtlasSlot* out) {
    const int side = Side();
    if (side <= 0 || width <= 0 || height <= 0 || width > side || height > side) return 0;
    Pages& pages = OfSide(side);
    AtlasSlot slot = pages.packer.Place(width, height);
    if (slot.page < 0) return 0;
    slot.side = side;
    const size_t page = static_cast<size_t>(slot.page);
    if (pages.textures.size() <= page) pages.textures.resize(page + 1, 0);
    if (pages.textures[page] == 0) pages.textures[page] = backend::CreateAtlasPage(side);
    // A texture id of 0 or below means the page could not be made; the slot goes back so the
    // packer's live count stays true.
    if (pages.textures[page] <= 0) {
        pages.textures[page] = 0;
        GiveBack(slot);
        return 0;
    }
    *out = slot;
    return pages.textures[page];
}

void cSharedPages::GiveBack(const AtlasSlot& slot) {
    if (slot.page < 0 || slot.side <= 0) return;
    Pages& pages = OfSide(slot.side);
    // Only when the packer reports the page emptied is its texture deleted and its entry cleared.
    if (!pages.packer.Release(slot)) return;
    backend::DeleteTexture(pages.textures[static_cast<size_t>(slot.page)]);
    pages.textures[static_cast<size_t>(slot.page)] = 0;
}

void cSharedPages::PlanPicture(int width, int height, const ImageLoadShape& shape) {
    if (shape.mask) return;  // a blend mask keeps a texture of its own
    int count = 1, cellWidth = width, cellHeight = height;
    if (shape.total > 0) {
        if (!DividesPicture(shape, width, height)) return;
        count = shape.total;
        cellWidth = shape.cellWidth;
        cellHeight = shape.cellHeight;
    }
    if (!FitsPicture(cellWidth, cellHeight)) return;
    // The copy is taken at the first planned picture; later ones accumulate on it.
    if (!m_Planning) {
        m_Plan = OfSide(Side()).packer;
        m_Planning = true;
    }
    // Cells are placed with padding on both sides, as the loads will take them; only the resulting
    // open page count is used.
    for (int i = 0; i < count; ++i)
        m_Plan.Place(cellWidth + 2 * kPicturePadding, cellHeight + 2 * kPicturePadding);
    backend::ReserveAtlasPages(m_Plan.OpenPages());
}

void cSharedPages::EndPlan() {
    if (!m_Planning) return;
    m_Planning = false;
    // A side-0 packer holds no pages, and the backend is told to reserve none.
    m_Plan = cAtlasPacker(0);
    backend::ReserveAtlasPages(0);
}

}  // namespace kit

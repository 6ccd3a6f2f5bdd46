#include "platform/common/atlas.h"

#include <cstddef>

namespace kit {

bool cAtlasPacker::PlaceOnPage(int index, int width, int height, AtlasSlot* out) {
    Page& page = m_Pages[static_cast<size_t>(index)];
    // A freed slot first, if this fits in it without wasting most of it.
    for (size_t i = 0; i < page.freed.size(); ++i) {
        const AtlasSlot& f = page.freed[i];
        if (f.width >= width && f.height >= height && f.width * f.height <= 2 * width * height) {
            *out = f;
            page.freed.erase(page.freed.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    // A shelf not much taller than the picture, with room left on it.
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= height && shelf.height <= height + height / 2 + 2 &&
            m_Side - shelf.usedX >= width) {
            *out = AtlasSlot{index, shelf.usedX, shelf.y, width, shelf.height};
            shelf.usedX += width;
            return true;
        }
    }
    if (m_Side - page.top < height) return false;
    page.shelves.push_back(Shelf{page.top, height, width});
    *out = AtlasSlot{index, 0, page.top, width, height};
    page.top += height;
    return true;
}

AtlasSlot cAtlasPacker::Place(int width, int height) {
    if (width <= 0 || height <= 0 || width > m_Side || height > m_Side) return AtlasSlot{};
    AtlasSlot slot;
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        if (m_Pages[i].open && PlaceOnPage(static_cast<int>(i), width, height, &slot)) {
            ++m_Pages[i].live;
            return slot;
        }
    }
    size_t fresh = 0;
    while (fresh < m_Pages.size() && m_Pages[fresh].open) ++fresh;
    if (fresh == m_Pages.size()) m_Pages.emplace_back();
    m_Pages[fresh] = Page{};
    m_Pages[fresh].open = true;
    PlaceOnPage(static_cast<int>(fresh), width, height, &slot);
    ++m_Pages[fresh].live;
    return slot;
}

bool cAtlasPacker::Release(const AtlasSlot& slot) {
    if (!PageOpen(slot.page)) return false;
    Page& page = m_Pages[static_cast<size_t>(slot.page)];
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

}  // namespace kit

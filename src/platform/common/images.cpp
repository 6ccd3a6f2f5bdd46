// The kit's image table: PNG pictures (whole, cut into cells, or as blend masks) and render
// targets. The cells of one load form a group; each cell lies in a place of its own on the shared
// pages (given back with the cell), or all of them on one texture of the group's own (freed with
// its last cell).
#include "platform/common/images.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <unordered_map>

#include "platform/backend.h"
#include "platform/common/decode_ahead.h"
#include "platform/common/draw_state.h"
#include "platform/common/file_loading.h"
#include "platform/common/handles.h"
#include "platform/common/png_format.h"
#include "platform/kit.h"

namespace kit {
namespace {

// Handles carry 24 bits of index. Indices are not reused until all of them have been handed out
// once, so a stale handle of a freed picture cannot name another live one.
constexpr int kMaxImageIndex = 0xFFFFFE;
constexpr int kMaxRenderTargetSide = 1500;

struct ImageEntry {
    ImageInfo info;
    bool live = false;
};

struct ImageGroup {
    std::vector<int> cells;
    int live = 0;
    int texture = 0;
};

int DeleteImageHandle(int32_t handle);

struct ImageTable {
    ImageTable() { RegisterHandleDeleter(HandleKind::Image, DeleteImageHandle); }

    // A deque keeps ImageInfo pointers valid while later pictures are loaded.
    std::deque<ImageEntry> entries;
    std::unordered_map<int, ImageGroup> groups;
    int nextGroup = 1;
    int reuseCursor = 0;
};

// Never destroyed: game-wide objects free their pictures in their destructors at exit, and the
// first of them was built before the table was.
ImageTable& Table() {
    static ImageTable* const table = new ImageTable;
    return *table;
}

int AllocateIndex() {
    ImageTable& table = Table();
    return AllocateEntryIndex(table.entries, table.reuseCursor, kMaxImageIndex);
}

void ReleaseCell(int index) {
    ImageTable& table = Table();
    ImageEntry& entry = table.entries[static_cast<size_t>(index)];
    if (!entry.live) return;
    entry.live = false;
    cSharedPages::GetInstance().GiveBack(entry.info.slot);
    const ImageHandle handle = MakeHandle(HandleKind::Image, index);
    // Drawing must never go on into a texture that is gone.
    if (DrawStateNow().target == handle) SetDrawTarget(kBackBuffer);
    auto group = table.groups.find(entry.info.group);
    if (group == table.groups.end()) return;
    if (--group->second.live <= 0) {
        backend::DeleteTexture(group->second.texture);
        table.groups.erase(group);
    }
}

int DeleteImageHandle(int32_t handle) {
    if (!FindImage(handle)) return -1;
    ReleaseCell(HandleIndex(handle));
    return 0;
}

// Frees a group that could not be completed: the cells it has so far and its texture.
void DropGroup(int group, int texture) {
    ImageTable& table = Table();
    const auto found = table.groups.find(group);
    std::vector<int> cells;
    if (found != table.groups.end()) {
        cells.swap(found->second.cells);
        if (cells.empty()) table.groups.erase(found);
    }
    if (cells.empty()) {
        backend::DeleteTexture(texture);
        return;
    }
    // Releasing the last cell frees the texture and erases the group record.
    for (int cell : cells) ReleaseCell(cell);
}

// Adds the cells of one texture (or of places on the shared pages) as one group; fills
// handles. False (and nothing kept, the texture freed) when the table is full; a failed
// allocation likewise keeps nothing.
bool AddGroup(const std::vector<ImageInfo>& cells, ImageHandle* handles) {
    ImageTable& table = Table();
    const int texture = cells.front().slot.page < 0 ? cells.front().texture : 0;
    const int group = table.nextGroup++;
    size_t added = 0;
    // Cells not yet in the table give their places back here; the others go with the group.
    auto dropAll = [&] {
        for (size_t j = added; j < cells.size(); ++j)
            cSharedPages::GetInstance().GiveBack(cells[j].slot);
        DropGroup(group, texture);
    };
    try {
        ImageGroup& record = table.groups[group];
        record.texture = texture;
        record.cells.reserve(cells.size());
        for (; added < cells.size(); ++added) {
            const int index = AllocateIndex();
            if (index < 0) {
                dropAll();
                return false;
            }
            ImageEntry& entry = table.entries[static_cast<size_t>(index)];
            entry.info = cells[added];
            entry.info.group = group;
            entry.live = true;
            record.cells.push_back(index);
            ++record.live;
            handles[added] = MakeHandle(HandleKind::Image, index);
        }
    } catch (const std::bad_alloc&) {
        dropAll();
        throw;
    }
    return true;
}

// ---- the shared pages ----

// The cell's pixels with their padding, for the page: each row its first and last pixel more,
// the first and last rows more.
std::unique_ptr<uint32_t[]> PaddedCell(int pictureWidth, const std::vector<uint8_t>& rgba,
                                       const ImageInfo& cell) {
    const size_t w = static_cast<size_t>(cell.width) + 2 * kPicturePadding;
    const int h = cell.height + 2 * kPicturePadding;
    std::unique_ptr<uint32_t[]> out(new uint32_t[w * static_cast<size_t>(h)]);
    const uint32_t* from = reinterpret_cast<const uint32_t*>(rgba.data());
    uint32_t* to = out.get();
    for (int y = 0; y < h; ++y, to += w) {
        const int sy = cell.srcY + std::clamp(y - kPicturePadding, 0, cell.height - 1);
        const uint32_t* row = from + static_cast<size_t>(sy) * pictureWidth + cell.srcX;
        std::fill_n(to, kPicturePadding, row[0]);
        std::memcpy(to + kPicturePadding, row, static_cast<size_t>(cell.width) * 4);
        std::fill_n(to + kPicturePadding + cell.width, kPicturePadding, row[cell.width - 1]);
    }
    return out;
}

// Puts each cell (srcX/srcY/width/height on the picture) on a shared page and points it there.
// false, with nothing kept, when the cells are too big for the pages or a page cannot be made.
bool PlaceOnPages(int pictureWidth, const std::vector<uint8_t>& rgba,
                  std::vector<ImageInfo>* cells) {
    cSharedPages& pages = cSharedPages::GetInstance();
    for (const ImageInfo& cell : *cells)
        if (!pages.FitsPicture(cell.width, cell.height)) return false;
    const int side = pages.Side();
    for (size_t i = 0; i < cells->size(); ++i) {
        ImageInfo& cell = (*cells)[i];
        AtlasSlot slot;
        const int texture =
            pages.Take(cell.width + 2 * kPicturePadding, cell.height + 2 * kPicturePadding, &slot);
        if (texture == 0) {
            for (size_t j = 0; j < i; ++j) pages.GiveBack((*cells)[j].slot);
            return false;
        }
        const std::unique_ptr<uint32_t[]> padded = PaddedCell(pictureWidth, rgba, cell);
        backend::UpdateTexture(texture, slot.x, slot.y, cell.width + 2 * kPicturePadding,
                               cell.height + 2 * kPicturePadding,
                               reinterpret_cast<const uint8_t*>(padded.get()));
        cell.slot = slot;
        cell.texture = texture;
        cell.textureWidth = side;
        cell.textureHeight = side;
        cell.srcX = slot.x + kPicturePadding;
        cell.srcY = slot.y + kPicturePadding;
    }
    return true;
}

// The cells (srcX/srcY/width/height on the picture) on the shared pages, or else all on one
// texture of the picture's own; fills handles. -1 when they cannot be kept.
int AddPictureCells(int width, int height, const std::vector<uint8_t>& rgba,
                    std::vector<ImageInfo>& cells, ImageHandle* handles) {
    for (ImageInfo& cell : cells) {
        cell.pictureX = cell.srcX;
        cell.pictureY = cell.srcY;
        cell.pictureWidth = width;
        cell.pictureHeight = height;
    }
    if (!PlaceOnPages(width, rgba, &cells)) {
        const int texture = backend::CreateTexture(width, height, rgba.data());
        if (texture <= 0) return -1;
        for (ImageInfo& cell : cells) {
            cell.texture = texture;
            cell.textureWidth = width;
            cell.textureHeight = height;
        }
    }
    return AddGroup(cells, handles) ? 0 : -1;
}

void MirrorRows(int width, int height, std::vector<uint8_t>* rgba) {
    uint32_t* pixels = reinterpret_cast<uint32_t*>(rgba->data());
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int left = 0, right = width - 1; left < right; ++left, --right) {
            const uint32_t keep = row[left];
            row[left] = row[right];
            row[right] = keep;
        }
    }
}

// A picture decoded ahead fails the way its own decoding would have.
bool UseDecodedAhead(const char* path, DecodedPicture& picture, int* width, int* height,
                     std::vector<uint8_t>* rgba) {
    switch (picture.outcome) {
        case DecodedPicture::Outcome::Decoded:
            *width = picture.width;
            *height = picture.height;
            rgba->swap(picture.rgba);
            return true;
        case DecodedPicture::Outcome::Damaged:
            LogDamagedFile(path);
            return false;
        case DecodedPicture::Outcome::TooLarge:
            throw std::bad_alloc();
        case DecodedPicture::Outcome::Unreadable:
            break;
    }
    return false;
}

bool LoadPicture(const char* path, int* width, int* height, std::vector<uint8_t>* rgba) {
    if (!path) return false;
    DecodedPicture ahead;
    if (TakeDecodedAhead(path, &ahead)) return UseDecodedAhead(path, ahead, width, height, rgba);
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) return false;
    if (DecodePng(bytes.data(), bytes.size(), width, height, rgba)) return true;
    LogDamagedFile(path);
    return false;
}

ImageHandle AddSinglePicture(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<ImageInfo> cells(1);  // made first: nothing is held if it cannot be
    cells.front().width = width;
    cells.front().height = height;
    ImageHandle handle = -1;
    return AddPictureCells(width, height, rgba, cells, &handle) == 0 ? handle : -1;
}

// A blend mask is read at the picture's own places, so it keeps a texture of its own: one channel,
// the red one, which is the mask value. The red bytes are gathered in place.
ImageHandle AddMaskPicture(int width, int height, std::vector<uint8_t>& rgba) {
    std::vector<ImageInfo> cells(1);
    const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < texels; ++i) rgba[i] = rgba[i * 4];
    const int texture = backend::CreateMaskTexture(width, height, rgba.data());
    if (texture <= 0) return -1;
    ImageInfo& info = cells.front();
    info.texture = texture;
    info.textureWidth = info.pictureWidth = width;
    info.textureHeight = info.pictureHeight = height;
    info.width = width;
    info.height = height;
    ImageHandle handle = -1;
    if (!AddGroup(cells, &handle)) return -1;
    return handle;
}

}  // namespace

const ImageInfo* FindImage(ImageHandle handle) {
    // Sprite after sprite looks up the same picture. Entries never move or go away (only their
    // live flag changes, and a handle always names the same entry), so the last one found is
    // kept and asked only whether it still lives.
    static ImageHandle lastHandle = 0;
    static const ImageEntry* lastEntry = nullptr;
    if (handle == lastHandle && lastEntry != nullptr)
        return lastEntry->live ? &lastEntry->info : nullptr;
    const ImageEntry* entry = FindLiveEntry(Table().entries, handle, HandleKind::Image);
    if (entry == nullptr) return nullptr;
    lastHandle = handle;
    lastEntry = entry;
    return &entry->info;
}

}  // namespace kit

ImageHandle LoadImageFile(const char* path, int reverse) {
    return kit::LoadWithinMemory(path, -1, [&] {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        if (!kit::LoadPicture(path, &width, &height, &rgba)) return -1;
        if (reverse) kit::MirrorRows(width, height, &rgba);
        return kit::AddSinglePicture(width, height, rgba);
    });
}

int LoadImageDivided(const char* path, int total, int across, int down, int cellWidth,
                     int cellHeight, ImageHandle* out, int reverse) {
    const ImageLoadShape shape{total, across, down, cellWidth, cellHeight, false};
    // A shape that divides no picture, however big, is refused before the file is read.
    if (!out || !kit::DividesPicture(shape, INT_MAX, INT_MAX)) return -1;
    return kit::LoadWithinMemory(path, -1, [&] {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        if (!kit::LoadPicture(path, &width, &height, &rgba)) return -1;
        if (!kit::DividesPicture(shape, width, height)) return -1;
        // Reversed, the whole picture is mirrored and each cell taken from its mirrored place, so
        // every cell is flipped where it stands and the order stays.
        if (reverse) kit::MirrorRows(width, height, &rgba);
        std::vector<kit::ImageInfo> cells(static_cast<size_t>(total));
        std::vector<ImageHandle> handles(static_cast<size_t>(total));
        for (int i = 0; i < total; ++i) {
            kit::ImageInfo& cell = cells[static_cast<size_t>(i)];
            const int column = i % across;
            cell.srcX = reverse ? width - (column + 1) * cellWidth : column * cellWidth;
            cell.srcY = (i / across) * cellHeight;
            cell.width = cellWidth;
            cell.height = cellHeight;
        }
        if (kit::AddPictureCells(width, height, rgba, cells, handles.data()) != 0) return -1;
        for (int i = 0; i < total; ++i) out[i] = handles[static_cast<size_t>(i)];
        return 0;
    });
}

ImageHandle LoadBlendMaskImage(const char* path) {
    return kit::LoadWithinMemory(path, -1, [&] {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        if (!kit::LoadPicture(path, &width, &height, &rgba)) return -1;
        return kit::AddMaskPicture(width, height, rgba);
    });
}

int GetImageSize(ImageHandle image, int* width, int* height) {
    const kit::ImageInfo* info = kit::FindImage(image);
    if (!info) return -1;
    if (width) *width = info->width;
    if (height) *height = info->height;
    return 0;
}

int DeleteImageGroup(ImageHandle anyCellOfGroup) {
    const kit::ImageInfo* info = kit::FindImage(anyCellOfGroup);
    if (!info) return -1;
    kit::ImageTable& table = kit::Table();
    auto group = table.groups.find(info->group);
    if (group == table.groups.end()) return -1;
    // Copied: releasing the last cell erases the group record.
    const std::vector<int> cells = group->second.cells;
    for (int cell : cells) kit::ReleaseCell(cell);
    return 0;
}

ImageHandle CreateRenderTargetImage(int width, int height, int withAlpha) {
    if (width < 1 || height < 1 || width > kit::kMaxRenderTargetSide ||
        height > kit::kMaxRenderTargetSide)
        return -1;
    const int texture = kit::backend::CreateRenderTarget(width, height, withAlpha != 0);
    if (texture <= 0) return -1;
    const kit::KitConfig& config = kit::Config();
    if (withAlpha)
        kit::backend::ClearTarget(texture, 0, 0, 0, 0);
    else
        kit::backend::ClearTarget(texture, config.clearR / 255.0f, config.clearG / 255.0f,
                                  config.clearB / 255.0f, 1.0f);
    kit::ImageInfo info;
    info.texture = texture;
    info.textureWidth = info.pictureWidth = width;
    info.textureHeight = info.pictureHeight = height;
    info.width = width;
    info.height = height;
    info.hasAlpha = withAlpha != 0;
    info.renderTarget = true;
    ImageHandle handle = -1;
    if (!kit::AddGroup({info}, &handle)) return -1;
    return handle;
}

// The kit's image table: PNG pictures (whole, cut into cells, or as blend masks) and render
// targets. The cells of one load form a group; each cell lies in a place of its own on the shared
// pages (given back with the cell), or all of them on one texture of the group's own (freed with
// its last cell).
#include "platform/common/images.h"

#include <png.h>

#include <algorithm>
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
#include "platform/kit.h"

namespace kit {
namespace {

// Handles carry 24 bits of index. Indices are not reused until all of them have been handed out
// once, so a stale handle of a freed picture cannot name another live one.
constexpr int kMaxImageIndex = 0xFFFFFE;
constexpr int kMaxRenderTargetSide = 1500;
constexpr png_uint_32 kMaxPictureSide = 16384;
// Deflate gives at most 1032 bytes for every byte it reads (a 258-byte match in two bits), so a
// picture cannot hold more pixel bytes than this many times its compressed data.
constexpr uint64_t kMaxDeflateExpansion = 1032;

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

// ---- PNG decoding from memory ----

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

uint32_t ReadBe32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// Bytes of compressed pixel data: the bodies of the IDAT chunks, as far as the file holds them.
uint64_t CompressedPixelBytes(const uint8_t* data, size_t size) {
    uint64_t total = 0;
    size_t at = 8;  // past the signature
    while (size - at >= 12) {
        const uint32_t length = ReadBe32(data + at);
        const size_t body = size - at - 8;
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) total += std::min<uint64_t>(length, body);
        if (length > body - 4) break;  // the chunk runs past the end of the file
        at += 12 + static_cast<size_t>(length);
    }
    return total;
}

void IgnoreWarning(png_structp, png_const_charp) {}

[[noreturn]] void FailDecode(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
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

bool DecodePng(const uint8_t* data, size_t size, int* width, int* height,
               std::vector<uint8_t>* rgba) {
    if (!data || size < 8 || !width || !height || !rgba) return false;
    if (png_sig_cmp(data, 0, 8) != 0) return false;

    // Nothing with a destructor is created between setjmp and the libpng calls that may jump.
    PngSource source{data, size, 0};
    std::vector<png_bytep> rows;
    std::vector<uint8_t> pixels;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailDecode, IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_set_read_fn(png, &source, ReadFromSource);
    png_read_info(png, info);

    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int colorType = png_get_color_type(png, info);
    // The header's size is only a claim: a picture whose compressed data cannot hold that many
    // pixels is refused before room is made for them.
    const uint64_t bitsPerPixel = static_cast<uint64_t>(depth) * png_get_channels(png, info);
    const uint64_t pixelBytes = (uint64_t{w} * h * bitsPerPixel + 7) / 8;
    if (pixelBytes > kMaxDeflateExpansion * CompressedPixelBytes(data, size))
        png_error(png, "more pixels than data");

    // Everything becomes 8-bit RGBA: palettes and small grey depths expanded, tRNS turned into
    // alpha, 16-bit scaled down, grey copied to the three channels, opaque alpha added.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    if (w == 0 || h == 0 || png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
        png_error(png, "unexpected layout");

    bool roomMade = true;
    try {
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        rows.resize(h);
    } catch (const std::bad_alloc&) {
        roomMade = false;
    }
    if (!roomMade) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::bad_alloc();
    }
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    rgba->swap(pixels);
    return true;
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
    if (!out || total <= 0 || across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0)
        return -1;
    if (static_cast<int64_t>(total) > static_cast<int64_t>(across) * down) return -1;
    return kit::LoadWithinMemory(path, -1, [&] {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        if (!kit::LoadPicture(path, &width, &height, &rgba)) return -1;
        if (static_cast<int64_t>(across) * cellWidth > width ||
            static_cast<int64_t>(down) * cellHeight > height)
            return -1;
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

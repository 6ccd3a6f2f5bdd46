#include "platform/common/images.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/common/atlas.h"
#include "platform/common/decode_ahead.h"
#include "platform/common/handles.h"
#include "platform/common/png_format.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "png_assembly.h"
#include "support/test_support.h"

namespace {

using testsupport::PngKind;

// A well-formed PNG whose header says width x height (depth bits, colour type) and whose rows
// are all zero, dataBytes of them, deflated as far as deflate goes: every CRC is right, so only
// the size the header claims can give it away.
std::vector<uint8_t> MakeZeroPng(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType,
                                 size_t dataBytes) {
    const std::vector<uint8_t> palette =
        colorType == 3 ? std::vector<uint8_t>{0, 0, 0} : std::vector<uint8_t>{};
    return dataset::AssemblePng({width, height, depth, colorType, 0}, palette,
                                std::vector<uint8_t>(dataBytes, 0));
}

// Log.txt of the current folder.
std::string ReadLog() {
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytesOrEmpty("Log.txt");
    return std::string(bytes.begin(), bytes.end());
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class ImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        ASSERT_FALSE(m_Folder.Path().empty());
    }

    std::string WritePicture(const std::string& name, int width, int height,
                             PngKind kind = PngKind::Rgba) {
        const std::string path = m_Folder.File(name);
        EXPECT_TRUE(testsupport::WritePngFile(
            path, width, height, testsupport::MakeCoordinatePicture(width, height), kind));
        return path;
    }

    testsupport::cTempFolder m_Folder;
};

TEST_F(ImagesTest, LoadsAPictureThroughTheFileLayer) {
    m_Folder.MakeFolder("Img");
    WritePicture("Img/Pic.png", 37, 21);
    // Relative, with the game's separator and another case: the file layer resolves it.
    testsupport::cScopedCurrentFolder here(m_Folder.Path());
    const ImageHandle image = LoadImageFile("img\\PIC.png", 0);
    ASSERT_NE(image, -1);
    EXPECT_TRUE(kit::IsHandleOfKind(image, kit::HandleKind::Image));
    int width = 0, height = 0;
    EXPECT_EQ(GetImageSize(image, &width, &height), 0);
    EXPECT_EQ(width, 37);
    EXPECT_EQ(height, 21);
    const kit::ImageInfo* info = kit::FindImage(image);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->pictureX, 0);
    EXPECT_EQ(info->pictureWidth, 37);
    EXPECT_TRUE(headless::TextureSize(info->texture, nullptr, nullptr));
    EXPECT_TRUE(info->hasAlpha);
    EXPECT_FALSE(info->renderTarget);
}

TEST_F(ImagesTest, LoadsThroughAnInstalledFileAccessTable) {
    // A table that serves one picture from memory, as the archive reader serves its members.
    static std::vector<uint8_t> s_Bytes;
    static size_t s_Position;
    s_Bytes = testsupport::EncodePng(5, 3, testsupport::MakeCoordinatePicture(5, 3));
    FileAccessTable table = *GetPlainFileAccessTable();
    table.open = [](const char* path, int, int, int) -> uint32_t {
        s_Position = 0;
        return std::strcmp(path, "packed/member.png") == 0 ? 7u : 0u;
    };
    table.close = [](uint32_t) { return 0; };
    table.tell = [](uint32_t) -> int64_t { return static_cast<int64_t>(s_Position); };
    table.seek = [](uint32_t, int64_t offset, int origin) {
        const int64_t base = origin == 0   ? 0
                             : origin == 1 ? int64_t(s_Position)
                                           : int64_t(s_Bytes.size());
        s_Position = static_cast<size_t>(base + offset);
        return 0;
    };
    table.read = [](void* buffer, size_t size, size_t count, uint32_t) -> int64_t {
        const size_t bytes = std::min(size * count, s_Bytes.size() - s_Position);
        std::memcpy(buffer, s_Bytes.data() + s_Position, bytes);
        s_Position += bytes;
        return static_cast<int64_t>(bytes / size);
    };
    table.eof = [](uint32_t) { return s_Position >= s_Bytes.size() ? -1 : 0; };
    InstallFileAccessTable(&table);
    const ImageHandle image = LoadImageFile("packed/member.png", 0);
    const ImageHandle missing = LoadImageFile("packed/other.png", 0);
    InstallFileAccessTable(nullptr);
    ASSERT_NE(image, -1);
    EXPECT_EQ(missing, -1);
    int width = 0, height = 0;
    GetImageSize(image, &width, &height);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
}

TEST_F(ImagesTest, DividesRowByRowIntoOneGroupOnOneTexture) {
    const headless::cScopedAtlasPageSide ownTextures(0);
    const std::string path = WritePicture("cells.png", 70, 20);  // room for 4 x 2 cells of 16 x 9
    const int texturesBefore = headless::LiveTextureCount();
    ImageHandle cells[6];
    ASSERT_EQ(LoadImageDivided(path.c_str(), 6, 4, 2, 16, 9, cells, 0), 0);
    EXPECT_EQ(headless::LiveTextureCount(), texturesBefore + 1);
    const kit::ImageInfo* first = kit::FindImage(cells[0]);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 6; ++i) {
        const kit::ImageInfo* cell = kit::FindImage(cells[i]);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->srcX, (i % 4) * 16) << i;
        EXPECT_EQ(cell->srcY, (i / 4) * 9) << i;
        EXPECT_EQ(cell->texture, first->texture);
        EXPECT_EQ(cell->group, first->group);
        EXPECT_EQ(cell->textureWidth, 70);
        int width = 0, height = 0;
        GetImageSize(cells[i], &width, &height);
        EXPECT_EQ(width, 16);
        EXPECT_EQ(height, 9);
        for (int j = 0; j < i; ++j) EXPECT_NE(cells[i], cells[j]);
    }

    // Reversed: each cell mirrored where it stands, the order kept.
    ImageHandle mirrored[4];
    ASSERT_EQ(LoadImageDivided(path.c_str(), 4, 4, 1, 16, 9, mirrored, 1), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kit::FindImage(mirrored[i])->srcX, 70 - (i + 1) * 16);
}

// A division the load refuses writes nothing, and queued ahead of its load it is planned no room
// on the pages; one the load takes is planned its page.
TEST_F(ImagesTest, BadDivisionsFailWriteNothingAndTakeNoRoomInThePlan) {
    const int workersBefore = kit::SetDecodeAheadWorkers(2);
    const headless::cScopedAtlasPageSide pagesOfTheirOwn(256);
    const std::string path = WritePicture("grid.png", 64, 32);
    struct Case {
        const char* why;
        int total, across, down, cellWidth, cellHeight;
        bool divides;
    };
    const Case cases[] = {
        {"fits exactly", 8, 4, 2, 16, 16, true},
        {"fewer cells than the grid", 3, 2, 2, 8, 8, true},
        {"grid wider than the picture", 4, 4, 1, 17, 8, false},
        {"grid taller than the picture", 2, 1, 2, 8, 17, false},
        {"more cells than the grid", 5, 2, 2, 8, 8, false},
        {"no cells", 0, 2, 2, 8, 8, false},
        {"zero cell width", 1, 1, 1, 0, 8, false},
        {"negative cell height", 1, 1, 1, 8, -8, false},
        {"negative across", 1, -1, 1, 8, 8, false},
        {"no rows", 1, 1, 0, 8, 8, false},
        {"a grid's width past int", 1, 65536, 1, 65536, 8, false},
        {"a grid's height past int", 1, 1, 65536, 8, 65536, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ImageHandle out[8];
        std::fill(std::begin(out), std::end(out), 12345);
        const int loaded = LoadImageDivided(path.c_str(), c.total, c.across, c.down, c.cellWidth,
                                            c.cellHeight, out, 0);
        EXPECT_EQ(loaded, c.divides ? 0 : -1);
        if (loaded == 0) DeleteImageGroup(out[0]);
        for (ImageHandle h : out)
            if (!c.divides) EXPECT_EQ(h, 12345);

        // A shape of no cells is a whole picture to the queue.
        if (c.total <= 0) continue;
        DecodeImageFileAhead(path.c_str(), ImageLoadShape{c.total, c.across, c.down, c.cellWidth,
                                                          c.cellHeight, false});
        EXPECT_EQ(headless::ReservedAtlasPages(), c.divides ? 1 : 0);
        EndImageDecodeAhead();
    }
    EXPECT_EQ(LoadImageDivided(path.c_str(), 1, 1, 1, 8, 8, nullptr, 0), -1);
    kit::SetDecodeAheadWorkers(workersBefore);
}

TEST_F(ImagesTest, FilesThatAreNoPicturesFailWithoutHarm) {
    const std::vector<uint8_t> good =
        testsupport::EncodePng(40, 30, testsupport::MakeCoordinatePicture(40, 30));
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 8);
    std::vector<uint8_t> damaged = good;
    for (size_t i = 60; i < damaged.size() - 20; i += 7) damaged[i] ^= 0x5A;  // inside the data
    std::vector<uint8_t> hugeHeader = good;  // a sound IHDR claiming 2^30 x 2^30 pixels
    hugeHeader[16] = 0x40;
    hugeHeader[20] = 0x40;
    const uLong crc = crc32(0, hugeHeader.data() + 12, 17);
    for (int i = 0; i < 4; ++i) hugeHeader[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    const std::string text = "not a picture at all";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty.png", {}},          {"text.png", std::vector<uint8_t>(text.begin(), text.end())},
        {"header.png", headerOnly}, {"truncated.png", truncated},
        {"damaged.png", damaged},   {"huge.png", hugeHeader},
    };
    const int texturesBefore = headless::LiveTextureCount();
    for (const Case& c : cases) {
        const std::string path = m_Folder.File(c.name);
        ASSERT_TRUE(testsupport::WriteFileBytes(path, c.bytes));
        ImageHandle cells[2] = {7, 7};
        EXPECT_EQ(LoadImageFile(path.c_str(), 0), -1) << c.name;
        EXPECT_EQ(LoadBlendMaskImage(path.c_str()), -1) << c.name;
        EXPECT_EQ(LoadImageDivided(path.c_str(), 2, 2, 1, 4, 4, cells, 0), -1) << c.name;
        EXPECT_EQ(cells[0], 7);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_FALSE(kit::DecodePng(c.bytes.data(), c.bytes.size(), &w, &h, &rgba)) << c.name;
    }
    EXPECT_EQ(LoadImageFile(m_Folder.File("missing.png").c_str(), 0), -1);
    EXPECT_EQ(LoadImageFile(nullptr, 0), -1);
    EXPECT_EQ(headless::LiveTextureCount(), texturesBefore);
}

TEST_F(ImagesTest, HeadersClaimingMorePixelsThanTheDataHoldsAreRefusedBeforeAnyRoomIsMade) {
    if (!testsupport::CanLimitAddressSpace()) GTEST_SKIP() << "address space cannot be limited";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
    };
    // Rows of a real picture are its pixels plus a filter byte each; all zero, they deflate as
    // far as deflate goes, so the last case is the most a file of its size can honestly hold.
    const Case cases[] = {
        {"rgba.png", MakeZeroPng(16384, 16384, 8, 6, 64), false},    // 1 GiB claimed in ~70 bytes
        {"mono.png", MakeZeroPng(16384, 16384, 1, 0, 4096), false},  // 32 MiB of 1-bit rows
        {"palette.png", MakeZeroPng(16384, 16384, 8, 3, 65536), false},
        {"tight.png", MakeZeroPng(2048, 2048, 8, 0, 2048 * 2049), true},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(testsupport::WriteFileBytes(m_Folder.File(c.name), c.bytes));
    ASSERT_LT(cases[0].bytes.size(), 100u);

    // Each load may make room for 256 MiB at most: a picture of the claimed size would need 1 GiB.
    const bool passed = testsupport::RunsWithinAddressSpace(256u << 20, [&] {
        testsupport::cScopedCurrentFolder here(m_Folder.Path());
        SetLogFileEnabled(1);
        bool ok = true;
        for (const Case& c : cases) {
            const int expected = c.loads ? 1 : 0;
            ImageHandle cells[2] = {7, 7};
            const bool single = LoadImageFile(c.name, 0) != -1;
            const bool mask = LoadBlendMaskImage(c.name) != -1;
            const bool divided = LoadImageDivided(c.name, 2, 2, 1, 4, 4, cells, 0) != -1;
            int w = 0, h = 0;
            std::vector<uint8_t> rgba;
            const bool decoded = kit::DecodePng(c.bytes.data(), c.bytes.size(), &w, &h, &rgba);
            if (single + mask + divided + decoded != 4 * expected) {
                std::fprintf(stderr, "%s: loads %d %d %d, decodes %d\n", c.name, single, mask,
                             divided, decoded);
                ok = false;
            }
        }
        return ok;
    });
    EXPECT_TRUE(passed);
    testsupport::cScopedCurrentFolder here(m_Folder.Path());
    const std::string log = ReadLog();
    for (const char* name : {"rgba.png", "mono.png", "palette.png"})
        EXPECT_EQ(CountOf(log, std::string("ファイルが壊れています : ") + name + "\n"), 3u) << name;
    EXPECT_EQ(CountOf(log, "tight.png"), 0u);
}

TEST_F(ImagesTest, AFileTableClaimingMoreThanItHoldsCostsNoRoomForTheClaim) {
    if (!testsupport::CanLimitAddressSpace()) GTEST_SKIP() << "address space cannot be limited";
    // The table answers 200 MiB for the size of a member that holds a small picture.
    static std::vector<uint8_t> s_Bytes;
    static size_t s_Position;
    s_Bytes = testsupport::EncodePng(5, 3, testsupport::MakeCoordinatePicture(5, 3));
    constexpr int64_t kClaimed = 200LL << 20;
    FileAccessTable table = *GetPlainFileAccessTable();
    table.open = [](const char*, int, int, int) -> uint32_t {
        s_Position = 0;
        return 7u;
    };
    table.close = [](uint32_t) { return 0; };
    table.tell = [](uint32_t) -> int64_t { return static_cast<int64_t>(s_Position); };
    table.seek = [](uint32_t, int64_t offset, int origin) {
        s_Position = static_cast<size_t>((origin == 2 ? kClaimed : 0) + offset);
        return 0;
    };
    table.read = [](void* buffer, size_t size, size_t count, uint32_t) -> int64_t {
        const size_t left = s_Position < s_Bytes.size() ? s_Bytes.size() - s_Position : 0;
        const size_t bytes = std::min(size * count, left);
        std::memcpy(buffer, s_Bytes.data() + s_Position, bytes);
        s_Position += bytes;
        return static_cast<int64_t>(bytes / size);
    };
    InstallFileAccessTable(&table);
    // A file that ends before its size is cut short: refused, as before, but without the room.
    EXPECT_TRUE(testsupport::RunsWithinAddressSpace(
        64u << 20, [] { return LoadImageFile("packed/member.png", 0) == -1; }));
    InstallFileAccessTable(nullptr);
}

TEST_F(ImagesTest, APictureThatDoesNotFitInMemoryIsRefusedWithALogLine) {
    if (!testsupport::CanLimitAddressSpace()) GTEST_SKIP() << "address space cannot be limited";
    // 4096 x 4096 grey: some 16 KiB of file, 64 MiB of pixels once decoded.
    ASSERT_TRUE(testsupport::WriteFileBytes(m_Folder.File("big.png"),
                                            MakeZeroPng(4096, 4096, 8, 0, 4096 * 4097)));
    testsupport::cScopedCurrentFolder here(m_Folder.Path());
    const int texturesBefore = headless::LiveTextureCount();
    EXPECT_TRUE(testsupport::RunsWithinAddressSpace(32u << 20, [&] {
        SetLogFileEnabled(1);
        ImageHandle cells[2] = {7, 7};
        return LoadImageFile("big.png", 0) == -1 && LoadBlendMaskImage("big.png") == -1 &&
               LoadImageDivided("big.png", 2, 2, 1, 4, 4, cells, 0) == -1 && cells[0] == 7 &&
               headless::LiveTextureCount() == texturesBefore;
    }));
    EXPECT_EQ(CountOf(ReadLog(), "メモリが足りずファイルを読み込めません : big.png\n"), 3u);
    // With the memory it needs, the same file loads.
    const ImageHandle image = LoadImageFile("big.png", 0);
    EXPECT_NE(image, -1);
    DeleteHandle(image);
}

TEST_F(ImagesTest, DeletingCellsAndGroupsFreesTheTextureOnce) {
    const headless::cScopedAtlasPageSide ownTextures(0);
    const std::string path = WritePicture("group.png", 32, 32);
    const int texturesBefore = headless::LiveTextureCount();
    ImageHandle cells[4];
    ASSERT_EQ(LoadImageDivided(path.c_str(), 4, 2, 2, 16, 16, cells, 0), 0);

    // One cell alone: the others and the texture stay.
    EXPECT_EQ(DeleteHandle(cells[1]), 0);
    EXPECT_EQ(kit::FindImage(cells[1]), nullptr);
    EXPECT_NE(kit::FindImage(cells[0]), nullptr);
    EXPECT_EQ(headless::LiveTextureCount(), texturesBefore + 1);
    EXPECT_EQ(DeleteHandle(cells[1]), -1);

    // The group through any live cell.
    EXPECT_EQ(DeleteImageGroup(cells[3]), 0);
    for (ImageHandle cell : cells) EXPECT_EQ(kit::FindImage(cell), nullptr);
    EXPECT_EQ(headless::LiveTextureCount(), texturesBefore);
    EXPECT_EQ(DeleteImageGroup(cells[0]), -1);
    EXPECT_EQ(GetImageSize(cells[0], nullptr, nullptr), -1);

    // A new load never takes a freed handle.
    const ImageHandle again = LoadImageFile(path.c_str(), 0);
    for (ImageHandle cell : cells) EXPECT_NE(again, cell);

    // Deleting every cell one by one frees the texture with the last.
    ImageHandle pair[2];
    ASSERT_EQ(LoadImageDivided(path.c_str(), 2, 2, 1, 16, 16, pair, 0), 0);
    const int withPair = headless::LiveTextureCount();
    DeleteHandle(pair[0]);
    EXPECT_EQ(headless::LiveTextureCount(), withPair);
    DeleteHandle(pair[1]);
    EXPECT_EQ(headless::LiveTextureCount(), withPair - 1);
}

TEST_F(ImagesTest, BlendMaskKeepsItsSize) {
    const std::string path = WritePicture("mask.png", 12, 10, PngKind::Gray);
    const ImageHandle mask = LoadBlendMaskImage(path.c_str());
    ASSERT_NE(mask, -1);
    int width = 0, height = 0;
    EXPECT_EQ(GetImageSize(mask, &width, &height), 0);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 10);
}

TEST_F(ImagesTest, RenderTargetsWithinLimitsAndClearedOnCreation) {
    struct Case {
        int width, height;
        bool ok;
    };
    const Case cases[] = {{1, 1, true},   {1500, 1500, true}, {800, 600, true},  {0, 10, false},
                          {10, 0, false}, {1501, 10, false},  {10, 1501, false}, {-5, 10, false}};
    for (const Case& c : cases) {
        const ImageHandle target = CreateRenderTargetImage(c.width, c.height, 1);
        EXPECT_EQ(target != -1, c.ok) << c.width << "x" << c.height;
        if (target == -1) continue;
        int width = 0, height = 0;
        GetImageSize(target, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_TRUE(kit::FindImage(target)->renderTarget);
        EXPECT_EQ(DeleteHandle(target), 0);
    }

    const kit::KitConfig saved = kit::Config();
    SetClearColor(10, 20, 30);
    headless::Reset();
    const ImageHandle clear = CreateRenderTargetImage(64, 64, 1);
    const ImageHandle solid = CreateRenderTargetImage(64, 64, 0);
    SetClearColor(saved.clearR, saved.clearG, saved.clearB);
    ASSERT_EQ(headless::Clears().size(), 2u);
    EXPECT_EQ(headless::Clears()[0].a, 0.0f);
    EXPECT_EQ(headless::Clears()[0].r, 0.0f);
    EXPECT_EQ(headless::Clears()[1].a, 1.0f);
    EXPECT_FLOAT_EQ(headless::Clears()[1].g, 20 / 255.0f);
    EXPECT_TRUE(kit::FindImage(clear)->hasAlpha);
    EXPECT_FALSE(kit::FindImage(solid)->hasAlpha);
    DeleteHandle(clear);
    DeleteHandle(solid);
}

TEST_F(ImagesTest, DeleteHandleRefusesJunk) {
    const ImageHandle target = CreateRenderTargetImage(8, 8, 1);
    ASSERT_NE(target, -1);
    const int junk[] = {0,
                        -1,
                        -2,
                        0x7FFFFFFF,
                        kit::MakeHandle(kit::HandleKind::Image, 0xFFFFFE),
                        target & ~0xFFFFFF,  // the kind with no index
                        (9 << 24) | 1,       // a kind nobody owns
                        target + (5 << 24)};
    for (int handle : junk) EXPECT_EQ(DeleteHandle(handle), -1) << handle;
    EXPECT_NE(kit::FindImage(target), nullptr);
    EXPECT_EQ(DeleteHandle(target), 0);
}

TEST_F(ImagesTest, DeletingTheDrawTargetFallsBackToTheBackBuffer) {
    const ImageHandle target = CreateRenderTargetImage(100, 50, 1);
    ASSERT_EQ(SetDrawTarget(target), 0);
    EXPECT_EQ(GetDrawTarget(), target);
    DeleteHandle(target);
    EXPECT_EQ(GetDrawTarget(), kBackBuffer);
}

}  // namespace

// With shared pages on, pictures and cells go side by side on one page texture, each inside a
// padding of its own, and the page goes when its last picture does. A long thin picture of less
// than an eighth of a page goes on them too; a picture too big for the pages, and a blend mask,
// keep textures of their own.
TEST_F(ImagesTest, PicturesShareAtlasPagesAndFreeThemWithTheLast) {
    const std::string sheet = WritePicture("sheet.png", 32, 32);
    const std::string single = WritePicture("single.png", 20, 10);
    const std::string big = WritePicture("big.png", 200, 60);
    const headless::cScopedAtlasPageSide pagesOfTheirOwn(256);
    const int texturesBefore = headless::LiveTextureCount();
    ImageHandle cells[4];
    ASSERT_EQ(LoadImageDivided(sheet.c_str(), 4, 2, 2, 16, 16, cells, 0), 0);
    const ImageHandle picture = LoadImageFile(single.c_str(), 0);
    const ImageHandle large = LoadImageFile(big.c_str(), 0);
    const ImageHandle mask = LoadBlendMaskImage(single.c_str());
    const ImageHandle ray = LoadImageFile(WritePicture("ray.png", 240, 14).c_str(), 0);
    ASSERT_GT(picture, 0);
    ASSERT_GT(ray, 0);
    ASSERT_GT(large, 0);
    ASSERT_GT(mask, 0);
    EXPECT_EQ(headless::LiveTextureCount(), texturesBefore + 3);

    const kit::ImageInfo* first = kit::FindImage(cells[0]);
    std::vector<const kit::ImageInfo*> packed = {first, kit::FindImage(picture),
                                                 kit::FindImage(ray)};
    for (int i = 1; i < 4; ++i) packed.push_back(kit::FindImage(cells[i]));
    for (size_t i = 0; i < packed.size(); ++i) {
        const kit::ImageInfo* a = packed[i];
        EXPECT_EQ(a->texture, first->texture);
        EXPECT_EQ(a->textureWidth, 256);
        EXPECT_GE(a->srcX, 1);
        EXPECT_GE(a->srcY, 1);
        for (size_t j = 0; j < i; ++j) {
            // Padded boxes never overlap.
            const kit::ImageInfo* b = packed[j];
            const bool apart =
                a->srcX + a->width + 1 <= b->srcX - 1 || b->srcX + b->width + 1 <= a->srcX - 1 ||
                a->srcY + a->height + 1 <= b->srcY - 1 || b->srcY + b->height + 1 <= a->srcY - 1;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    EXPECT_NE(kit::FindImage(large)->texture, first->texture);
    EXPECT_NE(kit::FindImage(mask)->texture, first->texture);

    // Loading and freeing the same picture again and again takes its old place.
    const int freedX = kit::FindImage(picture)->srcX;
    DeleteHandle(picture);
    for (int round = 0; round < 3; ++round) {
        const ImageHandle again = LoadImageFile(single.c_str(), 0);
        ASSERT_GT(again, 0);
        EXPECT_EQ(kit::FindImage(again)->srcX, freedX);
        EXPECT_EQ(headless::LiveTextureCount(), texturesBefore + 3);
        DeleteHandle(again);
    }
    DeleteImageGroup(cells[0]);
    DeleteHandle(large);
    DeleteHandle(mask);
    DeleteHandle(ray);
    EXPECT_EQ(headless::LiveTextureCount(), texturesBefore);
}

// The pictures queued for loading tell the backend how many shared pages they will have open,
// counted as their loads place them (cells and padding, on the pages already open), so that it
// can make them at once; a blend mask and a picture too big for the pages take none. The count
// goes with the queue.
TEST_F(ImagesTest, QueuedPicturesAskForThePagesTheirLoadsWillOpen) {
    const int workersBefore = kit::SetDecodeAheadWorkers(2);
    // Four 120 x 120 pictures, padded, fill a page.
    const headless::cScopedAtlasPageSide pagesOfTheirOwn(256);
    const std::string square = WritePicture("square.png", 120, 120);
    const std::string strip = WritePicture("strip.png", 480, 120);
    const std::string big = WritePicture("big.png", 200, 60);
    std::vector<ImageHandle> pictures = {LoadImageFile(square.c_str(), 0)};  // a page open
    ASSERT_GT(pictures[0], 0);
    EXPECT_EQ(headless::ReservedAtlasPages(), 0);

    // Five more squares and four cells of the strip: ten places of 122 x 122 on three pages.
    for (int i = 0; i < 5; ++i) DecodeImageFileAhead(square.c_str());
    DecodeImageFileAhead(strip.c_str(), ImageLoadShape{4, 4, 1, 120, 120, false});
    DecodeImageFileAhead(square.c_str(), ImageLoadShape{0, 0, 0, 0, 0, true});
    DecodeImageFileAhead(big.c_str());
    EXPECT_EQ(headless::ReservedAtlasPages(), 3);

    for (int i = 0; i < 5; ++i) pictures.push_back(LoadImageFile(square.c_str(), 0));
    ImageHandle cells[4] = {};
    ASSERT_EQ(LoadImageDivided(strip.c_str(), 4, 4, 1, 120, 120, cells, 0), 0);
    pictures.insert(pictures.end(), std::begin(cells), std::end(cells));
    const ImageHandle mask = LoadBlendMaskImage(square.c_str());
    const ImageHandle large = LoadImageFile(big.c_str(), 0);
    std::set<int> pages;
    for (ImageHandle h : pictures) {
        ASSERT_NE(kit::FindImage(h), nullptr);
        pages.insert(kit::FindImage(h)->slot.page);
    }
    EXPECT_EQ(pages.size(), 3u);
    EXPECT_EQ(kit::FindImage(mask)->slot.page, -1);
    EXPECT_EQ(kit::FindImage(large)->slot.page, -1);
    EndImageDecodeAhead();
    EXPECT_EQ(headless::ReservedAtlasPages(), 0);

    for (ImageHandle h : pictures) DeleteHandle(h);
    DeleteHandle(mask);
    DeleteHandle(large);
    kit::SetDecodeAheadWorkers(workersBefore);
}

// A picture queued for decoding ahead is read when it is queued and taken by the next load of its
// path, once per time it was queued; a queued picture that a later load passes over, or that is
// still queued at the end, is dropped. Failures give what the load's own decoding gives.
TEST_F(ImagesTest, PicturesDecodedAheadAreTakenInOrderAndFailAsTheirOwnDecodingWould) {
    const int workersBefore = kit::SetDecodeAheadWorkers(2);
    WritePicture("a.png", 20, 10);
    WritePicture("b.png", 8, 8);
    WritePicture("c.png", 8, 8);
    ASSERT_TRUE(testsupport::WriteFileBytes(m_Folder.File("bad.png"), {0x89, 'P', 'N', 'G'}));
    testsupport::cScopedCurrentFolder here(m_Folder.Path());
    SetLogFileEnabled(1);
    for (const char* path : {"a.png", "bad.png", "missing.png", "b.png", "a.png", "c.png"})
        DecodeImageFileAhead(path);
    // From here on only what was read when queued can load.
    for (const char* name : {"a.png", "b.png", "c.png"}) std::filesystem::remove(name);

    const ImageHandle a = LoadImageFile("a.png", 0);
    int width = 0, height = 0;
    EXPECT_EQ(GetImageSize(a, &width, &height), 0);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 10);
    EXPECT_EQ(LoadBlendMaskImage("bad.png"), -1);
    EXPECT_EQ(LoadImageFile("missing.png", 0), -1);
    // b.png is passed over: the second a.png is cut into cells.
    ImageHandle cells[2] = {0, 0};
    EXPECT_EQ(LoadImageDivided("a.png", 2, 2, 1, 10, 10, cells, 0), 0);
    EXPECT_GT(cells[1], 0);
    EXPECT_EQ(LoadImageFile("b.png", 0), -1);
    EXPECT_EQ(LoadImageFile("a.png", 0), -1);
    EndImageDecodeAhead();
    EXPECT_EQ(LoadImageFile("c.png", 0), -1);

    const std::string log = ReadLog();
    EXPECT_EQ(CountOf(log, "ファイルが壊れています : bad.png\n"), 1u);
    EXPECT_EQ(CountOf(log, "missing.png"), 0u);
    DeleteHandle(a);
    DeleteImageGroup(cells[0]);
    kit::SetDecodeAheadWorkers(workersBefore);
}

// Beyond a picture for each worker and one more, the workers decode ahead only within the room
// for pictures, whose sizes come from their headers; a picture bigger than the room waits for its
// turn among the next loads. Sizes near the top never wrap around.
TEST(DecodeAheadTest, WorkersGoFurtherAheadOnlyWithinTheRoomForPictures) {
    constexpr uint64_t kRoom = kit::kDecodeAheadPixelBytes;
    struct Case {
        size_t loadsAhead;
        int workers;
        uint64_t held, pixels;
        bool may;
    };
    const Case cases[] = {
        {0, 2, kRoom * 4, kRoom * 4, true},  // the next load's own, whatever it holds
        {2, 2, kRoom * 4, kRoom * 4, true},  // one for each worker and one more
        {3, 2, 0, kRoom, true},
        {3, 2, 1, kRoom, false},
        {3, 2, kRoom - 64, 64, true},
        {3, 2, kRoom - 64, 65, false},
        {3, 2, 0, kRoom + 1, false},
        {3, 2, UINT64_MAX, 4, false},
        {3, 2, 4, UINT64_MAX, false},
        {1, 0, 0, 4, true},
        {1, 0, kRoom, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loadsAhead << " ahead, " << c.workers << " workers, "
                                        << c.held << " held, " << c.pixels << " more");
        EXPECT_EQ(kit::MayDecodeAhead(c.loadsAhead, c.workers, c.held, c.pixels), c.may);
    }
}

// The packer on its own: pages open as needed, freed places are taken again, an emptied page is
// given up, and what cannot fit on a page is refused.
TEST(AtlasPackerTest, OpensPagesAsNeededAndTakesFreedPlacesAgain) {
    kit::cAtlasPacker packer(64);
    EXPECT_EQ(packer.Place(65, 10).page, -1);
    EXPECT_EQ(packer.Place(0, 10).page, -1);
    std::vector<kit::AtlasSlot> slots;
    for (int i = 0; i < 16; ++i) slots.push_back(packer.Place(16, 16));
    for (const kit::AtlasSlot& s : slots) EXPECT_EQ(s.page, 0);
    const kit::AtlasSlot next = packer.Place(16, 16);
    EXPECT_EQ(next.page, 1);
    EXPECT_EQ(packer.OpenPages(), 2);
    EXPECT_TRUE(packer.Release(next));
    EXPECT_EQ(packer.OpenPages(), 1);
    EXPECT_FALSE(packer.Release(slots[5]));
    const kit::AtlasSlot again = packer.Place(15, 15);
    EXPECT_EQ(again.page, 0);
    EXPECT_EQ(again.x, slots[5].x);
    EXPECT_EQ(again.y, slots[5].y);
}

// Pictures of mixed heights rest where their tops end lowest: the short ones stack beside a tall
// one instead of opening rows (and pages) of their own, and none overlaps another.
TEST(AtlasPackerTest, PicturesOfMixedHeightsFillThePageAlongItsSkyline) {
    kit::cAtlasPacker packer(64);
    const std::vector<std::pair<int, int>> sizes = {{32, 48}, {32, 16}, {32, 16}, {32, 16},
                                                    {16, 16}, {16, 16}, {32, 16}};
    std::vector<kit::AtlasSlot> slots;
    for (const auto& [w, h] : sizes) slots.push_back(packer.Place(w, h));
    for (size_t i = 0; i < slots.size(); ++i) {
        const kit::AtlasSlot& a = slots[i];
        EXPECT_EQ(a.page, 0) << i;
        EXPECT_LE(a.x + a.width, 64);
        EXPECT_LE(a.y + a.height, 64);
        for (size_t j = 0; j < i; ++j) {
            const kit::AtlasSlot& b = slots[j];
            EXPECT_TRUE(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                        b.y + b.height <= a.y)
                << i << " and " << j;
        }
    }
    EXPECT_EQ(slots[3].x, 32);
    EXPECT_EQ(slots[3].y, 32);
    EXPECT_EQ(packer.OpenPages(), 1);
    EXPECT_EQ(packer.Place(16, 16).page, 1);  // the page is full
}

// What goes on pages of a side: a picture's cell of up to half the side each way, or a long thin
// one of up to an eighth of a page, both with their padding; a font's room of up to half the
// side. Nothing where there are no pages.
TEST(SharedPagesTest, PicturesAndGlyphRoomsGoOnThePagesUpToTheirBounds) {
    struct Cell {
        int side, width, height;
        bool fits;
    };
    const Cell cells[] = {
        {256, 126, 126, true},                          // 128 x 128 padded: half the side
        {256, 127, 126, false},                         // 129 x 128 is more than an eighth
        {256, 126, 127, false},  {256, 254, 30, true},  // 256 x 32 is an eighth
        {256, 254, 31, false},   {256, 30, 254, true},
        {256, 255, 1, false},     // wider than a page, padded
        {2048, 1024, 128, true},  // a laser's ray
        {0, 8, 8, false},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " on " << c.side);
        const headless::cScopedAtlasPageSide side(c.side);
        EXPECT_EQ(kit::cSharedPages::GetInstance().FitsPicture(c.width, c.height), c.fits);
    }
    struct Room {
        int side, room;
        bool fits;
    };
    const Room rooms[] = {{256, 128, true},
                          {256, 129, false},
                          {2048, 1024, true},
                          {2048, 2048, false},
                          {0, 256, false}};
    for (const Room& r : rooms) {
        SCOPED_TRACE(testing::Message() << "a room of " << r.room << " on " << r.side);
        const headless::cScopedAtlasPageSide side(r.side);
        EXPECT_EQ(kit::cSharedPages::GetInstance().FitsGlyphRoom(r.room), r.fits);
    }
}

#include "core/img_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/common/decode_ahead.h"
#include "platform/common/images.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/game_tables.h"
#include "support/test_support.h"

namespace {

// A table in a throw-away folder that is the current one, beside two pictures: "sheet.png"
// (64 x 32, room for 8 x 4 cells of 8 x 8) and "one.png" (16 x 16).
class ImgLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        ASSERT_TRUE(testsupport::WritePngFile(m_Folder.File("sheet.png"), 64, 32,
                                              testsupport::MakeCoordinatePicture(64, 32)));
        ASSERT_TRUE(testsupport::WritePngFile(m_Folder.File("one.png"), 16, 16,
                                              testsupport::MakeCoordinatePicture(16, 16)));
    }

    // Writes the lines as "t.csv" and loads it into library.
    void Load(cImgLibrary& library, const std::vector<std::string>& lines,
              const std::string& name = "t.csv") {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        ASSERT_TRUE(testsupport::WriteFileText(m_Folder.File(name), text));
        library.LoadCsv(name);
    }

    static std::vector<headless::MessageBoxCall> Boxes() { return headless::MessageBoxes(); }

    testsupport::cTempFolder m_Folder;
    testsupport::cScopedCurrentFolder m_Here{m_Folder.Path()};
};

bool IsRegistered(const std::string& path, const cImgLibrary* library) {
    const auto& registry = cImgLibrary::GetRegistry();
    return std::any_of(registry.begin(), registry.end(), [&](const auto& entry) {
        return entry.first == path && entry.second == library;
    });
}

TEST_F(ImgLibraryTest, LoadsEveryRowKind) {
    cImgLibrary library;
    Load(library, {
                      "Single,0,one.png,",
                      "Sheet,0,sheet.png,32,8,4,8,8,3,7,4,5",
                      "Single,1,3.5,",
                      "Sheet,1,8,4",
                      "Sheet,2,360",
                      "Single,3,one.png,",
                      "Sheet,3,sheet.png,4,4,1,8,8",
                      "Mask,4,one.png",
                  });
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(library.GetEntryCount(), 3u);

    const cImgData* single = library.GetImgData("Single");
    EXPECT_EQ(single->key, "Single");
    ASSERT_EQ(single->handles.size(), 1u);
    EXPECT_GT(single->handles[0], 0);
    EXPECT_EQ(single->frames, 1);
    EXPECT_EQ(single->variants, 1);
    EXPECT_EQ(single->directional, 0);
    // Hit size with an empty size y: a circle.
    EXPECT_EQ(single->hitSizeX, 3.5);
    EXPECT_EQ(single->hitSizeY, 0.0);
    EXPECT_EQ(single->damageCount, 1);
    EXPECT_EQ(single->damageHandles.size(), 1u);

    const cImgData* sheet = library.GetImgData("Sheet");
    ASSERT_EQ(sheet->handles.size(), 32u);
    EXPECT_EQ(sheet->variants, 3);
    EXPECT_EQ(sheet->param9, 7);
    EXPECT_EQ(sheet->frames, 4);
    EXPECT_EQ(sheet->frameWait, 5);
    EXPECT_EQ(sheet->directional, 1);
    EXPECT_EQ(sheet->hitSizeX, 8.0);  // a box of half sizes 8 and 4
    EXPECT_EQ(sheet->hitSizeY, 4.0);
    EXPECT_EQ(sheet->spin, 360.0);
    EXPECT_EQ(sheet->damageCount, 4);
    EXPECT_EQ(sheet->damageHandles.size(), 4u);

    // Variant 1, row 2, frame 3 of 3 variants x 4 frames: cell (2 x 3 + 1) x 4 + 3 = 31.
    EXPECT_EQ(sheet->CellIndex(2, 1, 3), 31);
    EXPECT_EQ(library.GetHandleAt("Sheet", 1, 2, 3), sheet->handles[31]);
    EXPECT_EQ(library.GetHandle("Sheet"), sheet->handles[0]);
    EXPECT_THROW(library.GetHandleAt("Sheet", 2, 2, 3), std::out_of_range);   // cell 35
    EXPECT_THROW(library.GetHandleAt("Sheet", 0, 0, -1), std::out_of_range);  // cell -1
    // The forgiving lookup: the same cells, 0 (draws nothing) where the strict one throws.
    EXPECT_EQ(library.FindHandleAt("Sheet", 1, 2, 3), sheet->handles[31]);
    EXPECT_EQ(library.FindHandleAt("Sheet", 2, 2, 3), 0);
    EXPECT_EQ(library.FindHandleAt("Sheet", 0, 0, -1), 0);
    EXPECT_EQ(library.FindHandleAt("Absent", 0, 0, 0), 0);

    const cImgData* mask = library.GetImgData("Mask");
    ASSERT_EQ(mask->handles.size(), 1u);
    EXPECT_GT(mask->handles[0], 0);
}

TEST_F(ImgLibraryTest, CommentsAndUnknownKindsAreSkipped) {
    cImgLibrary library;
    Load(library, {
                      "# a comment",
                      ",also a comment",
                      "Odd,5,one.png,",
                      "Neg,-1,one.png,",
                      "Kept,0,one.png,",
                  });
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "csvError\nProcess Type Unknown.");
        EXPECT_EQ(box.caption, "error");
    }
    EXPECT_EQ(library.GetEntryCount(), 1u);
    EXPECT_NE(library.FindImgData("Kept"), nullptr);
}

TEST_F(ImgLibraryTest, MalformedRowsAreReportedWithFileAndLineAndSkipped) {
    struct Case {
        const char* row;
        const char* reason;
    };
    const Case cases[] = {
        {"Bad,0,one.png", "Row Too Short."},  // a single image needs its empty fourth field
        {"", "Row Too Short."},               // an empty line is one empty field
        {"Bad", "Row Too Short."},
        {"Bad,0,sheet.png,32,8,4,8,8,3,7,4", "Row Too Short."},
        {"Base,2", "Row Too Short."},
        {"Base,3,sheet.png,4,4,1,8", "Row Too Short."},
        {"Nobody,1,3.5,", "Key Not Defined."},
        {"Nobody,2,10", "Key Not Defined."},
        {"Nobody,3,sheet.png,4,4,1,8,8", "Key Not Defined."},
        {"Bad,zero,one.png,", "Number Invalid."},
        {"Bad,99999999999,one.png,", "Number Invalid."},
        {"Base,1,big,", "Number Invalid."},
        {"Base,1,3,small", "Number Invalid."},
        {"Base,2,fast", "Number Invalid."},
        {"Base,1,1e999,", "Number Invalid."},
        {"Bad,0,sheet.png,32,8,4,8,8,three,7,4,5", "Number Invalid."},
        {"Bad,0,sheet.png,-4,8,4,8,8,3,7,4,5", "Number Invalid."},
        {"Bad,0,sheet.png,2000000000,8,4,8,8,3,7,4,5", "Number Invalid."},
        {"Base,3,sheet.png,4,x,1,8,8", "Number Invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        headless::ClearMessageBoxes();
        cImgLibrary library;
        Load(library, {"Base,0,one.png,", c.row, "After,0,one.png,"});
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "error");
        EXPECT_EQ(boxes[0].text, std::string("csvError\n") + c.reason + "\nt.csv line 2");
        // Skipped whole: no entry made, the defined one unchanged, and loading went on.
        EXPECT_EQ(library.FindImgData("Bad"), nullptr);
        EXPECT_EQ(library.FindImgData("Nobody"), nullptr);
        const cImgData* base = library.GetImgData("Base");
        EXPECT_EQ(base->handles.size(), 1u);
        EXPECT_EQ(base->hitSizeX, 0.0);
        EXPECT_EQ(base->spin, 0.0);
        EXPECT_EQ(base->damageCount, 0);
        EXPECT_NE(library.FindImgData("After"), nullptr);
    }
}

TEST_F(ImgLibraryTest, NumbersParseLikeTheGameReadsThem) {
    // Leading blanks and a sign are allowed and trailing text is ignored.
    cImgLibrary library;
    Load(library, {"Sheet,  0,sheet.png, 32,+8,4,8,8,3px,1,4,2", "Sheet,1, 2.5e1 wide,-1.5",
                   "Sheet,2x,-7.25deg"});
    EXPECT_TRUE(Boxes().empty());
    const cImgData* sheet = library.GetImgData("Sheet");
    EXPECT_EQ(sheet->handles.size(), 32u);
    EXPECT_EQ(sheet->variants, 3);
    EXPECT_EQ(sheet->hitSizeX, 25.0);
    EXPECT_EQ(sheet->hitSizeY, -1.5);
    EXPECT_EQ(sheet->spin, -7.25);
}

TEST_F(ImgLibraryTest, RedefinitionReplacesCellsAndKeepsTheRest) {
    cImgLibrary library;
    Load(library, {
                      "K,0,sheet.png,32,8,4,8,8,3,7,4,5",
                      "K,1,8,4",
                      "K,2,90",
                      "K,0,one.png,",
                  });
    EXPECT_TRUE(Boxes().empty());
    const cImgData* k = library.GetImgData("K");
    EXPECT_EQ(k->handles.size(), 1u);
    EXPECT_EQ(k->frames, 1);
    EXPECT_EQ(k->variants, 1);
    EXPECT_EQ(k->param9, 1);
    // Values the single-image row does not set stay.
    EXPECT_EQ(k->frameWait, 5);
    EXPECT_EQ(k->directional, 1);
    EXPECT_EQ(k->hitSizeX, 8.0);
    EXPECT_EQ(k->hitSizeY, 4.0);
    EXPECT_EQ(k->spin, 90.0);
}

TEST_F(ImgLibraryTest, MissingFilesAndPictures) {
    {
        cImgLibrary library;
        library.LoadCsv("absent.csv");
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "csvError\nCsv Access Failed.");
        EXPECT_EQ(Boxes()[0].caption, "error");
        EXPECT_EQ(library.GetEntryCount(), 0u);
        EXPECT_TRUE(IsRegistered("absent.csv", &library));  // registered all the same
    }
    headless::ClearMessageBoxes();
    // A damaged picture fails its row as a missing one does.
    ASSERT_TRUE(testsupport::WriteFileText(m_Folder.File("bad.png"), "\x89PNG not really"));
    cImgLibrary library;
    Load(library, {"A,0,gone.png,", "B,0,gone.png,16,4,4,8,8,1,1,1,0", "C,3,gone.png,",
                   "B,3,gone.png,4,4,1,8,8", "D,4,gone.png", "E,0,one.png,", "F,0,bad.png,",
                   "F,3,bad.png,4,4,1,8,8", "G,4,bad.png"});
    const auto boxes = Boxes();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"gone.png", "GraphLoad Failed"},      {"gone.png", "DivGraphLoad Failed"},
        {"gone.png", "DamGraphLoad Failed"},   {"gone.png", "DamDivGraphLoad Failed"},
        {"gone.png", "GraphLoad Failed"},      {"bad.png", "GraphLoad Failed"},
        {"bad.png", "DamDivGraphLoad Failed"}, {"bad.png", "GraphLoad Failed"}};
    ASSERT_EQ(boxes.size(), expected.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].text, expected[i].first);
        EXPECT_EQ(boxes[i].caption, expected[i].second);
    }
    EXPECT_TRUE(library.GetImgData("A")->handles.empty());
    EXPECT_THROW(library.GetHandle("A"), std::out_of_range);
    // A failed cut leaves the cells as none; drawing them draws nothing.
    EXPECT_EQ(library.GetImgData("B")->handles, std::vector<ImageHandle>(16, 0));
    EXPECT_EQ(library.GetImgData("B")->damageCount, 4);
    EXPECT_EQ(library.GetImgData("C")->damageCount, 1);
    EXPECT_TRUE(library.GetImgData("D")->handles.empty());
    EXPECT_GT(library.GetHandle("E"), 0);
}

// Tables queued together are read when they are queued, so their loads in turn find every
// picture even once the files are gone, past a table that cannot be read. A table passed over
// leaves its pictures to go; a table that was never queued reads its files as they are now, and
// so do the queued ones after it.
TEST_F(ImgLibraryTest, TablesQueuedAheadLoadWhatWasThereWhenQueued) {
    ASSERT_TRUE(testsupport::WriteFileText(m_Folder.File("a.csv"), "A,0,one.png,\r\n"));
    ASSERT_TRUE(
        testsupport::WriteFileText(m_Folder.File("b.csv"), "B,0,sheet.png,32,8,4,8,8,1,1,1,0\r\n"));
    ASSERT_TRUE(testsupport::WriteFileText(m_Folder.File("c.csv"), "C,0,one.png,\r\n"));
    const std::vector<uint8_t> one = testsupport::ReadFileBytesOrEmpty(m_Folder.File("one.png"));
    const std::vector<uint8_t> sheet =
        testsupport::ReadFileBytesOrEmpty(m_Folder.File("sheet.png"));
    auto removePictures = [&] {
        std::filesystem::remove(m_Folder.File("one.png"));
        std::filesystem::remove(m_Folder.File("sheet.png"));
    };
    auto restorePictures = [&] {
        ASSERT_TRUE(testsupport::WriteFileBytes(m_Folder.File("one.png"), one));
        ASSERT_TRUE(testsupport::WriteFileBytes(m_Folder.File("sheet.png"), sheet));
    };
    auto width = [](const cImgLibrary& library, const char* key) {
        cImgData* entry = const_cast<cImgLibrary&>(library).FindImgData(key);
        int w = 0, h = 0;
        if (entry == nullptr || entry->handles.empty() || entry->handles.front() <= 0 ||
            GetImageSize(entry->handles.front(), &w, &h) != 0)
            return 0;
        return w;
    };

    {
        cImgLibrary::DecodeTablesAhead({"a.csv", "absent.csv", "b.csv"});
        removePictures();
        cImgLibrary a, absent, b;
        a.LoadCsv("a.csv");
        absent.LoadCsv("absent.csv");
        b.LoadCsv("b.csv");
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "csvError\nCsv Access Failed.");
        EXPECT_EQ(width(a, "A"), 16);
        EXPECT_EQ(b.GetImgData("B")->handles.size(), 32u);
        EXPECT_EQ(width(b, "B"), 8);
    }
    headless::ClearMessageBoxes();
    restorePictures();
    {
        cImgLibrary::DecodeTablesAhead({"a.csv", "b.csv"});
        removePictures();
        cImgLibrary b, a;
        b.LoadCsv("b.csv");
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(width(b, "B"), 8);
        a.LoadCsv("a.csv");  // passed over: its picture went
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "one.png");
    }
    headless::ClearMessageBoxes();
    restorePictures();
    {
        cImgLibrary::DecodeTablesAhead({"a.csv"});
        ASSERT_TRUE(testsupport::WritePngFile(m_Folder.File("one.png"), 8, 8,
                                              testsupport::MakeCoordinatePicture(8, 8)));
        cImgLibrary c, a;
        c.LoadCsv("c.csv");
        a.LoadCsv("a.csv");
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(width(c, "C"), 8);
        EXPECT_EQ(width(a, "A"), 8);
    }
}

TEST_F(ImgLibraryTest, LookupsAndTheirCaches) {
    cImgLibrary library;
    Load(library, {"A,0,one.png,", "B,0,sheet.png,32,8,4,8,8,1,1,32,0"});
    cImgData* a = library.GetImgData("A");
    cImgData* b = library.GetImgData("B");
    EXPECT_NE(a, b);
    EXPECT_EQ(library.GetImgData("A"), a);
    try {
        library.GetImgData("Z");
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid unordered_map<K, T> key");
    }
    // A failed lookup leaves no half-made cache behind: asking again still fails.
    EXPECT_THROW(library.GetImgData("Z"), std::out_of_range);
    EXPECT_THROW(library.GetHandle("Z"), std::out_of_range);
    EXPECT_THROW(library.GetHandleAt("Z", 0, 0, 0), std::out_of_range);
    EXPECT_THROW(library.GetImgData(""), std::out_of_range);
    EXPECT_EQ(library.GetImgData("B"), b);
    // The caches are separate: each answers its own key.
    EXPECT_EQ(library.GetHandle("A"), a->handles[0]);
    EXPECT_EQ(library.GetHandleAt("B", 0, 0, 7), b->handles[7]);
    EXPECT_EQ(library.GetHandle("B"), b->handles[0]);
    EXPECT_EQ(library.GetHandleAt("B", 0, 0, 31), b->handles[31]);
    try {
        library.GetHandleAt("B", 0, 0, 32);
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
    }
}

TEST_F(ImgLibraryTest, RegistryAndReloadAll) {
    auto first = std::make_unique<cImgLibrary>();
    Load(*first, {"K,1,1,"}, "r.csv");  // K absent: reported, nothing made
    EXPECT_EQ(first->GetEntryCount(), 0u);
    EXPECT_TRUE(IsRegistered("r.csv", first.get()));

    // A second library of the same table does not displace the first.
    auto second = std::make_unique<cImgLibrary>();
    Load(*second, {"K,0,one.png,"}, "r.csv");
    EXPECT_TRUE(IsRegistered("r.csv", first.get()));
    EXPECT_FALSE(IsRegistered("r.csv", second.get()));

    // ReloadAll reads every registered table again from its path.
    ASSERT_TRUE(testsupport::WriteFileText(m_Folder.File("r.csv"), "K,0,one.png,\nK,2,45\n"));
    cImgLibrary::ReloadAll();
    ASSERT_NE(first->FindImgData("K"), nullptr);
    EXPECT_EQ(first->FindImgData("K")->spin, 45.0);
    EXPECT_EQ(second->FindImgData("K")->spin, 0.0);  // not registered, not reloaded

    // A library that loaded two tables leaves the registry under both when it goes.
    Load(*first, {"L,0,one.png,"}, "s.csv");
    EXPECT_TRUE(IsRegistered("s.csv", first.get()));
    first.reset();
    for (const auto& entry : cImgLibrary::GetRegistry()) EXPECT_NE(entry.first, "r.csv");
    for (const auto& entry : cImgLibrary::GetRegistry()) EXPECT_NE(entry.first, "s.csv");
    second.reset();
}

TEST_F(ImgLibraryTest, DestroyingALibraryFreesItsPictures) {
    const headless::cScopedAtlasPageSide ownTextures(0);
    const int before = headless::LiveTextureCount();
    {
        cImgLibrary library;
        Load(library,
             {"A,0,one.png,", "B,0,sheet.png,32,8,4,8,8,1,1,32,0", "B,3,sheet.png,4,4,1,8,8"});
        EXPECT_EQ(headless::LiveTextureCount(), before + 3);
    }
    EXPECT_EQ(headless::LiveTextureCount(), before);
}

using testsupport::kGameImageTables;

TEST(ImgLibraryDataSetTest, EveryTableOfTheGameLoadsCleanly) {
    headless::Reset();
    const testsupport::cScopedCurrentFolder inRun(TOVRA_DATA_DIR);
    for (const char* path : kGameImageTables) {
        SCOPED_TRACE(path);
        headless::ClearMessageBoxes();
        cImgLibrary library;
        library.LoadCsv(path);
        for (const auto& box : headless::MessageBoxes())
            ADD_FAILURE() << box.text << " / " << box.caption;
    }
}

// Everything a load leaves that can be seen: every upload (texture in order of first use, place,
// pixels) and, key by key, where each cell lies.
std::string LoadedPictures(const char* table) {
    headless::Reset();
    headless::SetTextureUploadCapture(true);
    std::ostringstream out;
    cImgLibrary library;
    library.LoadCsv(table);
    std::map<int, int> order;  // texture -> first use
    auto texture = [&](int id) {
        return order.try_emplace(id, static_cast<int>(order.size())).first->second;
    };
    for (const headless::TextureUpload& u : headless::TextureUploads())
        out << "upload " << texture(u.texture) << " " << u.x << "," << u.y << " " << u.width << "x"
            << u.height << " " << u.pixels << "\n";
    std::set<std::string> keys;
    const std::vector<uint8_t> text = testsupport::ReadFileBytesOrEmpty(table);
    std::istringstream lines(std::string(text.begin(), text.end()));
    for (std::string line; std::getline(lines, line);) keys.insert(line.substr(0, line.find(',')));
    for (const std::string& key : keys) {
        const cImgData* entry = library.FindImgData(key);
        if (entry == nullptr) continue;
        out << key << ":";
        for (const auto* cells : {&entry->handles, &entry->damageHandles}) {
            for (const ImageHandle handle : *cells) {
                const kit::ImageInfo* info = kit::FindImage(handle);
                if (info == nullptr) {
                    out << " none";
                    continue;
                }
                out << " " << texture(info->texture) << "@" << info->srcX << "," << info->srcY
                    << "/" << info->width << "x" << info->height << " of " << info->pictureX << ","
                    << info->pictureY << "/" << info->pictureWidth << "x" << info->pictureHeight
                    << " page " << info->slot.page << (info->hasAlpha ? "" : " opaque");
            }
        }
        out << "\n";
    }
    out << headless::MessageBoxes().size() << " boxes\n";
    return out.str();
}

// The game's tables decoded ahead on workers make the same textures, with the same pixels, in
// the same order and the same places on the shared pages, as a load that decodes each picture
// itself.
TEST(ImgLibraryDataSetTest, DecodingAheadLoadsWhatDecodingOneByOneLoads) {
    const testsupport::cScopedCurrentFolder inRun(TOVRA_DATA_DIR);
    // Pages of their own, empty at the start: pictures of the tests before it stay on the game's.
    const headless::cScopedAtlasPageSide pagesOfTheirOwn(4096);
    const int workersBefore = kit::SetDecodeAheadWorkers(0);
    std::vector<std::string> serial;
    for (const char* table : kGameImageTables) serial.push_back(LoadedPictures(table));
    kit::SetDecodeAheadWorkers(3);
    for (size_t i = 0; i < std::size(kGameImageTables); ++i) {
        SCOPED_TRACE(kGameImageTables[i]);
        const std::string ahead = LoadedPictures(kGameImageTables[i]);
        EXPECT_GT(ahead.size(), 100u);
        EXPECT_EQ(ahead, serial[i]);
    }
    // All the tables queued at once, as the game starts: the workers run on from one table into
    // the next within their room for pictures.
    static_assert(std::size(kGameImageTables) == 14);
    cImgLibrary::DecodeTablesAhead({kGameImageTables[0], kGameImageTables[1], kGameImageTables[2],
                                    kGameImageTables[3], kGameImageTables[4], kGameImageTables[5],
                                    kGameImageTables[6], kGameImageTables[7], kGameImageTables[8],
                                    kGameImageTables[9], kGameImageTables[10], kGameImageTables[11],
                                    kGameImageTables[12], kGameImageTables[13]});
    for (size_t i = 0; i < std::size(kGameImageTables); ++i) {
        SCOPED_TRACE(kGameImageTables[i]);
        EXPECT_EQ(LoadedPictures(kGameImageTables[i]), serial[i]);
    }
    kit::SetDecodeAheadWorkers(workersBefore);
    headless::Reset();
}

}  // namespace

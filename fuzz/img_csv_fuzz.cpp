// Fuzzes the image-table reader: the input is a comma-separated table, loaded beside two small
// pictures that its rows may name. Every key of the table is then looked up as the game does.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/img_library.h"
#include "fuzz_support.h"

namespace {

// A 32 x 16 picture of one colour.
const uint8_t kPicture[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x77, 0x00, 0x7D,
    0x59, 0x00, 0x00, 0x00, 0x24, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x38, 0x91, 0x62, 0xF4,
    0x7F, 0x20, 0x31, 0xC3, 0xA8, 0x03, 0x46, 0x1D, 0x30, 0xEA, 0x80, 0x51, 0x07, 0x8C, 0x3A, 0x60,
    0xD4, 0x01, 0xA3, 0x0E, 0x18, 0x68, 0x07, 0x00, 0x00, 0x82, 0xE2, 0xBA, 0x3D, 0xF6, 0xC9, 0xEC,
    0x10, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

std::vector<uint8_t> Text(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

void WriteSeeds() {
    fuzzsupport::WriteSeed("every_kind.csv", Text("# key,kind,...\r\n"
                                                  "Single,0,one.png,\r\n"
                                                  "Sheet,0,sheet.png,8,4,2,8,8,3,7,4,5\r\n"
                                                  "Single,1,3.5,\r\n"
                                                  "Sheet,1,8,4\r\n"
                                                  "Sheet,2,360\r\n"
                                                  "Single,3,one.png,\r\n"
                                                  "Sheet,3,sheet.png,4,4,1,8,8\r\n"
                                                  "Mask,4,one.png\r\n"));
    fuzzsupport::WriteSeed("errors.csv", Text("Lone\nX,9,one.png\nY,1,abc\nMissing,0,none.png,\n"
                                              ",comment\nZ,0,sheet.png,70000,1,1,1,1,1,1,1,1\n"));
}

// Keys of the table as the game would ask for them: the first field of every line.
std::vector<std::string> KeysOf(const uint8_t* data, size_t size) {
    std::vector<std::string> keys;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size() && keys.size() < 64) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        keys.emplace_back(line.substr(0, line.find(',')));
        start = end + 1;
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::EnterGameFolder("img_csv_fuzz");
    fuzzsupport::WriteSeedsAndExitIfAsked(WriteSeeds);
    fuzzsupport::WriteBytes("one.png", kPicture, sizeof(kPicture));
    fuzzsupport::WriteBytes("sheet.png", kPicture, sizeof(kPicture));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::ForgetMessageBoxes();
    fuzzsupport::WriteBytes("table.csv", data, size);
    cImgLibrary library;
    library.LoadCsv("table.csv");
    for (const std::string& key : KeysOf(data, size)) {
        if (!library.FindImgData(key)) continue;
        // A key without cells, or cells outside the entry, throw by design.
        try {
            library.GetImgData(key);
            library.GetHandle(key);
            library.GetHandleAt(key, 1, 1, 1);
        } catch (const std::out_of_range&) {
        }
    }
    return 0;
}

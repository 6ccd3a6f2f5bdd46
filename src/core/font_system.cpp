/*
 * Installs the private font files for this process and builds the 20 font handles from a fixed
 * face-and-size table; the singleton does this on first use and removes the files again at process
 * exit.
 */
#include "core/font_system.h"

namespace {

// Loose files beside the program, not archive members: the kit installs them as fonts.
constexpr const char* kFontFiles[] = {"data/datJ.vorn", "data/datE.vorn", "data/datN.vorn"};

struct FontSpec {
    const char* face;
    int size;
};

constexpr const char* kCaption = "しねきゃぷしょん";
constexpr const char* kBlood = "BloodWax";
constexpr const char* kDataSun = "Data Sun Fixed-Width";

// The position in this table is the index Get takes: 0..5 use the caption face, 6..13 BloodWax and
// 14..19 the fixed-width face.
constexpr FontSpec kFonts[cFontSystem::kFontCount] = {
    {kCaption, 12}, {kCaption, 14}, {kCaption, 16}, {kCaption, 18}, {kCaption, 26},
    {kCaption, 34}, {kBlood, 10},   {kBlood, 12},   {kBlood, 14},   {kBlood, 16},
    {kBlood, 18},   {kBlood, 26},   {kBlood, 34},   {kBlood, 100},  {kDataSun, 8},
    {kDataSun, 10}, {kDataSun, 12}, {kDataSun, 18}, {kDataSun, 26}, {kDataSun, 34},
};

}  // namespace

cFontSystem& cFontSystem::GetInstance() {
    static cFontSystem fonts;
    return fonts;
}

cFontSystem::cFontSystem() {
    SetUp();
}

cFontSystem::~cFontSystem() {
    for (const char* file : kFontFiles) RemoveFontResourceExA(file, FR_PRIVATE, nullptr);
}

void cFontSystem::SetUp() {
    if (m_SetUp) Release();
    // A missing file only costs its face: the kit then draws with its default face.
    for (const char* file : kFontFiles) AddFontResourceExA(file, FR_PRIVATE, nullptr);
    for (int i = 0; i < kFontCount; ++i)
        m_Handles[i] = CreateFontToHandle(kFonts[i].face, kFonts[i].size, 1,
                                          FontTypeAntialiasingEdge, 0, -1, 0, -1);
    // Set only once the handles exist, so a later SetUp knows to release them first.
    m_SetUp = true;
}

void cFontSystem::Release() {
    for (FontHandle& handle : m_Handles) {
        // Only positive handles are deleted; every slot ends at -1, the same value Get returns for
        // an index out of range.
        if (handle > 0) DeleteHandle(handle);
        handle = -1;
    }
    for (const char* file : kFontFiles) RemoveFontResourceExA(file, FR_PRIVATE, nullptr);
}

FontHandle cFontSystem::Get(int index) const {
    if (index < 0 || index >= kFontCount) return -1;
    return m_Handles[index];
}

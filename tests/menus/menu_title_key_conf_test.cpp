// The key assignment screen driven by held keys and pad buttons as the devices report them,
// polled as the main loop polls them; the result is read back from the key file written at exit.
#include "menus/menu_title_key_conf.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/key_conf.h"
#include "menu_fixture.h"

namespace {

constexpr int kKeyEsc = 1, kKeyQ = 16, kKeyA = 30, kKeyZ = 44, kKeyX = 45, kKeyC = 46;
constexpr int kKeySpace = 57, kKeyLeft = 203, kKeyRight = 205, kKeyDown = 208;

uint32_t Button(int bit) {
    return 1u << bit;
}

// Where the key file keeps an action's pad bit and key code.
constexpr size_t PadBitAt(int action) {
    // The key file keeps four bytes per action, pad bits from offset 8 and key codes from offset
    // 52, so action 2 has its pad bit at 16 and its key code at 60.
    return 8 + 4 * static_cast<size_t>(action);
}
constexpr size_t KeyCodeAt(int action) {
    return 52 + 4 * static_cast<size_t>(action);
}

// One expected difference from the defaults file: a 32-bit value that DefaultsWith writes low byte
// first at this offset.
struct FileChange {
    size_t offset;
    int32_t value;
};

class KeyConfMenuTest : public MenuFixture {
protected:
    // Defaults are set before the bytes are captured, so every case compares against the file of
    // plain defaults whatever an earlier test left in the shared key conf.
    void SetUp() override {
        MenuFixture::SetUp();
        m_SavedKeys = Keys();
        Keys().SetDefaults();
        m_DefaultBytes = ExitBytes();
    }

    void TearDown() override {
        // Puts back the key conf that SetUp saved, so the defaults set here do not leak into later
        // tests.
        Keys() = m_SavedKeys;
        MenuFixture::TearDown();
    }

    // The screen edits this shared conf directly, and ExitBytes copies it, so both see the same
    // assignment.
    static cKeyConf& Keys() { return cInputSystem::GetInstance().keyConf; }

    // The key screen over a stand-in for the settings menu, so that it can be left.
    static void OpenScreen() {
        // The base task lets the key screen pop itself. After leaving, the tests expect exactly
        // this one task to remain.
        g_pMenuMgr->PushTask(std::make_unique<cMenuTask>());
        g_pMenuMgr->PushTask(MakeMenuTitleKeyConf());
    }

    // One displayed frame with exactly these keys held and these bits on the given pad.
    static void HeldFrame(const std::vector<int>& keys, uint32_t padBits = 0, int pad = 1) {
        // Everything is released first, so only the listed keys are held. Pads 1 to GetPadCount()
        // are all set, and every pad but the given one is cleared. Poll runs before RunFrame so
        // the frame sees the new state. Clearing the sound requests makes SeRequested report only
        // this frame.
        headless::ReleaseAllKeys();
        for (int code : keys) headless::SetKeyHeld(code, true);
        for (int n = 1; n <= GetPadCount(); ++n) headless::SetPadState(n, n == pad ? padBits : 0);
        cInputSystem::GetInstance().Poll();
        for (SoundSlot& effect : cSoundSystem::GetInstance().effects) effect.requested = 0;
        RunFrame();
        cScreenSystem::GetInstance().Present();
    }

    static void PressKey(int code) {
        // The release frame makes the next press of the same key a fresh press rather than a
        // continued hold.
        HeldFrame({code});
        HeldFrame({});
    }

    // The bytes the input system writes to "Save/Key.vorn" when the program ends.
    static std::vector<uint8_t> ExitBytes() {
        testsupport::cTempFolder folder;
        folder.MakeFolder("Save");
        {
            testsupport::cScopedCurrentFolder current(folder.Path());
            // The input system is destroyed at the closing brace. That happens while the temporary
            // folder is still current and before the file is read, so its exit write lands in
            // Save/Key.vorn there. If nothing is written, an empty vector comes back, which the
            // size assertions catch.
            cInputSystem leaving;
            leaving.keyConf = Keys();
        }
        return testsupport::ReadFileBytesOrEmpty(folder.File("Save/Key.vorn"));
    }

    std::vector<uint8_t> DefaultsWith(const std::vector<FileChange>& changes) const {
        std::vector<uint8_t> bytes = m_DefaultBytes;
        for (const FileChange& c : changes) {
            // The value goes through uint32_t so a negative value keeps its two's complement
            // bytes: 57 becomes 57, 0, 0, 0. The offset plus 3 must lie inside the file.
            const uint32_t v = static_cast<uint32_t>(c.value);
            for (size_t i = 0; i < 4; ++i) bytes[c.offset + i] = static_cast<uint8_t>(v >> (8 * i));
        }
        return bytes;
    }

    static std::string TextAt(int x, int y) {
        for (const kit::DrawRecord& r : TextDraws())
            if (static_cast<int>(r.x) == x && static_cast<int>(r.y) == y) return r.text;
        return "<none>";
    }

    static void DrawScreen() {
        // Clearing first leaves only this draw's records for TextAt.
        headless::ClearDrawCalls();
        Top<cMenu_TitleKeyConf>()->Draw();
    }

    // The file written for the default assignment, captured once in SetUp.
    std::vector<uint8_t> m_DefaultBytes;

private:
    cKeyConf m_SavedKeys;
};

// ---- assignment ----

struct AssignCase {
    const char* name;
    // Number of pads connected during the case.
    int pads;
    // Cursor row of the action being assigned, reached by pressing Down from row 0.
    int row;
    std::vector<int> keys;
    uint32_t padBits;
    int pad;  // the pad the bits are held on
    // Expected differences from the defaults file. An empty list means the file must be unchanged.
    std::vector<FileChange> changes;
};

TEST_F(KeyConfMenuTest, HeldKeysAndButtonsGiveTheAssignmentWrittenAtExit) {
    // The expectations imply these defaults: shot Z, spell A, fever X, OK Z, cancel X, pause Esc,
    // function Q; pad bit 5 for spell and cancel, 7 for fever, 4 for OK. An input already held by
    // the same group (shot, spell, fever, or OK, cancel, pause, function) swaps over; one held by
    // the other group is shared.
    const AssignCase cases[] = {
        {"a free key", 0, 4, {kKeySpace}, 0, 1, {{KeyCodeAt(kActionFever), kKeySpace}}},
        {"the spell key on shot swaps",
         0,
         2,
         {kKeyA},
         0,
         1,
         {{KeyCodeAt(kActionShot), kKeyA}, {KeyCodeAt(kActionSpell), kKeyZ}}},
        {"a key of the other group is shared",
         0,
         5,
         {kKeyA},
         0,
         1,
         {{KeyCodeAt(kActionOk), kKeyA}}},
        {"the cancel key is taken on spell, not obeyed",
         0,
         3,
         {kKeyX},
         0,
         1,
         {{KeyCodeAt(kActionSpell), kKeyX}, {KeyCodeAt(kActionFever), kKeyA}}},
        {"the pause key on cancel swaps",
         0,
         6,
         {kKeyEsc},
         0,
         1,
         {{KeyCodeAt(kActionCancel), kKeyEsc}, {KeyCodeAt(kActionPause), kKeyX}}},
        {"arrows are skipped, the lowest other key wins",
         0,
         7,
         {kKeyLeft, kKeyRight, kKeySpace, kKeyC},
         0,
         1,
         {{KeyCodeAt(kActionPause), kKeyC}}},
        {"arrows alone change nothing", 0, 8, {kKeyRight}, 0, 1, {}},
        {"the fever button on spell swaps",
         1,
         3,
         {},
         Button(7),
         1,
         {{PadBitAt(kActionSpell), 7}, {PadBitAt(kActionFever), 5}}},
        {"a button of the other group is shared",
         1,
         2,
         {},
         Button(12),
         1,
         {{PadBitAt(kActionShot), 12}}},
        {"stick bits (left, right) are skipped, the lowest button wins, up to button 24",
         1,
         8,
         {},
         Button(1) | Button(2) | Button(27) | Button(26),
         1,
         {{PadBitAt(kActionFunction), 26}}},
        {"button and key in one frame",
         1,
         5,
         {kKeyQ},
         Button(5),
         1,
         {{PadBitAt(kActionOk), 5},
          {PadBitAt(kActionCancel), 4},
          {KeyCodeAt(kActionOk), kKeyQ},
          {KeyCodeAt(kActionFunction), kKeyZ}}},
        {"only the chosen pad counts", 2, 2, {}, Button(9), 2, {}},
    };
    for (const AssignCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from defaults, fresh input, its own pad count and an empty task stack.
        Keys().SetDefaults();
        headless::ResetInput();
        headless::SetPadCount(c.pads);
        cMenuSystem::GetInstance().ClearTasks();
        OpenScreen();

        for (int row = 0; row < c.row; ++row) PressKey(kKeyDown);
        // The cursor must land on the row, or the held input would be assigned elsewhere.
        ASSERT_EQ(Top<cMenu_TitleKeyConf>()->cursor, c.row);
        // Three frames of holding, then one released frame. The screen must still be open, so a
        // held key such as X is assigned rather than obeyed as cancel.
        for (int frame = 0; frame < 3; ++frame) HeldFrame(c.keys, c.padBits, c.pad);
        HeldFrame({});
        ASSERT_NE(Top<cMenu_TitleKeyConf>(), nullptr) << "left the screen";

        // Down to "Return." passes the other rows without touching them; OK, as assigned now,
        // leaves.
        for (int row = c.row; row < cMenu_TitleKeyConf::kRowReturn; ++row) PressKey(kKeyDown);
        // OK is pressed by whatever key it holds now; after the key-and-button case that is Q.
        HeldFrame({Keys().keyCode[kActionOk]});
        // Sound effect 0 is expected on leaving the screen.
        EXPECT_TRUE(SeRequested(0));
        EXPECT_EQ(Top<cMenu_TitleKeyConf>(), nullptr) << "still on the screen";

        const std::vector<uint8_t> bytes = ExitBytes();
        ASSERT_EQ(bytes.size(), kKeyConfFileSize);
        EXPECT_EQ(bytes, DefaultsWith(c.changes));
    }
}

TEST_F(KeyConfMenuTest, OnlyReturnLeavesAndCancelElsewhereDoesNothing) {
    OpenScreen();
    for (int row = 0; row < cMenu_TitleKeyConf::kRowReturn; ++row) {
        // The cursor is set directly, so no Down press is heard as well.
        Top<cMenu_TitleKeyConf>()->cursor = row;
        // Neither cancel nor OK may leave from a row above Return, and neither makes sound 0.
        Frame({kActionCancel});
        Frame({kActionOk});
        ASSERT_NE(Top<cMenu_TitleKeyConf>(), nullptr) << row;
        EXPECT_FALSE(SeRequested(0)) << row;
    }
    for (int action : {kActionOk, kActionCancel}) {
        cMenuSystem::GetInstance().ClearTasks();
        OpenScreen();
        Frame({kActionUp});  // wraps from the first row to "Return."
        ASSERT_EQ(Top<cMenu_TitleKeyConf>()->cursor, cMenu_TitleKeyConf::kRowReturn);
        Frame({action});
        EXPECT_TRUE(SeRequested(0));
        EXPECT_EQ(Top<cMenu_TitleKeyConf>(), nullptr) << action;
        // Only the base task pushed by OpenScreen remains.
        EXPECT_EQ(Tasks().size(), 1u);
    }
}

// ---- pad number and hat ----

struct PadNumberCase {
    int pads;
    int stored;
    int built;
    // Every press is followed by an empty frame, so each one is a new press.
    std::vector<int> presses;  // left or right, each a separate press
    std::vector<int> after;    // the pad number after each press
};

TEST_F(KeyConfMenuTest, PadNumberStaysWithinThePadsOrAtOneWithoutAPad) {
    const int L = kActionLeft, R = kActionRight;
    // Opening the screen moves a stored number outside 1 to pads back to 1 (3 pads, stored 5,
    // built 1). Left from 1 wraps to the pad count: 3 pads gives 3. Without a pad it stays at 1.
    const PadNumberCase cases[] = {
        {0, 0, 1, {L, R, R, L, L}, {1, 1, 1, 1, 1}},
        {0, -3, 1, {L}, {1}},
        {0, 2, 1, {R}, {1}},
        {3, 1, 1, {L, L, R, R, R}, {3, 2, 3, 1, 2}},
        {3, 5, 1, {L}, {3}},
        {3, 0, 1, {R}, {2}},
        {2, 2, 2, {R, L, L}, {1, 2, 1}},
    };
    for (const PadNumberCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pads " << c.pads << " stored " << c.stored);
        headless::ResetInput();
        headless::SetPadCount(c.pads);
        cMenuSystem::GetInstance().ClearTasks();
        Keys().padNumber = c.stored;
        OpenScreen();
        EXPECT_EQ(Keys().padNumber, c.built);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            Frame({c.presses[i]});
            Frame();
            EXPECT_EQ(Keys().padNumber, c.after[i]) << "press " << i;
        }
        // Held down, the auto-repeat keeps it in range too.
        for (int frame = 1; frame <= 120; ++frame) {
            // Setting the hold count directly stands in for a left press held this many frames.
            // RunFrame is used instead of Frame so the count is not reset.
            cInputSystem::GetInstance().deviceHold[L] = frame;
            RunFrame();
            ASSERT_GE(Keys().padNumber, 1);
            // With no pad the upper bound is 1, not 0.
            ASSERT_LE(Keys().padNumber, std::max(c.pads, 1));
        }
        // Cleared so the draw and the next case do not keep repeating left.
        cInputSystem::GetInstance().deviceHold[L] = 0;

        DrawScreen();
        const std::string name =
            c.pads == 0 ? "Pad No Connect." : "Pad " + std::to_string(Keys().padNumber);
        EXPECT_EQ(TextAt(230, 132), name);
        const std::vector<uint8_t> bytes = ExitBytes();
        ASSERT_EQ(bytes.size(), kKeyConfFileSize);
        int32_t saved = 0;
        // The first four bytes of the key file hold the pad number. They are read in native order,
        // while DefaultsWith writes low byte first.
        std::memcpy(&saved, bytes.data(), 4);
        EXPECT_EQ(saved, Keys().padNumber);
    }
}

TEST_F(KeyConfMenuTest, PovFlagIsReadAsTheDevicesReadItAndFlipsWithLeftOrRight) {
    const struct {
        int stored;
        int built;
    } cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        cMenuSystem::GetInstance().ClearTasks();
        Keys().useHat = c.stored;
        OpenScreen();
        EXPECT_EQ(Keys().useHat, c.built);
        Top<cMenu_TitleKeyConf>()->cursor = cMenu_TitleKeyConf::kRowUsePov;
        DrawScreen();
        EXPECT_EQ(TextAt(400, 165), c.built ? "enable" : "disable");
        // Right and left both toggle the flag, so right then left returns to the value shown on
        // opening.
        Frame({kActionRight});
        EXPECT_EQ(Keys().useHat, 1 - c.built);
        Frame({kActionLeft});
        EXPECT_EQ(Keys().useHat, c.built);
    }
}

// ---- labels ----

TEST_F(KeyConfMenuTest, ButtonsAndKeysWithoutANameShowAQuestionMark) {
    // Named and unnamed alternate, so a name left over from the row above would show.
    const struct {
        int padBit;
        const char* padLabel;
        int keyCode;
        const char* keyLabel;
    } rows[] = {
        {4, "1", kKeyZ, "Z"},   {24, "?", 13, "?"}, {23, "20", 211, "Del"}, {27, "?", 0, "?"},
        {13, "10", kKeyQ, "Q"}, {2, "?", 255, "?"}, {31, "?", 144, "^"},
    };
    for (int i = 0; i < 7; ++i) {
        // The seven rows are the actions kActionShot to kActionShot + 6, taken as consecutive.
        Keys().padBit[kActionShot + i] = rows[i].padBit;
        Keys().keyCode[kActionShot + i] = rows[i].keyCode;
    }
    OpenScreen();
    DrawScreen();
    for (int i = 0; i < 7; ++i) {
        // Rows are 35 apart from y 200. Each row draws the pad label at x 400, a "." at 440 and
        // the key label at 460.
        const int y = 200 + 35 * i;
        EXPECT_EQ(TextAt(400, y), rows[i].padLabel) << "row " << i;
        EXPECT_EQ(TextAt(440, y), ".") << "row " << i;
        EXPECT_EQ(TextAt(460, y), rows[i].keyLabel) << "row " << i;
    }
    // Drawing "?" for bit 24 must leave the stored bit at 24.
    EXPECT_EQ(Keys().padBit[kActionShot + 1], 24) << "a label never changes the assignment";
}

}  // namespace

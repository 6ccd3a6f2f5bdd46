#include "core/input_system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/save_file.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/test_support.h"

namespace {

constexpr int kKeyZ = 44, kKeyX = 45, kKeyA = 30, kKeyQ = 16, kKeyEsc = 1, kKeyDown = 208;
constexpr int kKeySpace = 57, kKeyUp = 200;

uint32_t Bit(int action) {
    return 1u << action;
}

std::vector<uint8_t> EncodeKeys(const cKeyConf& conf) {
    std::vector<uint8_t> bytes(kKeyConfFileSize);
    conf.Encode(bytes.data());
    return bytes;
}

class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        folder_.MakeFolder("Save");
    }
    std::string KeyPath() const { return folder_.File("Save/Key.vorn"); }

    testsupport::cTempFolder folder_;
    testsupport::cScopedCurrentFolder current_{folder_.Path()};
};

// ---- the key file ----

TEST_F(InputSystemTest, MissingKeyFileGivesTheDefaultsAndIsWrittenAtExit) {
    {
        cInputSystem input;
        const cKeyConf& k = input.keyConf;
        EXPECT_EQ(k.padNumber, 1);  // no file, so no pad check
        EXPECT_EQ(k.useHat, 1);
        const int bits[] = {0, 1, 2, 3, 4, 5, 7, 4, 5, 12, 13};
        const int keys[] = {208, 203, 205, 200, 44, 30, 45, 44, 45, 1, 16};
        for (int i = 0; i < kActionCount; ++i) {
            EXPECT_EQ(k.padBit[i], bits[i]) << i;
            EXPECT_EQ(k.keyCode[i], keys[i]) << i;
        }
    }
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytesOrEmpty(KeyPath());
    ASSERT_EQ(bytes.size(), 96u);
    EXPECT_EQ(bytes, EncodeKeys(cKeyConf{}));
    EXPECT_EQ(bytes[52], 208);       // keyCode[0], little-endian at 52
    EXPECT_EQ(bytes[8 + 4 * 6], 7);  // padBit[6]
}

TEST_F(InputSystemTest, KeyFileRoundTrips) {
    headless::SetPadCount(2);
    {
        cInputSystem input;
        input.keyConf.padNumber = 2;
        input.keyConf.useHat = 0;
        input.keyConf.SetKey(kActionFever, kKeySpace);
        input.keyConf.SetPadBit(kActionPause, 20);
    }
    cInputSystem again;
    EXPECT_EQ(again.keyConf.padNumber, 2);
    EXPECT_EQ(again.keyConf.useHat, 0);
    EXPECT_EQ(again.keyConf.keyCode[kActionFever], kKeySpace);
    EXPECT_EQ(again.keyConf.padBit[kActionPause], 20);
    EXPECT_EQ(testsupport::FolderNames(folder_.File("Save")), std::vector<std::string>{"Key.vorn"});
}

TEST_F(InputSystemTest, KeyFileWithACodeOutOfRangeIsReplacedByTheDefaults) {
    struct Case {
        const char* what;
        size_t offset;
        int32_t value;
    };
    const Case cases[] = {
        {"key code 256", 52 + 4 * kActionShot, 256},
        {"negative key code", 52 + 4 * kActionPause, -1},
        {"pad bit 32", 8 + 4 * kActionSpell, 32},
        {"negative pad bit", 8 + 4 * kActionDown, -5},
    };
    headless::SetPadCount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cKeyConf stored;
        stored.useHat = 0;
        stored.SetKey(kActionOk, kKeySpace);
        std::vector<uint8_t> bytes = EncodeKeys(stored);
        WriteLe32(&bytes[c.offset], c.value);
        ASSERT_TRUE(testsupport::WriteFileBytes(KeyPath(), bytes));
        cInputSystem input;
        EXPECT_EQ(EncodeKeys(input.keyConf), EncodeKeys(cKeyConf{}));
        input.Poll();  // and nothing reads outside the device state
    }
}

TEST_F(InputSystemTest, ShortKeyFileKeepsTheDefaultsForTheRest) {
    std::vector<uint8_t> bytes(10, 0);
    WriteLe32(&bytes[0], 2);  // pad 2
    WriteLe32(&bytes[4], 0);  // no hat
    bytes[8] = 9;             // the low bytes of padBit[0]; its upper bytes stay the default's
    headless::SetPadCount(3);
    ASSERT_TRUE(testsupport::WriteFileBytes(KeyPath(), bytes));
    cInputSystem input;
    EXPECT_EQ(input.keyConf.padNumber, 2);
    EXPECT_EQ(input.keyConf.useHat, 0);
    EXPECT_EQ(input.keyConf.padBit[0], 9);
    EXPECT_EQ(input.keyConf.padBit[1], 1);
    EXPECT_EQ(input.keyConf.keyCode[10], kKeyQ);
}

TEST_F(InputSystemTest, StoredPadNumberIsCheckedAgainstThePadsPresent) {
    struct Case {
        int stored, pads, expected;
    };
    const Case cases[] = {{2, 0, 0}, {0, 2, 1}, {3, 2, 1}, {2, 2, 2}, {-4, 2, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " with " << c.pads << " pads");
        cKeyConf stored;
        stored.padNumber = c.stored;
        ASSERT_TRUE(testsupport::WriteFileBytes(KeyPath(), EncodeKeys(stored)));
        headless::SetPadCount(c.pads);
        cInputSystem input;
        EXPECT_EQ(input.keyConf.padNumber, c.expected);
    }
}

// ---- polling ----

TEST_F(InputSystemTest, HoldCountersStopAt999AndDropOnRelease) {
    cInputSystem input;
    headless::SetKeyHeld(kKeyZ, true);
    for (int i = 0; i < 1200; ++i) {
        input.Poll();
        if (i == 0) EXPECT_EQ(input.deviceHold[kActionShot], 1);
        if (i == 998) EXPECT_EQ(input.deviceHold[kActionShot], 999);
    }
    // Z serves shot and OK alike.
    EXPECT_EQ(input.deviceHold[kActionShot], 999);
    EXPECT_EQ(input.deviceHold[kActionOk], 999);
    EXPECT_EQ(input.deviceMask, Bit(kActionShot) | Bit(kActionOk));
    headless::SetKeyHeld(kKeyZ, false);
    input.Poll();
    EXPECT_EQ(input.deviceHold[kActionShot], 0);
    EXPECT_EQ(input.deviceMask, 0u);
}

TEST_F(InputSystemTest, PadBitsAndTheHatPressActions) {
    const uint32_t kDirections =
        Bit(kActionDown) | Bit(kActionLeft) | Bit(kActionRight) | Bit(kActionUp);
    struct Case {
        int hat;
        int useHat;
        uint32_t expected;
    };
    const Case cases[] = {
        {4500, 1, Bit(kActionUp) | Bit(kActionRight)},
        {-1, 1, 0},
        {0, 1, Bit(kActionUp)},
        {18000, 1, Bit(kActionDown)},
        {13500, 1, Bit(kActionDown) | Bit(kActionRight)},
        {31500, 1, Bit(kActionUp) | Bit(kActionLeft)},
        {27000, 1, Bit(kActionLeft)},
        {1000, 1, 0},  // only the eight exact angles count
        {9000, 0, 0},  // the hat is off
    };
    headless::SetPadCount(1);
    cInputSystem input;
    input.keyConf.padNumber = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hat);
        input.keyConf.useHat = c.useHat;
        headless::SetPadHat(1, c.hat);
        input.Poll();
        EXPECT_EQ(input.hatDirection, c.hat);
        EXPECT_EQ(input.deviceMask & kDirections, c.expected);
    }
    headless::SetPadHat(1, -1);
    // Stick left, button 1 (bit 4: shot and OK) and button 10 (bit 13: function).
    headless::SetPadState(1, (1u << 1) | (1u << 4) | (1u << 13));
    input.Poll();
    EXPECT_EQ(input.deviceMask,
              Bit(kActionLeft) | Bit(kActionShot) | Bit(kActionOk) | Bit(kActionFunction));
    // Pad 0 reads as nothing.
    input.keyConf.padNumber = 0;
    input.Poll();
    EXPECT_EQ(input.deviceMask, 0u);
    EXPECT_EQ(input.hatDirection, -1);
}

// ---- assignment ----

TEST_F(InputSystemTest, KeyAssignmentSwapsWithinItsGroupOnly) {
    struct Case {
        const char* what;
        int action, code;
        std::vector<std::pair<int, int>> expected;  // action, key afterwards
    };
    const std::vector<Case> cases = {
        {"fever takes shot's key",
         kActionFever,
         kKeyZ,
         {{kActionFever, kKeyZ}, {kActionShot, kKeyX}}},
        {"pause takes OK's key",
         kActionPause,
         kKeyZ,
         {{kActionPause, kKeyZ}, {kActionOk, kKeyEsc}, {kActionShot, kKeyZ}}},
        {"spell takes pause's key: other group, no swap",
         kActionSpell,
         kKeyEsc,
         {{kActionSpell, kKeyEsc}, {kActionPause, kKeyEsc}}},
        {"a free key",
         kActionFunction,
         kKeySpace,
         {{kActionFunction, kKeySpace}, {kActionOk, kKeyZ}}},
        {"down never changes", kActionDown, kKeyZ, {{kActionDown, kKeyDown}, {kActionShot, kKeyZ}}},
        {"no such action", 11, kKeyZ, {{kActionShot, kKeyZ}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cKeyConf conf;
        conf.SetKey(c.action, c.code);
        for (const auto& [action, key] : c.expected) EXPECT_EQ(conf.keyCode[action], key) << action;
    }
}

TEST_F(InputSystemTest, AssignTakesTheFirstHeldKeyOrButton) {
    headless::SetPadCount(1);
    cInputSystem input;
    input.keyConf.padNumber = 1;

    // The arrows are passed over; the lowest other code wins.
    headless::SetKeyHeld(kKeyUp, true);
    headless::SetKeyHeld(kKeySpace, true);
    headless::SetKeyHeld(kKeyA, true);
    input.AssignKey(kActionOk);
    EXPECT_EQ(input.keyConf.keyCode[kActionOk], kKeyA);
    headless::ReleaseAllKeys();
    headless::SetKeyHeld(kKeyUp, true);
    input.AssignKey(kActionCancel);  // only an arrow held: nothing
    EXPECT_EQ(input.keyConf.keyCode[kActionCancel], kKeyX);

    // Stick bits are passed over; button 4 (bit 7) already serves fever, which takes spell's.
    headless::SetPadState(1, (1u << 2) | (1u << 7) | (1u << 9));
    input.AssignPadButton(kActionSpell);
    EXPECT_EQ(input.keyConf.padBit[kActionSpell], 7);
    EXPECT_EQ(input.keyConf.padBit[kActionFever], 5);
    input.AssignPadButton(kActionRight);
    EXPECT_EQ(input.keyConf.padBit[kActionRight], 2);
    headless::SetPadState(1, 1u << 27);  // the last button
    input.AssignPadButton(kActionFunction);
    EXPECT_EQ(input.keyConf.padBit[kActionFunction], 27);
    headless::SetPadState(1, 0);
    input.AssignPadButton(kActionPause);
    EXPECT_EQ(input.keyConf.padBit[kActionPause], 12);
}

// ---- input logs ----

// A scripted play: what is held at each display frame, and how many game updates each runs (a
// pause runs none, a busy frame several). Spell is already held for 40 frames before the game.
struct ScriptedFrame {
    std::vector<int> keys;
    int updates = 1;
};
constexpr int kFramesBeforeTheGame = 40;
std::vector<ScriptedFrame> ScriptedKeys() {
    std::vector<ScriptedFrame> frames(kFramesBeforeTheGame + 400);
    auto hold = [&frames](int key, int from, int to) {
        for (int f = from; f < to; ++f)
            frames[static_cast<size_t>(kFramesBeforeTheGame + f)].keys.push_back(key);
    };
    hold(kKeyA, -kFramesBeforeTheGame, 20);
    hold(kKeyZ, 10, 150);
    hold(kKeyA, 40, 41);
    hold(203, 60, 300);  // left
    hold(kKeyX, 200, 260);
    hold(kKeyDown, 350, 400);
    // Fever held through a pause of 30 frames, and frames that run three updates.
    for (int f = 210; f < 240; ++f)
        frames[static_cast<size_t>(kFramesBeforeTheGame + f)].updates = 0;
    for (int f = 100; f < 400; f += 7)
        frames[static_cast<size_t>(kFramesBeforeTheGame + f)].updates = 3;
    return frames;
}

// The game reads the same masks and counts while it records as when it plays the log back,
// whatever the devices counted before the game or while no update ran.
TEST_F(InputSystemTest, RecordedLogPlaysBackTheSameEffectiveStates) {
    const auto script = ScriptedKeys();
    cInputSystem input;
    std::vector<uint32_t> masks;
    std::vector<std::vector<int>> holds;
    int frame = 0;
    for (size_t f = 0; f < script.size(); ++f) {
        headless::ReleaseAllKeys();
        for (int key : script[f].keys) headless::SetKeyHeld(key, true);
        input.Poll();
        if (f < kFramesBeforeTheGame) continue;
        if (f == kFramesBeforeTheGame) input.ClearReplayLog();
        for (int u = 0; u < script[f].updates; ++u) {
            input.StepReplay(false, frame++, 3);
            masks.push_back(input.mask);
            holds.emplace_back(input.hold, input.hold + kActionCount);
            EXPECT_EQ(input.mask, input.deviceMask);
        }
    }
    // The spell held before the game counts from the game's first update.
    EXPECT_EQ(holds[0][kActionSpell], 1);
    std::vector<InputLogEntry>& log = input.logs[3];
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().frame, 0u);
    EXPECT_EQ(log.front().mask, Bit(kActionSpell));
    for (size_t i = 1; i < log.size(); ++i) EXPECT_GT(log[i].frame, log[i - 1].frame);
    log.push_back({kInputLogEndFrame, 0});

    // Playback ignores the devices and starts from nothing held, as the recording did, though
    // the recording left shot and down counted.
    headless::ReleaseAllKeys();
    headless::SetKeyHeld(kKeyQ, true);
    headless::SetKeyHeld(kKeyA, true);
    input.Poll();
    input.StepReplay(false, frame, 3);
    ASSERT_NE(input.hold[kActionSpell], 0);
    // Rewound for the next section, the logs leave the counts running on.
    const std::vector<int> heldOn(input.hold, input.hold + kActionCount);
    input.RewindReplayLog();
    EXPECT_EQ(std::vector<int>(input.hold, input.hold + kActionCount), heldOn);
    EXPECT_EQ(input.logPosition, 0);
    input.ReleaseGameKeys();
    EXPECT_EQ(input.mask, 0u);
    for (int h : input.hold) EXPECT_EQ(h, 0);
    for (size_t u = 0; u < masks.size(); ++u) {
        input.Poll();
        input.StepReplay(true, static_cast<int>(u), 3);
        ASSERT_EQ(input.mask, masks[u]) << u;
        ASSERT_EQ(std::vector<int>(input.hold, input.hold + kActionCount), holds[u]) << u;
    }
    EXPECT_EQ(input.frame, frame - 1);
    EXPECT_EQ(input.section, 3);
}

TEST_F(InputSystemTest, UnchangingInputRecordsOneEntryAndCountsEveryUpdate) {
    cInputSystem input;
    input.ClearReplayLog();
    headless::SetKeyHeld(kKeyZ, true);
    int frame = 0;
    for (int poll = 0; poll < 50; ++poll) {
        input.Poll();
        // Each of the three game updates of a display frame counts, as a playback counts them.
        for (int u = 0; u < 3; ++u) {
            input.StepReplay(false, frame++, 5);
            EXPECT_EQ(input.hold[kActionShot], frame);
        }
    }
    EXPECT_EQ(input.deviceHold[kActionShot], 50);
    ASSERT_EQ(input.logs[5].size(), 1u);
    EXPECT_EQ(input.logs[5][0].frame, 0u);
    EXPECT_EQ(input.logs[5][0].mask, Bit(kActionShot) | Bit(kActionOk));
    EXPECT_EQ(input.logPosition, 1);

    input.ClearReplayLog();
    for (const auto& log : input.logs) EXPECT_TRUE(log.empty());
    EXPECT_EQ(input.logPosition, 0);
    EXPECT_EQ(input.lastLoggedMask, 0u);
    EXPECT_EQ(input.lastLoggedFrame, 0);
    EXPECT_EQ(input.hold[kActionShot], 0);
}

TEST_F(InputSystemTest, PlaybackNeverReadsPastTheEndOfALog) {
    cInputSystem input;
    // No end entry: the last entry stays in force.
    input.logs[1] = {{0, 0}, {5, Bit(kActionShot)}};
    input.logPosition = 0;
    for (int f = 0; f < 20; ++f) input.StepReplay(true, f, 1);
    EXPECT_EQ(input.mask, Bit(kActionShot));
    EXPECT_EQ(input.hold[kActionShot], 15);
    EXPECT_EQ(input.logPosition, 1);

    // An empty log, a position beyond the log and a section outside the logs read as nothing.
    input.StepReplay(true, 0, 2);
    EXPECT_EQ(input.mask, 0u);
    EXPECT_EQ(input.hold[kActionShot], 0);
    input.logPosition = 100;
    input.StepReplay(true, 21, 1);
    EXPECT_EQ(input.mask, 0u);
    input.logPosition = 0;
    input.StepReplay(true, 0, 11);
    input.StepReplay(true, 0, -1);
    EXPECT_EQ(input.mask, 0u);
    // Recording into a section outside the logs keeps the state but logs nothing.
    input.deviceMask = Bit(kActionUp);
    input.StepReplay(false, 0, 11);
    EXPECT_EQ(input.mask, Bit(kActionUp));
    for (size_t s = 0; s < input.logs.size(); ++s)
        EXPECT_EQ(input.logs[s].size(), s == 1 ? 2u : 0u);
}

// ---- menus ----

TEST(MoveCursorTest, StepsOnFirstFrameAndThenEverySixthAfterThirty) {
    struct Case {
        int decrease, increase, value, expectedValue;
        bool moved;
    };
    // max 4, min 0, step 1
    const Case cases[] = {
        {1, 0, 0, 4, true},                                              // at min: wraps to max
        {1, 0, 3, 2, true},   {0, 1, 4, 0, true},                        // at max: wraps to min
        {0, 1, 2, 3, true},   {31, 0, 2, 2, false},                      // 31 does not fire
        {36, 0, 2, 1, true},                                             // 36 does
        {30, 0, 2, 2, false}, {2, 0, 2, 2, false},  {1, 1, 2, 1, true},  // decrease wins
        {0, 42, 2, 3, true},  {0, 0, 2, 2, false},
    };
    for (const Case& c : cases) {
        int value = c.value;
        EXPECT_EQ(MoveCursor(c.decrease, c.increase, 4, value, 0, 1), c.moved)
            << c.decrease << " " << c.increase;
        EXPECT_EQ(value, c.expectedValue) << c.decrease << " " << c.increase;
    }
    int rotation = 180;
    EXPECT_TRUE(MoveCursor(0, 1, 270, rotation, 0, 90));
    EXPECT_EQ(rotation, 270);
}

TEST(KeyNameTest, NamesFollowTheTableAndUnknownCodesKeepTheLastName) {
    const std::pair<int, const char*> names[] = {
        {1, "Esc"},     {2, "1"},           {11, "0"},       {12, "-"},      {14, "Back"},
        {16, "Q"},      {25, "P"},          {28, "Enter"},   {29, "L Ctrl"}, {38, "L"},
        {43, "＼"},     {44, "Z"},          {50, "M"},       {55, "Num*"},   {58, "CapLk"},
        {59, "F1"},     {68, "F10"},        {70, "ScrLk"},   {71, "Num7"},   {83, "Num."},
        {87, "F11"},    {88, "F12"},        {125, "\\"},     {144, "^"},     {145, "@"},
        {146, ":"},     {156, "Num Enter"}, {157, "R Ctrl"}, {181, "Num/"},  {184, "R Alt"},
        {197, "Pause"}, {200, "Up"},        {209, "PgDw"},   {211, "Del"},
    };
    for (const auto& [code, name] : names) EXPECT_STREQ(GetKeyName(code), name) << code;
    // Codes without a name leave the buffer as it was.
    for (int code : {0, 13, 40, 41, 69, 212, 255, 256, -1}) {
        EXPECT_STREQ(GetKeyName(code), "Del") << code;
    }
    EXPECT_STREQ(GetPadButtonName(1), "1");
    EXPECT_STREQ(GetPadButtonName(20), "20");
    EXPECT_STREQ(GetPadButtonName(21), "20");
    EXPECT_STREQ(GetPadButtonName(0), "20");
    // Whether a name exists, which the stale buffer cannot tell.
    for (const auto& [code, name] : names) EXPECT_TRUE(HasKeyName(code)) << code;
    for (int code : {0, 13, 40, 41, 69, 212, 255, 256, -1}) EXPECT_FALSE(HasKeyName(code)) << code;
    for (int number : {1, 20}) EXPECT_TRUE(HasPadButtonName(number)) << number;
    for (int number : {-1, 0, 21, 24}) EXPECT_FALSE(HasPadButtonName(number)) << number;
}

}  // namespace

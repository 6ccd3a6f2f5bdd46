/*
 * Checks the kit's pad and keyboard readers against states set through the headless backend. Pads
 * are numbered from 1 up to the current count, and any other number reads as state 0, hat -1 or an
 * empty name. The keyboard array reports held keys only for codes 0..255. Reset clears pads and
 * keys alike.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/headless.h"
#include "platform/kit.h"

namespace {

TEST(KitInputTest, PadNumbersOutsideThePadsReadAsNothing) {
    headless::Reset();
    headless::SetPadCount(2);
    headless::SetPadState(1, 0x30);
    headless::SetPadState(2, 0x1);
    headless::SetPadHat(2, 9000);
    EXPECT_EQ(GetPadCount(), 2);
    EXPECT_EQ(ReadPadState(1), 0x30u);
    EXPECT_EQ(ReadPadState(2), 0x1u);
    EXPECT_EQ(GetPadHatDirection(2, 0), 9000);
    EXPECT_EQ(GetPadHatDirection(2, 1), -1);
    EXPECT_EQ(GetPadHatDirection(2, -1), -1);
    // Pad 0, one past the count and a negative number all fall outside 1..2.
    for (int missing : {0, 3, -1}) {
        EXPECT_EQ(ReadPadState(missing), 0u) << missing;
        EXPECT_EQ(GetPadHatDirection(missing, 0), -1) << missing;
    }

    char instance[8], product[4];
    // The 8-byte buffer holds "Pad 2" and its terminator, while the 4-byte buffer keeps three
    // bytes of the product name and the terminator.
    EXPECT_EQ(GetPadNames(2, instance, sizeof(instance), product, sizeof(product)), 0);
    EXPECT_STREQ(instance, "Pad 2");
    EXPECT_STREQ(product, "Pad");  // cut to the buffer
    EXPECT_EQ(GetPadNames(3, instance, sizeof(instance), product, sizeof(product)), -1);
    EXPECT_STREQ(instance, "");

    // Unplugging pad 2 leaves pad 1.
    headless::SetPadCount(1);
    EXPECT_EQ(ReadPadState(2), 0u);
    EXPECT_EQ(ReadPadState(1), 0x30u);
    headless::Reset();
    EXPECT_EQ(GetPadCount(), 0);
}

TEST(KitInputTest, KeyboardStateHoldsExactlyTheKeysHeld) {
    headless::Reset();
    headless::SetKeyHeld(44, true);
    headless::SetKeyHeld(208, true);
    headless::SetKeyHeld(300, true);  // no such code: ignored
    KeyStateArray keys;
    // Filling with 0xAA first shows that every one of the 256 entries is written, the zeroes
    // included.
    std::memset(keys, 0xAA, sizeof(keys));
    EXPECT_EQ(ReadKeyboardState(keys), 0);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(keys[i] != 0, i == 44 || i == 208) << i;
    EXPECT_EQ(ReadKeyboardState(nullptr), -1);
    headless::Reset();
    ReadKeyboardState(keys);
    EXPECT_EQ(keys[44], 0);
}

}  // namespace

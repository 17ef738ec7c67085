/*
 * Checks the tables that tie key bits to names, kinds and repeat slots. Names are looked up in
 * both directions, and the slots are gathered into one mask to show which bits can repeat.
 */
#include "engine/core/input/key_bits.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

TEST(KeyBits, EveryNamedBitRoundTripsThroughItsName) {
    int named = 0;
    for (int i = 0; i < 32; ++i) {
        const KeyBits bit = 1u << i;
        const KeyNameEntry entry = keyNameEntry(bit);
        if (entry.kind == kKeyKindNone) continue;
        ++named;
        EXPECT_EQ(keyBitFromName(entry.name), bit) << entry.name;
    }
    // Of the 32 bits, confirm, cancel and the unassigned 0x40000000 have no name, which leaves 29.
    EXPECT_EQ(named, 29);
}

TEST(KeyBits, KindsAndUnnamedValues) {
    EXPECT_EQ(keyNameEntry(KEY_START).kind, kKeyKindButton);
    EXPECT_EQ(keyNameEntry(KEY_DEBUG).kind, kKeyKindButton);
    EXPECT_EQ(keyNameEntry(KEY_A2_RIGHT).kind, kKeyKindDirection);
    for (KeyBits value : {KEY_CONFIRM, KEY_CANCEL, KeyBits{0}, KEY_A | KEY_B}) {
        EXPECT_EQ(keyBitName(value), "KEY_NONE");
        EXPECT_EQ(keyNameEntry(value).kind, kKeyKindNone);
    }
    EXPECT_EQ(keyBitFromName("KEY_NONE"), 0u);
    EXPECT_EQ(keyBitFromName("key_a"), 0u);
    EXPECT_EQ(keyBitFromName(u"KEY_R2"), KEY_R2);
}

TEST(KeyBits, RepeatSlotsHoldTheTwentySevenRepeatedBits) {
    KeyBits all = 0;
    for (KeyBits bit : kRepeatSlotBits) {
        // At most one bit per slot, so no two keys share a repeat counter; zero is allowed because
        // unused slots hold it.
        EXPECT_LE(std::popcount(bit), 1);
        all |= bit;
    }
    EXPECT_EQ(all, 0xFFFFFFFFu & ~(KEY_CONFIRM | KEY_L3 | KEY_R3 | 0x40000000u | KEY_CANCEL));
    EXPECT_EQ(kRepeatSlotBits[27], 0u);
}

}  // namespace

// The per-step button word of an input port, its repeat slots and its key names.
// Names are static texts; any thread may call.
#pragma once

#include <cstdint>
#include <string_view>

using KeyBits = std::uint32_t;

inline constexpr KeyBits KEY_CONFIRM = 0x1;  // set with KEY_A; never repeats
inline constexpr KeyBits KEY_A = 0x2;
inline constexpr KeyBits KEY_B = 0x4;
inline constexpr KeyBits KEY_X = 0x8;
inline constexpr KeyBits KEY_Y = 0x10;
inline constexpr KeyBits KEY_L = 0x20;
inline constexpr KeyBits KEY_R = 0x40;
inline constexpr KeyBits KEY_L2 = 0x80;
inline constexpr KeyBits KEY_R2 = 0x100;
inline constexpr KeyBits KEY_L3 = 0x200;  // never repeats
inline constexpr KeyBits KEY_R3 = 0x400;  // never repeats
inline constexpr KeyBits KEY_START = 0x800;
inline constexpr KeyBits KEY_SELECT = 0x1000;
// Merged directions: set when the pad or the first stick points that way.
inline constexpr KeyBits KEY_UP = 0x2000;
inline constexpr KeyBits KEY_DOWN = 0x4000;
inline constexpr KeyBits KEY_LEFT = 0x8000;
inline constexpr KeyBits KEY_RIGHT = 0x10000;
// Directional pad or hat.
inline constexpr KeyBits KEY_D_UP = 0x20000;
inline constexpr KeyBits KEY_D_DOWN = 0x40000;
inline constexpr KeyBits KEY_D_LEFT = 0x80000;
inline constexpr KeyBits KEY_D_RIGHT = 0x100000;
// First analog stick.
inline constexpr KeyBits KEY_A1_UP = 0x200000;
inline constexpr KeyBits KEY_A1_DOWN = 0x400000;
inline constexpr KeyBits KEY_A1_LEFT = 0x800000;
inline constexpr KeyBits KEY_A1_RIGHT = 0x1000000;
// Second analog stick.
inline constexpr KeyBits KEY_A2_UP = 0x2000000;
inline constexpr KeyBits KEY_A2_DOWN = 0x4000000;
inline constexpr KeyBits KEY_A2_LEFT = 0x8000000;
inline constexpr KeyBits KEY_A2_RIGHT = 0x10000000;
inline constexpr KeyBits KEY_DEBUG = 0x20000000;
inline constexpr KeyBits KEY_CANCEL = 0x80000000;  // set with KEY_B; never repeats

// Every bit with a meaning: the named keys, confirm and cancel (bit 30 is unused).
inline constexpr KeyBits kAssignedKeyBits = 0xBFFFFFFF;

// The repeat slot of each repeated bit; slots 27..31 hold no bit.
inline constexpr int kRepeatSlotCount = 32;
inline constexpr KeyBits kRepeatSlotBits[kRepeatSlotCount] = {
    KEY_A,
    KEY_B,
    KEY_X,
    KEY_Y,
    KEY_L,
    KEY_R,
    KEY_L2,
    KEY_R2,
    KEY_START,
    KEY_SELECT,
    KEY_DEBUG,
    KEY_D_UP,
    KEY_D_DOWN,
    KEY_D_LEFT,
    KEY_D_RIGHT,
    KEY_A1_UP,
    KEY_A1_DOWN,
    KEY_A1_LEFT,
    KEY_A1_RIGHT,
    KEY_A2_UP,
    KEY_A2_DOWN,
    KEY_A2_LEFT,
    KEY_A2_RIGHT,
    KEY_UP,
    KEY_DOWN,
    KEY_LEFT,
    KEY_RIGHT,
    0,
    0,
    0,
    0,
    0,
};

// Kind words of keyNameEntry.
inline constexpr std::uint32_t kKeyKindNone = 0;
inline constexpr std::uint32_t kKeyKindButton = 0x1;
inline constexpr std::uint32_t kKeyKindDirection = 0x101;  // a button and a direction

struct KeyNameEntry {
    std::string_view name;
    std::uint32_t kind;
};

// The name and kind of a single named bit; "KEY_NONE" with kind 0 for anything else
// (confirm, cancel, 0, several bits).
KeyNameEntry keyNameEntry(KeyBits bit);
std::string_view keyBitName(KeyBits bit);
// The bit of an exactly matching key name, else 0.
KeyBits keyBitFromName(std::string_view name);
KeyBits keyBitFromName(std::u16string_view name);

/*
 * Translates between single key bits and their text names by searching one constant table in both
 * directions. The table holds no mutable state, and the returned names view string literals, so
 * they stay valid for the whole run.
 */
#include "engine/core/input/key_bits.h"

#include <algorithm>
#include <iterator>

namespace {

struct NamedBit {
    KeyBits bit;
    KeyNameEntry entry;
};

// KEY_CONFIRM and KEY_CANCEL are left out on purpose of the lookup's rule that they have no name,
// so they read as "KEY_NONE".
constexpr NamedBit kNamedBits[] = {
    {KEY_A, {"KEY_A", kKeyKindButton}},
    {KEY_B, {"KEY_B", kKeyKindButton}},
    {KEY_X, {"KEY_X", kKeyKindButton}},
    {KEY_Y, {"KEY_Y", kKeyKindButton}},
    {KEY_L, {"KEY_L", kKeyKindButton}},
    {KEY_R, {"KEY_R", kKeyKindButton}},
    {KEY_L2, {"KEY_L2", kKeyKindButton}},
    {KEY_R2, {"KEY_R2", kKeyKindButton}},
    {KEY_L3, {"KEY_L3", kKeyKindButton}},
    {KEY_R3, {"KEY_R3", kKeyKindButton}},
    {KEY_START, {"KEY_START", kKeyKindButton}},
    {KEY_SELECT, {"KEY_SELECT", kKeyKindButton}},
    {KEY_UP, {"KEY_UP", kKeyKindDirection}},
    {KEY_DOWN, {"KEY_DOWN", kKeyKindDirection}},
    {KEY_LEFT, {"KEY_LEFT", kKeyKindDirection}},
    {KEY_RIGHT, {"KEY_RIGHT", kKeyKindDirection}},
    {KEY_D_UP, {"KEY_D_UP", kKeyKindDirection}},
    {KEY_D_DOWN, {"KEY_D_DOWN", kKeyKindDirection}},
    {KEY_D_LEFT, {"KEY_D_LEFT", kKeyKindDirection}},
    {KEY_D_RIGHT, {"KEY_D_RIGHT", kKeyKindDirection}},
    {KEY_A1_UP, {"KEY_A1_UP", kKeyKindDirection}},
    {KEY_A1_DOWN, {"KEY_A1_DOWN", kKeyKindDirection}},
    {KEY_A1_LEFT, {"KEY_A1_LEFT", kKeyKindDirection}},
    {KEY_A1_RIGHT, {"KEY_A1_RIGHT", kKeyKindDirection}},
    {KEY_A2_UP, {"KEY_A2_UP", kKeyKindDirection}},
    {KEY_A2_DOWN, {"KEY_A2_DOWN", kKeyKindDirection}},
    {KEY_A2_LEFT, {"KEY_A2_LEFT", kKeyKindDirection}},
    {KEY_A2_RIGHT, {"KEY_A2_RIGHT", kKeyKindDirection}},
    {KEY_DEBUG, {"KEY_DEBUG", kKeyKindButton}},
};
// Of the 31 bits in kAssignedKeyBits, confirm and cancel have no name, which leaves 29; a new
// named key has to change this count as well.
static_assert(std::size(kNamedBits) == 29);

}  // namespace

KeyNameEntry keyNameEntry(KeyBits bit) {
    for (const NamedBit& named : kNamedBits) {
        // Compares the whole word, so a combination such as KEY_A | KEY_B (0x6) matches no entry.
        if (named.bit == bit) return named.entry;
    }
    return {"KEY_NONE", kKeyKindNone};
}

std::string_view keyBitName(KeyBits bit) {
    return keyNameEntry(bit).name;
}

KeyBits keyBitFromName(std::string_view name) {
    for (const NamedBit& named : kNamedBits) {
        if (named.entry.name == name) return named.bit;
    }
    // "KEY_NONE" is not in the table and also ends here, which fits the name given for 0.
    return 0;
}

KeyBits keyBitFromName(std::u16string_view name) {
    for (const NamedBit& named : kNamedBits) {
        const std::string_view ascii = named.entry.name;
        // The four-iterator form also compares lengths, so "KEY_L" does not match "KEY_L2".
        // Widening each char is exact because the table's names are plain ASCII.
        if (std::equal(ascii.begin(), ascii.end(), name.begin(), name.end(),
                       [](char a, char16_t b) { return char16_t(a) == b; })) {
            return named.bit;
        }
    }
    return 0;
}

// Value builders for the text parser: values made straight from its input, without a scratch
// copy, with their bodies in the document's arena (null: from heap 0). Same threading as
// RsonValue.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/rson/rson_value.h"

class RsonArena;

// A table member's key. Keys of up to kInlineUnits units are held in place; a longer key points
// at units kept elsewhere, which it owns when they came from heap 0 for it alone. A plain record:
// whoever holds an owning key calls release once.
class RsonTableKey {
public:
    static constexpr std::size_t kInlineUnits = 6;

    RsonTableKey() = default;
    // A key of up to kInlineUnits units (bytes below 0x80 or UTF-16 units), copied in place.
    template <class Unit>
    static RsonTableKey inlineOf(const Unit* units, std::size_t length) {
        std::uint64_t low = length, high = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint64_t unit = std::uint16_t(units[i]);
            if (i < 2)
                low |= unit << (32 + 16 * i);
            else
                high |= unit << (16 * (i - 2));
        }
        return fromWords(low, high);
    }
    // A key longer than kInlineUnits whose units stay where they are.
    static RsonTableKey pointingAt(const char16_t* units, std::size_t length, bool owned) {
        return fromWords(length | std::uint64_t(units[0]) << 32 | std::uint64_t(owned) << 48,
                         std::bit_cast<std::uintptr_t>(units));
    }

    std::size_t size() const { return length_; }
    // The first unit, read without following the address; the key must not be empty.
    char16_t first() const { return words_[0]; }
    const char16_t* data() const {
        if (length_ <= kInlineUnits) return words_;
        const char16_t* units;
        std::memcpy(&units, &words_[2], sizeof units);
        return units;
    }
    std::u16string_view text() const { return {data(), length_}; }
    // Gives owned units back to heap 0; the key is not used afterwards.
    void release() {
        if (length_ > kInlineUnits && words_[1] != 0)
            ::operator delete(const_cast<char16_t*>(data()));
    }

private:
    static_assert(std::endian::native == std::endian::little && sizeof(std::uintptr_t) == 8);
    // The key from its two halves as they lie in memory. Keys are made in registers and stored
    // whole: a key written unit by unit and copied at once would stall the copy on x86, whose
    // stores do not forward into a wider load.
    static RsonTableKey fromWords(std::uint64_t low, std::uint64_t high) {
        RsonTableKey key;
        std::memcpy(reinterpret_cast<std::byte*>(&key), &low, sizeof low);
        std::memcpy(reinterpret_cast<std::byte*>(&key) + sizeof low, &high, sizeof high);
        return key;
    }

    std::uint32_t length_ = 0;
    // Inline keys: the units. Longer keys: the first unit, 1 when owned, then the address.
    char16_t words_[kInlineUnits] = {};
};
static_assert(sizeof(RsonTableKey) == 16);

// A key of these ASCII bytes (each below 0x80) or these units; a long one is copied into the
// arena.
RsonTableKey rsonKeyFromAscii(const std::uint8_t* bytes, std::size_t length, RsonArena* arena);
RsonTableKey rsonKey(std::u16string_view text, RsonArena* arena);

// A table member as the text parser holds it until its table is made.
struct RsonPendingMember {
    RsonTableKey key;
    RsonValue value;
};

// An owned string of these ASCII bytes (each below 0x80), widened into the string's own storage.
RsonValue rsonStringFromAscii(const std::uint8_t* bytes, std::size_t length, RsonArena* arena);
RsonValue rsonString(std::u16string_view text, RsonArena* arena);
// RsonValue::makeArrayFrom with the body in the arena.
RsonValue rsonArrayFrom(std::span<RsonValue> elements, RsonArena* arena);
// RsonValue::makeTableFrom from pending members, with the body in the arena that holds their keys.
RsonValue rsonTableFromPending(std::span<RsonPendingMember> members, RsonArena* arena);

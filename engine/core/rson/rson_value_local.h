// Value builders for the text parser: values made straight from its input, without a scratch
// copy, with their bodies in the document's arena (null: from heap 0). Same threading as
// RsonValue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/rson/rson_value.h"

class RsonArena;

// A table member as the text parser holds it until its table is made: a key of plain ASCII stays
// where it lies in the text, anything else is decoded.
struct RsonPendingMember {
    const std::uint8_t* asciiBegin = nullptr;
    const std::uint8_t* asciiEnd = nullptr;  // null when the key is in decoded
    std::u16string decoded;
    RsonValue value;
};

// An owned string of these ASCII bytes (each below 0x80), widened into the string's own storage.
RsonValue rsonStringFromAscii(const std::uint8_t* bytes, std::size_t length, RsonArena* arena);
RsonValue rsonString(std::u16string_view text, RsonArena* arena);
// RsonValue::makeArrayFrom and makeTableFrom with the bodies in the arena.
RsonValue rsonArrayFrom(std::span<RsonValue> elements, RsonArena* arena);
RsonValue rsonTableFrom(std::span<RsonMember> members, RsonArena* arena);
// The same from pending members, each key made once, in its place in the table.
RsonValue rsonTableFromPending(std::span<RsonPendingMember> members, RsonArena* arena);

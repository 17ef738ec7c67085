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

// A table member as the text parser holds it until its table is made. The key's units lie in the
// document's arena, where the table's member keeps pointing at them.
struct RsonPendingMember {
    const char16_t* key = nullptr;
    std::uint32_t keyLength = 0;
    RsonValue value;

    std::u16string_view keyText() const { return {key, keyLength}; }
};

// An owned string of these ASCII bytes (each below 0x80), widened into the string's own storage.
RsonValue rsonStringFromAscii(const std::uint8_t* bytes, std::size_t length, RsonArena* arena);
RsonValue rsonString(std::u16string_view text, RsonArena* arena);
// RsonValue::makeArrayFrom with the body in the arena.
RsonValue rsonArrayFrom(std::span<RsonValue> elements, RsonArena* arena);
// RsonValue::makeTableFrom from pending members, with the body in the arena that holds their keys.
RsonValue rsonTableFromPending(std::span<RsonPendingMember> members, RsonArena* arena);

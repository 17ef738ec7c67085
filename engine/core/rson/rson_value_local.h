// Value builders for the text parser: values made straight from its input, without a scratch
// copy. Same threading as RsonValue.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/rson/rson_value.h"

// An owned string of these ASCII bytes (each below 0x80), widened into the string's own storage.
RsonValue rsonStringFromAscii(const std::uint8_t* bytes, std::size_t length);

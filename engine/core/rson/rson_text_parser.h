// The rson text parser: JSON with comments, trailing commas, 32-bit numbers and "$binary"
// tables. A document must be a table or an array. On error the result is null and the error
// text names the line where parsing stopped ("%d行目 : ..."). Any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/rson/rson_value.h"

// The encoding that is detected from the byte-order mark (UTF-8 without one).
inline constexpr std::uint32_t kRsonDetectEncoding = 254;

// Encoding kRsonDetectEncoding detects it from the byte-order mark (UTF-8 without one). The error
// text, when asked for, is empty on success.
RsonValue rsonParseText(const void* bytes, std::size_t length, std::uint32_t encoding,
                        std::u16string* error = nullptr);
RsonValue rsonParseTextBlock(const RMemBlock* block, std::uint32_t encoding,
                             std::u16string* error = nullptr);

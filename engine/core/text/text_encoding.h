// Conversion between the text encodings the engine meets: UTF-8, UTF-16 and UTF-32 in either
// byte order, and Shift-JIS (code page 932). Conversions go by way of Unicode code points and
// never fail on bad input: an undecodable byte or unit becomes '?'. Blocks returned are new and
// owned by the caller's reference. Any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/memory/mem_block.h"

// The encoding codes stored in documents (a u32 wherever an encoding is passed).
enum TextEncoding : std::uint32_t {
    TEXT_UTF8 = 0,
    TEXT_UTF16LE = 1,
    TEXT_UTF16BE = 2,
    TEXT_UTF32LE = 3,
    TEXT_UTF32BE = 4,
    TEXT_SHIFT_JIS = 5,
    // Not an encoding: detect it from the byte-order mark (skipByteOrderMark).
    TEXT_DETECT = 254,
};

// Converts count bytes from one encoding to another. Without a destination the result is a new
// block from heap 0 holding exactly the converted bytes; with one, whole characters are written
// from its start while they fit and that block is returned (its size does not change). Null for
// an encoding outside 0-5 or when no memory is left.
RRef<RMemBlock> transcodeText(std::uint32_t toEncoding, std::uint32_t fromEncoding,
                              const void* bytes, std::size_t count,
                              RMemBlock* destination = nullptr);
RRef<RMemBlock> transcodeToBlock(std::uint32_t toEncoding, std::uint32_t fromEncoding,
                                 const void* bytes, std::size_t count);

// Wide text to bytes of the encoding, and back. False (with an empty output) for an encoding
// outside 0-5.
bool encodeWide(std::string& out, const char16_t* units, std::size_t count, std::uint32_t encoding);
bool decodeToWide(std::u16string& out, const void* bytes, std::size_t count,
                  std::uint32_t encoding);

std::string wideToUtf8(std::u16string_view text);
std::u16string utf8ToWide(std::string_view text);

// The mark's bytes for UTF-8 and UTF-16; empty for every other code.
std::string byteOrderMark(std::uint32_t encoding);

// The offset just past the byte-order mark that starts the bytes. TEXT_DETECT is replaced by the
// encoding the mark names (UTF-8 when there is none); a code other than 0, 1, 2 becomes UTF-8.
std::size_t skipByteOrderMark(std::uint32_t& encoding, const void* bytes, std::size_t count);

// Base64 (RFC 4648 alphabet, '=' padding, no line breaks) over wide text: binary data inside
// text documents. Any thread may call.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/memory/mem_block.h"

std::u16string base64Encode(const void* bytes, std::size_t count);

// A new block from heap 0 with the decoded bytes; null for a count that is not a multiple of 4,
// a character outside the alphabet, '=' in the first two places of a group, or no memory.
// Decoding ends after the first group with padding; what follows it is ignored.
RRef<RMemBlock> base64Decode(const char16_t* text, std::size_t count);

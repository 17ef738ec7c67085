// Reading the binary form of rson: a document is one memory block queried in place. Values
// read from it are views that hold the block. Every node, payload and table array is checked
// against the document's size before it is read; whatever does not lie inside reads as null.
// Any thread may call; reading never changes the document.
#pragma once

#include <cstdint>

#include "engine/core/rson/rson_value.h"

constexpr std::size_t kRsonHeaderSize = 16;

// True when the block starts with "RSON" or "RBIN" and the header's total size fits the block.
bool rsonIsBinaryDocument(const RMemBlock* block);
// The root value with the block as holder; null when the header or the root node is not valid.
RsonValue rsonReadBinary(const RRef<RMemBlock>& block);
// The text encoding of the document's strings (byte 12 of the header).
std::uint32_t rsonDocumentEncoding(const RMemBlock& block);

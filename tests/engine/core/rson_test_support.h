// Helpers shared by the rson and file tests: blocks over bytes, and binary documents written
// from PackValue trees.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/mem_block.h"
#include "engine/core/rson_binary.h"
#include "tools/rson_pack/rson_binary_writer.h"

inline RRef<RMemBlock> blockOf(const void* bytes, std::size_t size) {
    RRef<RMemBlock> block = RMemBlock_heap::create(size);
    if (size) std::memcpy(block->data(), bytes, size);
    return block;
}
inline RRef<RMemBlock> blockOf(const std::vector<std::uint8_t>& bytes) {
    return blockOf(bytes.data(), bytes.size());
}
inline RRef<RMemBlock> blockOf(std::string_view text) { return blockOf(text.data(), text.size()); }

inline RsonValue readPacked(const PackValue& root, const RsonBinaryWriteOptions& options = {}) {
    return rsonReadBinary(blockOf(writeRsonBinary(root, options)));
}

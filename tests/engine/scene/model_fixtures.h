// Helpers of the model tests: documents and files written with the content writers, as blocks.
#pragma once

#include <cstring>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "tools/content/pack_value.h"
#include "tools/content/rson_binary_writer.h"

inline RRef<RMemBlock> blockOf(const std::vector<std::uint8_t>& bytes) {
    RRef<RMemBlock> block = RMemBlock_heap::create(bytes.size());
    if (!bytes.empty()) std::memcpy(block->data(), bytes.data(), bytes.size());
    return block;
}

inline RRef<RMemBlock> documentBlock(const PackValue& document) {
    return blockOf(writeRsonBinary(document));
}

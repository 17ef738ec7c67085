// Helpers of the model tests: documents and files written with the content writers, as blocks.
#pragma once

#include <vector>

#include "engine/graphics/image_fixtures.h"
#include "tools/content/pack_value.h"
#include "tools/content/rson_binary_writer.h"

inline RRef<RMemBlock> blockOf(const std::vector<std::uint8_t>& bytes) {
    return fixtures::toBlock(bytes);
}

inline RRef<RMemBlock> documentBlock(const PackValue& document) {
    return blockOf(writeRsonBinary(document));
}

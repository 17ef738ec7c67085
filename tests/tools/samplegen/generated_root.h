// The sample root as the generator writes it, made once per test program, and copies of its
// files as memory blocks for the engine's readers.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "tools/samplegen/sample_root.h"

namespace sample_test {

inline const SampleRoot& generatedRoot() {
    static const SampleRoot generated = generateSampleRoot();
    return generated;
}

// A copy of one generated file; null when the root has no such file.
inline RRef<RMemBlock> generatedBlock(std::string_view path) {
    const std::vector<std::uint8_t>* bytes = generatedRoot().find(path);
    if (!bytes) return nullptr;
    RRef<RMemBlock> b = RMemBlock_heap::create(bytes->size());
    std::copy(bytes->begin(), bytes->end(), b->data());
    return b;
}

}  // namespace sample_test

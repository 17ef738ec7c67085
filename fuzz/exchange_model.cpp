// The exchange model reader over untrusted documents (binary or text rson); every node that
// comes out is built into a mesh.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/memory/heap.h"
#include "engine/scene/exchange_model.h"
#include "fuzz/model_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RRef<RMemBlock> block = RMemBlock_heap::create(size, 1, HEAP_MAIN);
    if (size) std::memcpy(block->data(), data, size);
    RModelData model;
    readExchangeModel(block, model);
    buildEveryMesh(model);
    return 0;
}

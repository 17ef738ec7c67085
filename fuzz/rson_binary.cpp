// The binary rson reader over untrusted bytes: header, nodes, payloads and table arrays.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/memory/heap.h"
#include "engine/core/rson/rson_binary.h"
#include "engine/core/rson/rson_text_writer.h"
#include "fuzz/rson_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size heap block, so that reads past the document end are caught.
    RRef<RMemBlock> block = RMemBlock_heap::create(size, 1, HEAP_MAIN);
    if (size) std::memcpy(block->data(), data, size);
    RsonValue root = rsonReadBinary(block);
    block = nullptr;  // the values hold the document
    int budget = 10000;
    walkRson(root, budget);
    (void)root.member(u"key");
    (void)root.member(u"");
    if (size < 256) {  // small enough that shared children cannot blow up a full copy
        RsonValue copy = root.clone();
        (void)rsonWriteText(0, root, u"\n", false, false, false);
    }
    return 0;
}

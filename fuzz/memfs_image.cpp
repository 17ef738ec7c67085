// Memory file system images from untrusted bytes (binary or text rson): every listed path
// is looked up and read.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/files/file_loader.h"
#include "engine/core/files/memfs_image.h"
#include "engine/core/memory/heap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RRef<RMemBlock> image = RMemBlock_heap::create(size, 1, HEAP_MAIN);
    if (size) std::memcpy(image->data(), data, size);
    RsonValue paths = rsonLoad(image).member(u"path");
    int budget = 64;
    // The budget is lowered before it is tested, so 64 lets at most 63 paths through, however many
    // the table lists.
    for (auto it = paths.tableBegin(), end = paths.tableEnd(); it.differs(end) && --budget > 0;
         it.next()) {
        const std::u16string path = it.key();
        (void)memfsContains(image, path);
        RRef<RMemBlock> file = memfsReadFile(image, nullptr, path);
        // Touching the last byte shows whether the block really is as long as it says; an empty
        // file has no last byte and is skipped.
        if (file && file->size()) (void)file->data()[file->size() - 1];
    }
    if (RRef<RExpandedMemfsFileLoader> loader = createExpandedMemfsFileLoader(image))
        (void)loader->loadFile(u"/shader_def.json", HEAP_MAIN, 16);
    return 0;
}

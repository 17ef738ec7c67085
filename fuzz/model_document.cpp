// Model documents (".rmdl") over untrusted bytes: the meshes are built and attached as
// loadModel does, against a texture list of two empty entries (no files are read).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/files/memfs_image.h"
#include "engine/core/memory/heap.h"
#include "engine/core/rson/rson_value.h"
#include "engine/graphics/vertex_format.h"
#include "engine/scene/model_loader.h"
#include "engine/scene/node.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool formats = (buildVertexFormats(), true);
    (void)formats;
    RRef<RMemBlock> block = RMemBlock_heap::create(size, 1, HEAP_MAIN);
    if (size) std::memcpy(block->data(), data, size);
    const RsonValue document = rsonLoad(block);
    RRef<RNode> parent = makeRef<RNode>();
    const std::vector<RRef<RTexture>> textures(2);
    buildModelFromDocument(*parent, document, textures, 0);
    parent->removeAllChildren();
    return 0;
}

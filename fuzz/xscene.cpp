// Exchange scene documents (.rxscene, binary or text rson) from untrusted bytes: read into
// descriptions and built into nodes, with models and textures looked up in an empty image.
#include <cstdint>
#include <cstring>

#include "engine/core/files/memfs_image.h"
#include "engine/scene/xscene_data.h"
#include "xscene_build_local.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureVertexFormats();
    RRef<RMemBlock> block = RMemBlock_heap::create(size);
    if (size) std::memcpy(block->data(), data, size);
    RXSceneData scene;
    if (!scene.load(rsonLoad(block))) return 0;
    RModelLoadSettings settings;
    static const std::uint8_t kNoFiles[] = "{\"@fileType\":\"nqlib/memfs\",\"@version\":102}";
    settings.image = RMemBlock_unsafe::create(kNoFiles, sizeof kNoFiles - 1);
    exerciseScene(scene.build(u"/maps", settings));
    return 0;
}

// Map files (.rscn: a memory file system image holding /index.rxscene with its models and
// textures) from untrusted bytes, loaded through loadScene and built.
#include <cstdint>
#include <cstring>

#include "engine/scene/scene_loader.h"
#include "xscene_build_local.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureVertexFormats();
    RRef<RMemBlock> image = RMemBlock_heap::create(size);
    if (size) std::memcpy(image->data(), data, size);
    RModelLoadSettings settings;
    settings.image = image;
    bool incomplete = false;
    exerciseScene(loadScene(u"/index.rxscene", settings, &incomplete));
    return 0;
}

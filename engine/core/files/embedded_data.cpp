#include "engine/core/files/embedded_data.h"

#include <cstddef>

// Written by the build (tools/memfs_pack) from engine/core/files/builtin_image.
extern const unsigned char kBuiltinImage[];
extern const std::size_t kBuiltinImage_size;

RRef<RMemBlock> embeddedDataBlock() {
    return RMemBlock_unsafe::create(kBuiltinImage, kBuiltinImage_size);
}

// Shared body of the image reader harnesses: open, decode and convert whatever comes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/memory/mem_block.h"
#include "engine/graphics/convert_image.h"
#include "engine/graphics/image_file_reader.h"

template <class Reader>
int fuzzImageReader(const std::uint8_t* data, std::size_t size) {
    detectImageFormat(RMemBlock_unsafe::create(data, size));
    // A heap copy, so that reads past the end are caught.
    RRef<RMemBlock> file = RMemBlock_heap::create(size);
    if (size) std::memcpy(file->data(), data, size);
    RRef<Reader> reader = makeRef<Reader>();
    if (!reader->open(file)) return 0;
    if (reader->needsDecode()) {
        std::size_t scratchSize = std::size_t(reader->rowBytes()) * reader->storedHeight() + 64;
        RRef<RMemBlock> scratch = RMemBlock_heap::create(scratchSize);
        reader->decodeInto(scratch->data(), scratch->size());
        if (!reader->decode(0)) return 0;
    }
    RImageBuffer image;
    if (!reader->getImage(image)) return 0;
    RImageBuffer target;
    RRef<RMemBlock> pixels =
        allocImageBuffer(target, 1, reader->storedWidth(), reader->storedHeight(), 0);
    if (pixels) convertImage(target, image, reader->storedWidth(), reader->storedHeight());
    return 0;
}

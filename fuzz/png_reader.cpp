/*
 * Runs PNG input through the shared image harness, then through a fresh reader's indexed decode.
 */
#include "engine/graphics/png_reader.h"
#include "image_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzImageReader<RPngReader>(data, size);
    RRef<RPngReader> reader = makeRef<RPngReader>();
    RIndexedImage indexed;
    // The indexed image is fetched only once both steps succeed.
    if (reader->open(RMemBlock_unsafe::create(data, size)) && reader->decodeIndexed(0))
        reader->getIndexedImage(indexed);
    return 0;
}

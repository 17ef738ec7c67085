/*
 * Runs untrusted bytes through the shared image harness using RRtexReader.
 */
#include "engine/graphics/rtex_reader.h"
#include "image_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageReader<RRtexReader>(data, size);
}

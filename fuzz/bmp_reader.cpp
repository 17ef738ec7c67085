/*
 * Runs the shared image harness body with the BMP reader.
 */
#include "engine/graphics/bmp_reader.h"
#include "image_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzImageReader<RBmpReader>(data, size);
}

// RZ blocks and bare zlib streams from untrusted bytes: the announced size must never be
// trusted for the allocation nor let the stream write past it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/codec/compressed_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rzUncompress(size, true, 0, 0, 4, data);
    if (size >= 4) {
        std::uint32_t announced;
        std::memcpy(&announced, data, 4);
        rzUncompress(size - 4, false, announced, 0, 16, data + 4);
    }
    std::vector<std::uint8_t> buffer(4096);
    rzUncompressInto(buffer.data(), buffer.size(), data, size);
    return 0;
}

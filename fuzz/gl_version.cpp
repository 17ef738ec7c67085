// The OpenGL version text comes from the driver.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/graphics/gl_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const float version =
        parseGlVersion(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!(version >= 0.0f)) __builtin_trap();
    return 0;
}

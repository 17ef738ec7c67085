// Base64 text from untrusted bytes, read both as UTF-16 units and as one unit per byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/codec/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    base64Decode(units.data(), units.size());
    const std::u16string widened(data, data + size);
    RRef<RMemBlock> block = base64Decode(widened.data(), widened.size());
    if (block && block->size() > widened.size()) __builtin_trap();
    return 0;
}

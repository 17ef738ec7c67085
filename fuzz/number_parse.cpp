// Number texts from untrusted bytes, narrow and wide.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/text/number_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const NumberParseResult narrow = parseNumberText(size, reinterpret_cast<const char*>(data));
    const std::u16string widened(data, data + size);
    const NumberParseResult wide = parseNumberTextW(widened.size(), widened.data());
    // The same characters must give the same result through either entry.
    if (narrow.isFloat != wide.isFloat || narrow.isInteger != wide.isInteger ||
        narrow.integer != wide.integer ||
        std::memcmp(&narrow.floatValue, &wide.floatValue, sizeof(float)) != 0)
        __builtin_trap();
    return 0;
}

// Every text decoder over untrusted bytes: each source encoding into each destination, into a
// wide string, and into a small fixed destination block; and byte-order mark detection.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/text/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RRef<RMemBlock> small = RMemBlock_heap::create(7);
    for (std::uint32_t from = TEXT_UTF8; from <= TEXT_SHIFT_JIS; ++from) {
        std::u16string wide;
        decodeToWide(wide, data, size, from);
        std::string bytes;
        encodeWide(bytes, wide.data(), wide.size(), from);
        for (std::uint32_t to = TEXT_UTF8; to <= TEXT_SHIFT_JIS; ++to) {
            transcodeText(to, from, data, size);
            transcodeText(to, from, data, size, small.get());
        }
    }
    std::uint32_t encoding = TEXT_DETECT;
    if (skipByteOrderMark(encoding, data, size) > size) __builtin_trap();
    return 0;
}

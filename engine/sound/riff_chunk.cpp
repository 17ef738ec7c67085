/*
 * Walks the chunks of a RIFF file by their stated sizes, in 64-bit offsets so that sizes near 4
 * GiB cannot wrap.
 */
#include "engine/sound/riff_chunk_local.h"

#include <algorithm>
#include <cstring>

bool isRiff(std::span<const std::uint8_t> bytes) {
    return bytes.size() > 11 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
}

RiffChunk findRiffChunk(std::span<const std::uint8_t> bytes, const char (&id)[5]) {
    if (!isRiff(bytes)) return {};
    const std::uint64_t end =
        std::min<std::uint64_t>(std::uint64_t(readLe32(bytes.data() + 4)) + 8, bytes.size());
    std::uint64_t at = 12;
    while (at + 8 <= end) {
        const std::uint8_t* header = bytes.data() + at;
        const std::uint32_t stated = readLe32(header + 4);
        const std::uint64_t payload = at + 8;
        if (std::memcmp(header, id, 4) == 0) {
            const auto present = std::uint32_t(std::min<std::uint64_t>(stated, end - payload));
            return {bytes.data() + payload, present, stated};
        }
        // Tested after the id, so an empty chunk that is the one wanted is still found.
        if (stated == 0) break;
        // Chunks are padded to even length: a 5-byte payload at 20 puts the next header at 26.
        at = payload + stated + (stated & 1);
    }
    return {};
}

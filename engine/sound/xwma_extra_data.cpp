#include "engine/sound/xwma_extra_data_local.h"

#include <algorithm>
#include <cstring>

#include "engine/sound/riff_chunk_local.h"

namespace {
// An xWMA "fmt " chunk usually carries no extension: WMA version 2 streams written so use
// exponent codes, the bit reservoir and variable block lengths, which version 2's six bytes of
// extra data state as flags 31 in their bytes 4 and 5.
constexpr std::uint32_t kWmaV2ExtraBytes = 6;
constexpr std::uint8_t kWmaV2ImpliedFlags = 31;
}  // namespace

XwmaExtraData xwmaExtraData(const RiffChunk& fmt) {
    XwmaExtraData out;
    const std::uint32_t stated = fmt.has(16, 2) ? fmt.u16(16) : 0;
    const std::uint32_t extra = std::min(stated, kXwmaMaxExtraBytes);
    if (extra > 0 && fmt.has(18, extra)) {
        std::memcpy(out.bytes.data(), fmt.payload + 18, extra);
        out.size = extra;
    } else if (extra == 0 && fmt.u16(0) == kTagWmaV2) {
        out.bytes[4] = kWmaV2ImpliedFlags;
        out.size = kWmaV2ExtraBytes;
    }
    return out;
}

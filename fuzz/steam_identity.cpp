// Reads arbitrary bytes as a profile's identity file: whatever decodes encodes back to the same
// bytes.
#include "platform/steam_identity.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace detail = platform::steam::detail;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto identity = detail::decodeIdentity(bytes);
    if (identity && detail::encodeIdentity(*identity) != bytes) __builtin_trap();
    return 0;
}

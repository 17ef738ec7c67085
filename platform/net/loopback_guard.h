// Under AMBRELLE_NET_LOOPBACK_ONLY=1 (every network test sets it) transports bind 127.0.0.1 only
// and refuse any other endpoint with a logged error, so a test never sends beyond the machine.
#pragma once

#include <string_view>

namespace platform::net {
inline constexpr const char* kLoopbackOnlyVariable = "AMBRELLE_NET_LOOPBACK_ONLY";

bool loopbackOnly();
// Whether the address may be used; logs the refusal under the switch.
bool endpointAllowed(std::string_view address);
}  // namespace platform::net

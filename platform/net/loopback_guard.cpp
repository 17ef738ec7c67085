/*
 * Reads the switch from the environment at each call, where only the exact value 1 turns it on,
 * and compares addresses as text, so localhost is refused under it as well.
 */
#include "platform/net/loopback_guard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::net {
bool loopbackOnly() {
    const char* value = std::getenv(kLoopbackOnlyVariable);
    return value && std::strcmp(value, "1") == 0;
}

bool endpointAllowed(std::string_view address) {
    if (!loopbackOnly() || address == "127.0.0.1") {
        return true;
    }
    std::fprintf(stderr, "net: endpoint %s refused: %s=1 allows 127.0.0.1 only\n",
                 std::string(address).c_str(), kLoopbackOnlyVariable);
    return false;
}
}  // namespace platform::net

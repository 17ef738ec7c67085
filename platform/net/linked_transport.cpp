/*
 * Answers the receive side of a transport from the PeerLinks its derived class supplies through
 * links(); a channel other than 0 looks empty and leaves the inbox untouched.
 */
#include "platform/net/linked_transport.h"

namespace platform::net {
bool LinkedTransport::available(std::uint32_t* size, int channel) {
    return channel == 0 && links().inbox().available(size);
}

bool LinkedTransport::read(void* dest, std::uint32_t capacity, std::uint32_t* size, UserId* sender,
                           int channel) {
    return channel == 0 && links().inbox().read(dest, capacity, size, sender);
}

bool LinkedTransport::sessionState(UserId user, PeerSessionState* state) {
    return links().sessionState(user, state);
}
}  // namespace platform::net

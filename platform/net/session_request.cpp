/*
 * Turns a user id into a posted P2PSessionRequest; the handler captures nothing, so copies are
 * independent.
 */
#include "platform/net/peer_transport.h"

#include "platform/steam_callbacks.h"

namespace platform::net {
SessionRequestHandler postSessionRequestCallback() {
    return [](UserId remote) { platform::steam::postCallback(P2PSessionRequest{remote}); };
}
}  // namespace platform::net

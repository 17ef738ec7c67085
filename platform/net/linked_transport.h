// What every transport over PeerLinks answers alike: the inbox on channel 0 and the links' state.
#pragma once

#include "platform/net/peer_links.h"
#include "platform/net/peer_transport.h"

namespace platform::net {
class LinkedTransport : public PeerTransport {
public:
    bool available(std::uint32_t* size, int channel) override;
    bool read(void* dest, std::uint32_t capacity, std::uint32_t* size, UserId* sender,
              int channel) override;
    bool sessionState(UserId user, PeerSessionState* state) override;

protected:
    virtual PeerLinks& links() = 0;
};
}  // namespace platform::net

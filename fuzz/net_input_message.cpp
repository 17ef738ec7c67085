// The lock-step's input message as a peer sends it: a message that decodes encodes back to the
// same bytes (the slot-mask byte aside, which is written 0), and every message, decoded or not,
// goes through a running game's receive path from the host and from a stranger.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/online/session/net_input_message.h"
#include "support/net_session_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto payload = decodeInputMessage(bytes)) {
        std::array<std::uint8_t, net_input_message::kBytes> again{};
        encodeInputMessage(*payload, again);
        for (std::size_t i = 0; i < again.size(); ++i) {
            if (i != 7 && again[i] != data[i]) std::abort();
        }
    }
    NetPlaySessionData& session = net_session_fuzz::guestInGame();
    session.onP2PMessage(net_session_fuzz::kHostId, bytes);
    session.onP2PMessage(99, bytes);
    for (int i = 0; i < 4; ++i) session.advanceFrame(0);
    return 0;
}

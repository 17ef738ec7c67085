// The host's drop notice as a peer sends it: a decoded notice names a slot below 4 and at most
// 32 words, none before frame 0, and encodes back to a notice that decodes alike; every message
// goes through a running game's handlers from the host and from a stranger.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/online/session/net_drop_message.h"
#include "support/net_session_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto notice = decodeDropMessage(bytes)) {
        if (size != net_drop_message::kBytes || notice->slot >= 4 ||
            notice->count > net_drop_message::kWordsMax || notice->count > notice->dropFrame) {
            std::abort();
        }
        const auto again = decodeDropMessage(encodeDropMessage(*notice));
        if (!again || !(*again == *notice)) std::abort();
    }
    NetPlaySessionData& session = net_session_fuzz::guestInGame();
    session.onP2PMessage(99, bytes);
    session.onP2PMessage(net_session_fuzz::kHostId, bytes);
    if (session.room().liveCount() > session.room().memberCount()) std::abort();
    return 0;
}

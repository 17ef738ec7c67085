// The reliable room messages as a peer sends them: a decoded message has the fixed length of
// its type, and every message goes through a running game's room handlers from the host, from
// this machine's own id and from a stranger; the room's counts stay within its four entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/online/session/net_room_message.h"
#include "support/net_session_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto message = decodeRoomMessage(bytes)) {
        const std::size_t expected = message->type == NetRoomMessageType::kState    ? 8
                                     : message->type == NetRoomMessageType::kMember ? 172
                                                                                    : 652;
        if (size != expected) std::abort();
    }
    NetPlaySessionData& session = net_session_fuzz::guestInGame();
    session.onP2PMessage(net_session_fuzz::kHostId, bytes);
    session.onP2PMessage(net_session_fuzz::kOwnId, bytes);
    session.onP2PMessage(99, bytes);
    NetRoom& room = session.room();
    if (room.memberCount() > 4 || room.liveCount() > room.memberCount()) std::abort();
    for (int i = 0; i < 4; ++i) {
        const NetRoomMember m = room.member(i);
        if (m.userId != 0 && m.slot >= 4) std::abort();
    }
    return 0;
}

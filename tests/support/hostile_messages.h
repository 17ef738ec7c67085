// The messages a hostile member forges into an online game, each with the harm it would do
// unguarded and the refusal the honest machines answer it with. The in-process suites send them
// into a mesh of session records; the quest_peer probe, as a room's third member, sends the ones
// a member can send through the program's own link to the two programs it shares the room with.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/online/session/net_message_guard.h"
#include "game/online/session/net_room_member.h"

namespace hostile_messages {
// The machines of the table's game: the host, the victim of a guest's forgery, the forger.
inline constexpr int kHost = 0, kVictim = 1, kForger = 2;

// The test user id of a machine of the in-process mesh.
std::uint64_t idOf(int machine);
// The member record (kind 4) the machine would send, changed by `change`.
std::vector<std::uint8_t> recordFrom(int machine,
                                     const std::function<void(NetRoomMember&)>& change);

struct HostileMessage {
    const char* message;
    // What the unguarded exchange would have done with it.
    const char* withoutGuard;
    int victim;
    int sender;
    std::function<std::vector<std::uint8_t>()> bytes;
    NetRefusal reason;
    int copies = 1;
    // The room phase the victim is put in first (0: left as it is).
    std::int32_t phase = 0;
    // A packet of the peer session layer itself, which keeps it (sent around the session record).
    bool control = false;
};

// Every forgery, in the order a hostile member sends them (the flood last: after it even the
// forger's honest messages are refused for a while).
std::vector<HostileMessage> hostileMessages();

// Whether a guest in an open room, sending through the program's link, can send the forgery and
// the honest machines refuse it there: its own forgeries of the room's and the lock-step's messages
// (not the host's, not one over the link's 1,324 bytes, not an acknowledgement, which only a game
// under way looks at).
bool roomMemberSends(const HostileMessage& m);
}  // namespace hostile_messages

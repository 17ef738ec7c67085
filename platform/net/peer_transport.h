// The peer-to-peer face the online session layer talks to: packets to and from the other members
// of one lobby, by 64-bit user id. Every packet surfaces on channel 0, reliable ones in order per
// sender, unreliable ones possibly lost, late, reordered or doubled. A sender id always comes from
// the link the packet arrived on, never from the packet. A packet from a member this side has not
// accepted (by `accept` or by sending to it first) is held, and a session request is raised for it.
// Any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform::net {
using UserId = std::uint64_t;

enum class SendType : std::uint8_t { Unreliable, Reliable };

// Largest packet `send` takes of each type (bytes).
inline constexpr std::size_t kUnreliableBytesMax = 1200;
inline constexpr std::size_t kReliableBytesMax = 64 * 1024;
// The session layer's read buffer (bytes): longer packets are dropped on receipt and counted.
inline constexpr std::size_t kReadBufferBytes = 2048;
// The longest message the session layer keeps (bytes); it drops longer ones itself.
inline constexpr std::size_t kMessageBytesMax = 1324;

struct PeerSessionState {
    bool connecting = false;
    bool active = false;
    bool relay = false;  // always false: links are direct
};

// Raised, on a transport's own thread, when a member this side has not accepted sends packets;
// again about once a second while they wait.
struct P2PSessionRequest {
    static constexpr int kCallbackId = 1202;
    UserId remote = 0;
};
using SessionRequestHandler = std::function<void(UserId remote)>;
// The handler the program uses: posts P2PSessionRequest to the Steam stand-in's callback queue.
SessionRequestHandler postSessionRequestCallback();

class PeerTransport {
public:
    virtual ~PeerTransport() = default;
    // False only for a user not in the lobby, an oversize packet or a closed transport.
    virtual bool send(UserId to, const void* bytes, std::size_t size, SendType type,
                      int channel) = 0;
    // Whether a packet waits on the channel, and its size.
    virtual bool available(std::uint32_t* size, int channel) = 0;
    // Takes the oldest packet. A packet longer than the capacity is dropped, counted, and
    // nothing is copied; the call then answers false.
    virtual bool read(void* dest, std::uint32_t capacity, std::uint32_t* size, UserId* sender,
                      int channel) = 0;
    // Lets the user's packets through, the held ones first, in order.
    virtual bool accept(UserId user) = 0;
    // Ends the link with the user and forgets its acceptance and held packets.
    virtual bool close(UserId user) = 0;
    // False when no link with the user exists.
    virtual bool sessionState(UserId user, PeerSessionState* state) = 0;
};
}  // namespace platform::net

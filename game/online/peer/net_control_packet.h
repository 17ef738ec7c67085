// The peer session layer's own packets: 16 bytes, little-endian, told from every other message by
// their size and the tag in their first four bytes.
//
//   offset 0  uint32 tag 0xdeadf00d
//   offset 4  uint16 kind (LNetControlKind)
//   offset 6  uint16 round of a ping (4, 3, 2, 1), else 0
//   offset 8  uint64 send time of a ping in ms (the sender's clock in the low word, 0 above)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

enum class LNetControlKind : std::uint16_t {
    Hello = 0,        // a joining guest to every peer; answered with HelloReply
    HelloReply = 1,   // counts down the guest's connect
    Established = 2,  // a guest whose game session is committed
    Ping = 3,         // answered with PingReply carrying the same round and time
    PingReply = 4,
    Close = 5,  // the host ends the session
};

struct LNetControlPacket {
    static constexpr std::size_t kBytes = 16;
    static constexpr std::uint32_t kTag = 0xdeadf00d;

    std::uint16_t kind = 0;  // an LNetControlKind, or any other value a peer sent
    std::uint16_t round = 0;
    std::uint64_t sentMs = 0;
};

// Whether the bytes are a control packet at all: exactly 16 bytes starting with the tag.
bool isControlPacket(std::span<const std::uint8_t> bytes);
// The packet's fields; nothing when the bytes are not a control packet.
std::optional<LNetControlPacket> readControlPacket(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, LNetControlPacket::kBytes> writeControlPacket(
    const LNetControlPacket& packet);
LNetControlPacket controlPacket(LNetControlKind kind, std::uint16_t round = 0,
                                std::uint64_t sentMs = 0);

/*
 * Converts the session layer's control packets to and from their 16-byte wire form. Writing and
 * reading use the same fixed offsets and little-endian order, whatever the machine's own byte
 * order.
 */
#include "game/online/peer/net_control_packet.h"

#include "engine/core/util/byte_order.h"

namespace net_control_packet {
void putLe(std::uint8_t* at, std::uint64_t value, int bytes) {
    // Lowest byte first: the tag 0xdeadf00d is written as 0d f0 ad de.
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
}  // namespace net_control_packet

bool isControlPacket(std::span<const std::uint8_t> bytes) {
    // The size is tested first, so a shorter message is never read for its tag.
    return bytes.size() == LNetControlPacket::kBytes &&
           readLe32(bytes.data()) == LNetControlPacket::kTag;
}

std::optional<LNetControlPacket> readControlPacket(std::span<const std::uint8_t> bytes) {
    if (!isControlPacket(bytes)) return std::nullopt;
    LNetControlPacket packet;
    // Taken as sent: an unknown kind still gives a packet, and the caller must sort it out.
    packet.kind = readLe16(bytes.data() + 4);
    packet.round = readLe16(bytes.data() + 6);
    // The high word is widened before the shift; shifting a 32-bit value by 32 is undefined.
    packet.sentMs = readLe32(bytes.data() + 8) | std::uint64_t(readLe32(bytes.data() + 12)) << 32;
    return packet;
}

std::array<std::uint8_t, LNetControlPacket::kBytes> writeControlPacket(
    const LNetControlPacket& packet) {
    using net_control_packet::putLe;
    std::array<std::uint8_t, LNetControlPacket::kBytes> bytes{};
    putLe(bytes.data(), LNetControlPacket::kTag, 4);
    putLe(bytes.data() + 4, packet.kind, 2);
    putLe(bytes.data() + 6, packet.round, 2);
    putLe(bytes.data() + 8, packet.sentMs, 8);
    return bytes;
}

LNetControlPacket controlPacket(LNetControlKind kind, std::uint16_t round, std::uint64_t sentMs) {
    return {static_cast<std::uint16_t>(kind), round, sentMs};
}

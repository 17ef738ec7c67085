// The record that opens every link, each way: the sender's user id, its lobby and its token.
// Little-endian: uint32 magic "APCR", uint16 version 1, uint16 token length (1..64), uint64 user,
// uint64 lobby, then the token's bytes; nothing follows.
#pragma once

#include "platform/net/peer_membership.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::net {
inline constexpr std::size_t kTokenBytesMax = 64;
inline constexpr std::size_t kConnectRecordHeadBytes = 24;

std::vector<std::uint8_t> encodeConnectRecord(const PeerIdentity& identity);
// None for anything but a whole, well-formed record.
std::optional<PeerIdentity> decodeConnectRecord(std::span<const std::uint8_t> bytes);
}  // namespace platform::net

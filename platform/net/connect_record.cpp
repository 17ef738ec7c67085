/*
 * Writes and reads the fixed head and trailing token that introduce a peer. Both directions go
 * through put() and get(), which work byte by byte and so give the same layout on any processor.
 */
#include "platform/net/connect_record.h"

namespace platform::net {
namespace connect_record {
constexpr std::uint32_t kMagic = 0x52435041;  // "APCR" as it lies in memory
constexpr std::uint16_t kVersion = 1;

void put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte first: the value 10 in two bytes goes out as 0A 00.
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Checks no bounds: the caller must know that at + count lies within the bytes.
std::uint64_t get(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        value |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}
}  // namespace connect_record

std::vector<std::uint8_t> encodeConnectRecord(const PeerIdentity& identity) {
    using connect_record::put;
    std::vector<std::uint8_t> out;
    out.reserve(kConnectRecordHeadBytes + identity.token.size());
    put(out, connect_record::kMagic, 4);
    put(out, connect_record::kVersion, 2);
    put(out, identity.token.size(), 2);
    put(out, identity.user, 8);
    put(out, identity.lobby, 8);
    out.insert(out.end(), identity.token.begin(), identity.token.end());
    return out;
}

std::optional<PeerIdentity> decodeConnectRecord(std::span<const std::uint8_t> bytes) {
    using connect_record::get;
    // The size is tested first, as the reads after it rely on a whole head.
    if (bytes.size() < kConnectRecordHeadBytes || get(bytes, 0, 4) != connect_record::kMagic ||
        get(bytes, 4, 2) != connect_record::kVersion) {
        return std::nullopt;
    }
    std::size_t tokenLength = get(bytes, 6, 2);
    // The size must match exactly: a 10-byte token needs 34 bytes in all, and 33 or 35 are
    // refused.
    if (tokenLength == 0 || tokenLength > kTokenBytesMax ||
        bytes.size() != kConnectRecordHeadBytes + tokenLength) {
        return std::nullopt;
    }
    PeerIdentity identity;
    identity.user = get(bytes, 8, 8);
    identity.lobby = get(bytes, 16, 8);
    identity.token.assign(bytes.begin() + kConnectRecordHeadBytes, bytes.end());
    return identity;
}
}  // namespace platform::net

/*
 * Writes and reads the 96-byte input message at fixed offsets. Both directions share the same
 * offsets, and decoding yields a payload only once the exact size and the four header fields
 * match, so later reads stay inside the message.
 */
#include "game/online/session/net_input_message.h"

#include <algorithm>

#include "game/online/peer/net_wire_bytes.h"

namespace net_input_message_codec {
constexpr std::size_t kAcks = 8, kLast = 24, kCheck = 28, kWords = 32;
}

void encodeInputMessage(const NetInputPayload& payload,
                        std::span<std::uint8_t, net_input_message::kBytes> out) {
    using namespace net_wire;
    using namespace net_input_message_codec;
    std::uint8_t* p = out.data();
    // Clears the caller's buffer first, so no old bytes are sent.
    std::fill(out.begin(), out.end(), std::uint8_t(0));
    putLe16(p, net_input_message::kType);
    putLe16(p + 2, net_input_message::kBytes);
    putLe16(p + 4, net_input_message::kPayloadBytes);
    p[6] = net_input_message::kVersion;
    p[7] = 0;
    for (std::size_t i = 0; i < 4; ++i) putLe32(p + kAcks + 4 * i, payload.acks[i]);
    putLe32(p + kLast, payload.lastFrame);
    putLe32(p + kCheck, payload.checkValue);
    // With lastFrame 20, words[0] at byte 32 belongs to frame 5 and words[15] at byte 92 to frame
    // 20. Before frame 15 the words start at frame 0.
    for (std::size_t i = 0; i < 16; ++i) putLe32(p + kWords + 4 * i, payload.words[i]);
}

std::optional<NetInputPayload> decodeInputMessage(std::span<const std::uint8_t> message) {
    using namespace net_input_message_codec;
    // The exact size is tested before any field is read, so a short message is never read past its
    // end.
    if (message.size() != net_input_message::kBytes) return std::nullopt;
    const std::uint8_t* p = message.data();
    if (readLe16(p) != net_input_message::kType || readLe16(p + 2) != net_input_message::kBytes ||
        readLe16(p + 4) != net_input_message::kPayloadBytes ||
        p[6] != net_input_message::kVersion) {
        return std::nullopt;
    }
    NetInputPayload payload;
    for (std::size_t i = 0; i < 4; ++i) payload.acks[i] = readLe32(p + kAcks + 4 * i);
    payload.lastFrame = readLe32(p + kLast);
    payload.checkValue = readLe32(p + kCheck);
    for (std::size_t i = 0; i < 16; ++i) payload.words[i] = readLe32(p + kWords + 4 * i);
    return payload;
}

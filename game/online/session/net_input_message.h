// The lock-step's input message: 96 bytes, little-endian, sent unreliably to every peer. It
// repeats the sender's last 16 input words with its acknowledgements and a check value.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

struct NetInputPayload {
    std::array<std::uint32_t, 4> acks{};  // per slot: the last frame the sender received from it
    std::uint32_t lastFrame = 0;
    std::uint32_t checkValue = 0;           // 0 = no check
    std::array<std::uint32_t, 16> words{};  // frames lastFrame - 15 .. lastFrame (from 0)

    friend bool operator==(const NetInputPayload&, const NetInputPayload&) = default;
};

namespace net_input_message {
inline constexpr std::size_t kBytes = 96;
inline constexpr std::uint16_t kType = 5;
inline constexpr std::uint16_t kPayloadBytes = 92;
inline constexpr std::uint8_t kVersion = 1;
// The first frame a payload carries.
inline std::uint32_t firstFrame(std::uint32_t last) {
    return last >= 15 ? last - 15 : 0;
}
}  // namespace net_input_message

// The slot-mask byte is always written 0.
void encodeInputMessage(const NetInputPayload& payload,
                        std::span<std::uint8_t, net_input_message::kBytes> out);
// Nothing unless the message is exactly 96 bytes with type 5, length 96, payload length 92 and
// version 1.
std::optional<NetInputPayload> decodeInputMessage(std::span<const std::uint8_t> message);

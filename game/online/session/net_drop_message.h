// The host's word that a player's slot left the game: which slot, the first frame it stands
// still from, and the slot's last input words before that frame, so every remaining machine
// can reach it. Sent reliably to every peer; 144 bytes, little-endian:
//   0  uint16 type 0xe2      2 uint16 total length 144   4 uint16 length - 4 (140)
//   6  uint8 code 0x42       7 uint8 0
//   8  uint8 slot 0..3       9 uint8 word count 0..32    10 uint16 0
//   12 uint32 drop frame     16 uint32 words[32]: frames dropFrame - count .. dropFrame - 1
// Machines that do not know the type drop it as a room message of unknown type.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace net_drop_message {
inline constexpr std::uint16_t kType = 0xe2;
inline constexpr std::uint16_t kBytes = 144;
inline constexpr std::uint8_t kCode = 0x42;
inline constexpr std::uint32_t kWordsMax = 32;
}  // namespace net_drop_message

struct NetDropNotice {
    std::uint8_t slot = 0;
    // The first frame the slot's input is no longer read: it stands still from there on.
    std::uint32_t dropFrame = 0;
    // words[i] is the slot's word of frame dropFrame - count + i.
    std::uint8_t count = 0;
    std::array<std::uint32_t, net_drop_message::kWordsMax> words{};

    std::uint32_t firstFrame() const { return dropFrame - count; }
    friend bool operator==(const NetDropNotice&, const NetDropNotice&) = default;
};

// Whether the message's first two bytes name the drop type (the dispatch's choice).
bool isDropMessage(std::span<const std::uint8_t> message);
std::array<std::uint8_t, net_drop_message::kBytes> encodeDropMessage(const NetDropNotice& notice);
// Nothing unless the size and length field are 144, the type is 0xe2, the slot is below 4 and
// the count is at most 32 and at most the drop frame.
std::optional<NetDropNotice> decodeDropMessage(std::span<const std::uint8_t> message);

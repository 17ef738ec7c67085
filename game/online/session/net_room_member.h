// One player's record in the room table. It travels unchanged inside the member-record and
// room-table messages, so encode and decode write and read its 160 bytes field by field,
// little-endian, at fixed offsets. decode takes any bytes; validity is checked apart
// (net_member_check.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace net_member_flag {
inline constexpr std::uint16_t kHost = 0x1;
inline constexpr std::uint16_t kCancelled = 0x2;
inline constexpr std::uint16_t kEntered = 0x4;
inline constexpr std::uint16_t kReady = 0x8;
inline constexpr std::uint16_t kRoundEnd = 0x10;
inline constexpr std::uint16_t kContinue = 0x20;
inline constexpr std::uint16_t kQuit = 0x40;
inline constexpr std::uint16_t kGone = 0x100;
inline constexpr std::uint16_t kRoomReady = 0x200;
inline constexpr std::uint16_t kRefused = 0x400;
inline constexpr std::uint16_t kToRemove = 0x800;
}  // namespace net_member_flag

struct NetRoomMember {
    static constexpr std::size_t kBytes = 160;
    static constexpr std::size_t kNameUnits = 11;
    static constexpr std::size_t kCharaRecordBytes = 56;
    static constexpr std::uint8_t kNoSlot = 255;

    std::uint64_t userId = 0;  // 0 marks an empty entry
    std::uint8_t slot = kNoSlot;
    std::uint8_t stateKind = 0;  // the last remembered state kind the member posted
    std::uint16_t flags = 0;     // net_member_flag bits
    std::array<char16_t, kNameUnits + 1> name{};  // UTF-16, the last unit always 0
    std::int32_t characterId = 0;                 // 0..78
    std::int32_t colour = 0;
    std::uint8_t randomCharacter = 0;
    std::array<std::uint8_t, kCharaRecordBytes> charaRecord{};  // the stored character record
    std::int32_t rankingPoints = 0;
    std::int32_t leaderboardRank = 0;
    std::int32_t grade = 0;                       // rank title 0..6
    std::int32_t disconnectRate = 0;              // percent x 1000, 0..100,000
    std::int32_t stage = 0;                       // the host's value counts
    std::uint32_t randomState = 0;                // host only
    std::uint8_t computerAllies = 0;              // the host's value counts
    std::array<std::uint32_t, 4> randomValues{};  // host only; the first is the shared seed
    std::int32_t countdown = -1;                  // room countdown (s), -1 none
    std::int32_t postedPhase = 0;                 // room phase of the last posted state kind

    friend bool operator==(const NetRoomMember&, const NetRoomMember&) = default;
};

// The cleared entry of a member whose own record has not arrived: name "Entering", no slot.
NetRoomMember enteringMember();
// Whether the entry holds the member's own record: a joining member's placeholder entry has
// character 0 ("none chosen"), which no record the room setup sends carries.
inline bool hasMemberRecord(const NetRoomMember& member) {
    return member.characterId != 0;
}
void setMemberName(NetRoomMember& member, std::u16string_view name);

void encodeMember(const NetRoomMember& member, std::span<std::uint8_t, NetRoomMember::kBytes> out);
// Reads every field as it stands; the name's terminator is forced, so a name always ends at
// unit 11 at the latest.
NetRoomMember decodeMember(std::span<const std::uint8_t, NetRoomMember::kBytes> in);

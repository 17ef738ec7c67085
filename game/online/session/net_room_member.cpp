/*
 * Converts a room member to and from its 160-byte wire record and prepares names and placeholder
 * entries. Encoding and decoding use one shared set of byte offsets, so a field moved there moves
 * for both, but machines that talk to each other must agree on it. Neither direction judges the
 * values it carries.
 */
#include "game/online/session/net_room_member.h"

#include <algorithm>
#include <string_view>

#include "game/online/peer/net_wire_bytes.h"

namespace net_room_member {
using namespace net_wire;

// Byte offsets in the 160-byte record.
constexpr std::size_t kUserId = 0, kSlot = 8, kStateKind = 9, kFlags = 10, kName = 12,
                      kCharacter = 36, kColour = 40, kRandomCharacter = 48, kCharaRecord = 52,
                      kRankingPoints = 108, kLeaderboardRank = 112, kGrade = 116,
                      kDisconnectRate = 120, kStage = 124, kRandomState = 128, kAllies = 132,
                      kRandomValues = 136, kCountdown = 152, kPostedPhase = 156;
}  // namespace net_room_member

// The character stays at its default 0, which is why hasMemberRecord answers false for this entry
// until a real record replaces it.
NetRoomMember enteringMember() {
    NetRoomMember member;
    setMemberName(member, u"Entering");
    return member;
}

void setMemberName(NetRoomMember& member, std::u16string_view name) {
    // Clearing all 12 units first removes the tail of a longer old name and leaves the last unit
    // 0. A name of 14 units is cut to 11.
    member.name.fill(0);
    const std::size_t n = std::min(name.size(), NetRoomMember::kNameUnits);
    std::copy_n(name.begin(), n, member.name.begin());
}

void encodeMember(const NetRoomMember& m, std::span<std::uint8_t, NetRoomMember::kBytes> out) {
    using namespace net_room_member;
    std::uint8_t* p = out.data();
    // The fields leave gaps, such as bytes 44 to 47 and 49 to 51, and the name's terminator at 34
    // and 35 is not written below. This fill makes them 0 instead of whatever the buffer held.
    std::fill(out.begin(), out.end(), std::uint8_t(0));
    putLe64(p + kUserId, m.userId);
    p[kSlot] = m.slot;
    p[kStateKind] = m.stateKind;
    putLe16(p + kFlags, m.flags);
    for (std::size_t i = 0; i < NetRoomMember::kNameUnits; ++i) {
        putLe16(p + kName + 2 * i, m.name[i]);
    }
    putLe32(p + kCharacter, std::uint32_t(m.characterId));
    putLe32(p + kColour, std::uint32_t(m.colour));
    p[kRandomCharacter] = m.randomCharacter;
    // The 56 bytes from offset 52 end at 108, exactly where the ranking points start; a larger
    // character record would run into them.
    std::copy(m.charaRecord.begin(), m.charaRecord.end(), p + kCharaRecord);
    putLe32(p + kRankingPoints, std::uint32_t(m.rankingPoints));
    putLe32(p + kLeaderboardRank, std::uint32_t(m.leaderboardRank));
    putLe32(p + kGrade, std::uint32_t(m.grade));
    putLe32(p + kDisconnectRate, std::uint32_t(m.disconnectRate));
    putLe32(p + kStage, std::uint32_t(m.stage));
    putLe32(p + kRandomState, m.randomState);
    p[kAllies] = m.computerAllies;
    for (std::size_t i = 0; i < m.randomValues.size(); ++i) {
        putLe32(p + kRandomValues + 4 * i, m.randomValues[i]);
    }
    // Signed values travel as their 32-bit pattern: a countdown of -1 goes out as four bytes of
    // 255 and decodes to -1 again.
    putLe32(p + kCountdown, std::uint32_t(m.countdown));
    putLe32(p + kPostedPhase, std::uint32_t(m.postedPhase));
}

NetRoomMember decodeMember(std::span<const std::uint8_t, NetRoomMember::kBytes> in) {
    using namespace net_room_member;
    const std::uint8_t* p = in.data();
    NetRoomMember m;
    m.userId = readLe64(p + kUserId);
    m.slot = p[kSlot];
    m.stateKind = p[kStateKind];
    m.flags = readLe16(p + kFlags);
    for (std::size_t i = 0; i < NetRoomMember::kNameUnits; ++i) {
        m.name[i] = char16_t(readLe16(p + kName + 2 * i));
    }
    // Forcing the terminator hides what the bytes held there, so decodeRoomMessage looks at the
    // raw bytes itself.
    m.name[NetRoomMember::kNameUnits] = 0;
    m.characterId = std::int32_t(readLe32(p + kCharacter));
    m.colour = std::int32_t(readLe32(p + kColour));
    m.randomCharacter = p[kRandomCharacter];
    std::copy_n(p + kCharaRecord, m.charaRecord.size(), m.charaRecord.begin());
    m.rankingPoints = std::int32_t(readLe32(p + kRankingPoints));
    m.leaderboardRank = std::int32_t(readLe32(p + kLeaderboardRank));
    m.grade = std::int32_t(readLe32(p + kGrade));
    m.disconnectRate = std::int32_t(readLe32(p + kDisconnectRate));
    m.stage = std::int32_t(readLe32(p + kStage));
    m.randomState = readLe32(p + kRandomState);
    m.computerAllies = p[kAllies];
    for (std::size_t i = 0; i < m.randomValues.size(); ++i) {
        m.randomValues[i] = readLe32(p + kRandomValues + 4 * i);
    }
    m.countdown = std::int32_t(readLe32(p + kCountdown));
    m.postedPhase = std::int32_t(readLe32(p + kPostedPhase));
    return m;
}

/*
 * Decides whether a member record may be used at all. netMemberInBounds checks the plain fields
 * first, then the stage, then the packed character record, and the first failure refuses the whole
 * record. Values are never clamped or altered, and no state is kept between calls.
 */
#include "game/online/session/net_member_check.h"

#include "engine/core/util/byte_order.h"
#include "game/online/session/net_game_code.h"

namespace net_member_check {
// Offsets in the stored character record.
constexpr std::size_t kStats = 2, kStatCount = 6, kLevel = 14, kEquipment = 50, kEquipCount = 5;

bool inRange(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return v >= lo && v <= hi;
}

bool charaRecordInBounds(const NetRoomMember& m, const NetMemberBounds& b) {
    const std::uint8_t* r = m.charaRecord.data();
    for (std::size_t i = 0; i < kStatCount; ++i) {
        // Stats are signed 16-bit words at bytes 2 to 13, so 0xFFFF reads as -1 and falls below 0.
        if (!inRange(std::int16_t(readLe16(r + kStats + 2 * i)), 0, b.kStatMax)) return false;
    }
    if (!inRange(readLe16(r + kLevel), b.kLevelMin, b.kLevelMax)) return false;
    for (std::size_t c = 0; c < kEquipCount; ++c) {
        const int item = r[kEquipment + c];
        if (item == 0) continue;
        if (item > b.kItemIdMax) return false;
        // A table too short for the item lets it pass. Once listed, the item's category must equal
        // the position c, so an item marked -1 is refused in all five.
        if (std::size_t(item) < b.itemCategory.size() &&
            b.itemCategory[std::size_t(item)] != int(c))
            return false;
    }
    return true;
}

bool stageFits(int stage, std::uint8_t gameCode, const NetMemberBounds& b) {
    if (stage == 0 || gameCode == net_game_code::kSpecial || gameCode == net_game_code::kNone)
        return true;
    if (std::size_t(stage) >= b.stageKind.size()) return true;
    return stageKindFitsGameCode(b.stageKind[std::size_t(stage)], gameCode);
}
}  // namespace net_member_check

int netColourCount(int character) {
    return character >= 1 && character <= 4 ? 4 : 2;
}

bool netMemberInBounds(const NetRoomMember& m, std::uint8_t gameCode, const NetMemberBounds& b,
                       bool stageCounts) {
    using namespace net_member_check;
    if (!inRange(m.characterId, 0, b.kCharacterMax)) return false;
    // The character is checked first because it sets the colour range: 0 to 3 for character 4, 0
    // to 1 for character 5.
    if (!inRange(m.colour, 0, netColourCount(m.characterId) - 1)) return false;
    if (!inRange(m.grade, 0, b.kGradeMax) || !inRange(m.disconnectRate, 0, b.kRateMax))
        return false;
    if (!inRange(m.countdown, -1, b.kCountdownMax)) return false;
    if (!inRange(m.stage, 0, b.kStageMax)) return false;
    if (stageCounts && !stageFits(m.stage, gameCode, b)) return false;
    // Character 0 is "none chosen yet" (a member still entering); the party builder refuses it,
    // so its character record is never used.
    return m.characterId == 0 || charaRecordInBounds(m, b);
}

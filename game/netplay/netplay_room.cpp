/*
 * Prepares the player's own room entry and member record for creating or searching a room, then
 * answers how the request and the game start are going. The set-up methods edit a copy of the
 * mailbox's room entry, store it, let fillOwnRecords add the player's part and post the request
 * last. The polls translate the scene status into the small result codes, and the countdown and
 * ready helpers work on the session's member records.
 */
#include <algorithm>
#include <cmath>

#include "game/netplay/netplay.h"
#include "game/netplay/versus_level.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_game_code.h"
#include "game/online/session/net_play_session_data.h"
#include "game/save/game_data.h"
#include "game/save/save_record_codec.h"

namespace netplay_room {
namespace st = net_status;
constexpr std::int32_t kScaledRateMax = 100000;
constexpr std::int32_t kGradeMax = 6;
static_assert(kSaveCharaRecordBytes == NetRoomMember::kCharaRecordBytes);

// Percent to thousandths, the form sent to other players: 12.5 becomes 12500, and anything above
// 100 becomes 100000. The cap is applied before the cast, so a huge value cannot overflow it.
std::uint32_t scaledRate(float percent) {
    const float scaled = percent * 1000.0f;
    if (!(scaled > 0.0f)) return 0;  // also a rate that is not a number
    return std::uint32_t(std::min(scaled, float(kScaledRateMax)));
}

// The character record a player brings: versus players fight at the versus level.
SaveCharaRecord playerRecord(const LGameData& data) {
    const PlayState& play = data.play;
    SaveCharaRecord record;
    if (fightsAtVersusLevel(play.playType)) {
        // When the save has no record of the chosen character, the default-made record is returned
        // as it is.
        initSaveCharaRecord(record, play.chosenChara, versusLevelOf(play.versusLevelChoice));
    } else if (const SaveCharaRecord* saved = getSaveCharaRecord(data.record, play.chosenChara)) {
        record = *saved;
    }
    return record;
}

// Attribute 2's range of a search by rank filter: 0 the grades next to one's own, 1 one's own
// and above, anything else every grade.
std::pair<std::uint32_t, std::uint32_t> gradeRange(int filter, std::int32_t grade) {
    // Clamped to the grades that exist: grade 3 searches 2 to 4, grade 0 searches 0 to 1, and
    // grade 6 searches 5 to 6.
    if (filter == 0)
        return {std::uint32_t(std::max(grade - 1, 0)),
                std::uint32_t(std::min(grade + 1, kGradeMax))};
    if (filter == 1) return {std::uint32_t(std::max(grade, 0)), std::uint32_t(kGradeMax)};
    return {0, std::uint32_t(kGradeMax)};
}

// Sets at most one condition and clears none, so the caller must have zeroed the three fields
// first. Kinds not listed, such as 2, add no condition.
void applySearchKind(NetRoomEntry& room, int kind) {
    switch (kind) {
        case 0:
            room.friendsOnly = 1;
            break;
        case 1:
            room.attribute5 = 1;
            break;
        case 3:
            room.invitedOnly = 1;
            break;
        case 4:
            room.attribute5 = 2;
            break;
        case 5:
            room.attribute5 = 3;
            break;
        default:
            break;
    }
}
}  // namespace netplay_room

using namespace net_result;

// Writes the same player into two places: the room entry in the mailbox and the member record in
// the session. Both callers have checked that the save data, session and mailbox are there, and
// this relies on it.
void LNetplay::fillOwnRecords(const LNetProfile& profile, bool search) {
    using namespace netplay_room;
    const PlayState& play = data_->play;
    const std::u16string name = getPlayerName();
    const SaveCharaRecord record = playerRecord(*data_);
    // Starts from the stored entry so that the limits and attributes the set-up has just written
    // survive.
    NetRoomEntry room = mailbox_->ownRoom();
    // Cleared first, so a shorter name leaves no tail of an earlier one behind it.
    std::fill(room.hostName.begin(), room.hostName.end(), u'\0');
    std::copy_n(name.begin(), std::min(name.size(), kRoomHostNameUnits), room.hostName.begin());
    room.kind = kRoomKind;
    room.stageId = std::uint16_t(std::clamp(play.chosenStage, 0, 0xFFFF));
    room.gameMode = gameCodeOf(std::uint32_t(play.playType));
    room.value = std::uint8_t(std::clamp(profile.grade, 0, kGradeMax));
    room.scaledValue = scaledRate(profile.disconnectRate);
    room.characterId = std::uint16_t(std::clamp(play.chosenChara, 0, 0xFFFF));
    // A search publishes level 0 here; the member record below carries the real level in both
    // cases.
    room.level = search ? 0 : record.level;
    room.flag = play.randomChara ? 1 : 0;
    mailbox_->setOwnRoom(room);

    NetRoomMember own;
    setMemberName(own, name);
    own.stage = play.chosenStage;
    own.characterId = play.chosenChara;
    own.colour = play.chosenColour;
    own.randomCharacter = play.randomChara;
    own.rankingPoints = profile.rankingPoints;
    own.leaderboardRank = profile.leaderboardRank;
    own.grade = profile.grade;
    own.disconnectRate = std::int32_t(scaledRate(profile.disconnectRate));
    encodeSaveCharaRecord(record, own.charaRecord);
    session_->setOwnMemberData(own);
}

void LNetplay::setupRoomCreate(const LNetProfile& profile, int matchSize, int roomKind,
                               std::int32_t password) {
    // Without all three nothing is written and no request is posted.
    if (!data_ || !session_ || !mailbox_) return;
    NetRoomEntry room = mailbox_->ownRoom();
    room.memberLimit = std::uint8_t(std::clamp(matchSize, 0, 4));
    room.invitedOnly = 0;
    // Kind 0 is open to friends only and kind 1 sets attribute 5; any other kind sets neither.
    room.friendsOnly = roomKind == 0 ? 1 : 0;
    room.attribute5 = roomKind == 1 ? 1 : 0;
    // Equal minimum and maximum publish one exact value, where a search gives a range.
    room.attribute0Min = room.attribute0Max = std::uint32_t(std::clamp(matchSize, 0, 4));
    room.attribute2Min = room.attribute2Max = std::uint32_t(std::clamp(profile.grade, 0, 6));
    room.attribute1 = std::uint32_t(password);
    // Must be stored before fillOwnRecords, which reads the entry from the mailbox again and would
    // otherwise work on the old one.
    mailbox_->setOwnRoom(room);
    fillOwnRecords(profile, false);
    // Comes last, so that both records are in place when the room is asked for.
    session_->requestRoom(NetRoom::Role(data_->play.roomRole));
}

void LNetplay::setupRoomSearch(const LNetProfile& profile, int searchKind, int rankFilter,
                               int sizeFilter, std::int32_t password) {
    if (!data_ || !session_ || !mailbox_) return;
    NetRoomEntry room = mailbox_->ownRoom();
    room.memberLimit = 0;
    // Drops the conditions left by an earlier creation or search before applySearchKind sets its
    // own.
    room.invitedOnly = room.friendsOnly = room.attribute5 = 0;
    netplay_room::applySearchKind(room, searchKind);
    const auto [low, high] = netplay_room::gradeRange(rankFilter, profile.grade);
    room.attribute2Min = low;
    room.attribute2Max = high;
    // Filters 0, 1 and 2 ask for exactly 2, 3 and 4 players; any other value accepts 0 to 4.
    const bool sized = sizeFilter >= 0 && sizeFilter <= 2;
    room.attribute0Min = sized ? std::uint32_t(sizeFilter + 2) : 0;
    room.attribute0Max = sized ? std::uint32_t(sizeFilter + 2) : 4;
    room.attribute1 = std::uint32_t(password);
    mailbox_->setOwnRoom(room);
    fillOwnRecords(profile, true);
    session_->requestRoom(NetRoom::Role(data_->play.roomRole));
}

int LNetplay::pollRoomCreate() const {
    if (!online()) return kDone;
    const std::int32_t s = status();
    // The first test is a range over status numbers, so it depends on their order: each status
    // from the service menu up to creating means the room is still on its way.
    if ((s >= net_status::kServiceMenu && s <= net_status::kCreating) ||
        s == net_status::kJoiningSession)
        return kWait;
    if (s == net_status::kInRoom || s == net_status::kRoomChanged) return kDone;
    return kFailed;
}

int LNetplay::pollRoomSearch() const {
    if (!online()) return kDone;
    const std::int32_t s = status();
    if (s == net_status::kServiceMenu || s == 3 || s == net_status::kSearching) return kWait;
    if (s == net_status::kRoomsPosted || s == net_status::kRoomList) return kDone;
    return kFailed;
}

std::int32_t LNetplay::getRoomCountdown() const {
    // -1 stands for no countdown to show: offline, no session, or no host found in the room.
    if (!online() || !session_) return -1;
    NetRoom& room = session_->room();
    // The host reads its own record; a guest looks for the host's row among the members.
    if (room.role() == NetRoom::kHost) return room.own().countdown;
    const std::uint64_t host = room.hostId();
    for (int i = 0; i < NetRoom::kEntries && host != 0; ++i) {
        const NetRoomMember m = room.member(i);
        if (m.userId == host) return m.countdown;
    }
    return -1;
}

void LNetplay::setRoomCountdown(std::int32_t seconds) {
    // Calls from guests are ignored, since they take the countdown from the host's record.
    if (online() && session_ && session_->room().role() == NetRoom::kHost)
        session_->setOwnCountdown(seconds);
}

void LNetplay::sendNetReady() {
    // Restarts the time-out that waitNetGameStart and buildPartyFromRoom count on, and does so
    // even offline.
    syncCounter_ = 0;
    if (!online() || !session_) return;
    // The ready mark carries the computer allies choice, which guests later take from the host's
    // record in takeHostChoices.
    session_->setOwnReady(data_->play.computerAllies);
    host_.showBusy();
}

int LNetplay::waitNetGameStart() {
    if (!online()) return kDone;
    // Counts one step per call and comes before the status is read, so at the limit the wait fails
    // whatever the status says.
    if (syncTimedOut()) return kFailed;
    const std::int32_t s = status();
    if (s == net_status::kWaitingReady || s == net_status::kLoading) return kWait;
    // Any status other than the two waiting ones and playing means the start fell through.
    return s == net_status::kPlaying ? kDone : kFailed;
}

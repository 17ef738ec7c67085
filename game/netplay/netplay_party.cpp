/*
 * Builds the party of an online game from the room's member table, so that every machine ends up
 * with the same one. Once the session reports play, buildPartyFromRoom seeds the game's generator
 * from the host, takes the host's stage and ally choice, and fills the four slots in order with
 * members or computer allies. Seeding must come before the ally draws, and the host's play type
 * before the ally list is picked. Party entries and players_ rows are written together for
 * members, allies get a party entry only, and a count check at the end decides the result.
 */
#include <algorithm>
#include <span>

#include "engine/core/util/random.h"
#include "game/netplay/netplay.h"
#include "game/netplay/versus_level.h"
#include "game/objects/chara_type_param.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_game_code.h"
#include "game/online/session/net_play_session_data.h"
#include "game/save/game_data.h"
#include "game/save/progress.h"
#include "game/save/save_record_codec.h"

namespace netplay_party {
constexpr std::array<std::uint8_t, 4> kFirstFour{1, 2, 3, 4};
constexpr int kStageRows = 427;

// The characters an ally may be drawn from. The range tests rely on the play types' numeric order,
// so the bonus and the versus types must each stay contiguous. An empty list makes
// rollComputerAllies leave characterId 0, which keeps the row from entering the party.
std::span<const std::uint8_t> allyList(std::int32_t playType) {
    if (playType == kPlayOnlineQuestOther) return kFirstFour;
    if (playType >= kPlayOnlineBonus2 && playType <= kPlayOnlineBonus4) return kVeteranCharas;
    if (playType >= kPlayVersusFree && playType <= kPlayVersusUltimate) return kListedCharas;
    return {};
}

bool versusPlay(std::int32_t playType) {
    return playType >= kPlayVersusFree && playType <= kPlayVersusUltimate;
}

// An index 0..n-1 from a draw in [0, 1).
std::size_t drawIndex(RRandom32& random, std::size_t n) {
    // The product can round up to n when the draw is just below 1, hence the minimum. With n = 4 a
    // draw of 0.5 gives index 2. n must not be 0, as n - 1 would wrap around.
    return std::min(std::size_t(random.nextFloat() * float(n)), n - 1);
}

SaveCharaRecord memberRecord(const NetRoomMember& m) {
    SaveCharaRecord record;
    decodeSaveCharaRecord(m.charaRecord, record);
    return record;
}

// Two entries of one character never share a colour: the entry of the lower player slot keeps
// its own and the later takes the other one. Every machine builds the same party this way; the
// offline rule, where the local entry keeps its colour, would colour each machine's world
// differently.
void separateColoursBySlot(PlayState& play) {
    const int count = std::min(play.partyCount, kPartyCapacity);
    std::array<PartyEntry*, kPartyCapacity> bySlot{};
    for (int i = 0; i < count; ++i) bySlot[std::size_t(i)] = &play.party[std::size_t(i)];
    // Sorts pointers, not the entries, so the party list keeps its own order, which differs
    // between machines; only colours are changed through them.
    std::stable_sort(bySlot.begin(), bySlot.begin() + count,
                     [](const PartyEntry* a, const PartyEntry* b) { return a->order < b->order; });
    for (int i = 0; i < count; ++i) {
        PartyEntry& later = *bySlot[std::size_t(i)];
        // Entries before i are already settled when i is compared with them. If slots 0 and 2 both
        // hold character 3 in colour 0, slot 0 keeps 0 and slot 2 becomes 1.
        for (int j = 0; j < i; ++j) {
            const PartyEntry& earlier = *bySlot[std::size_t(j)];
            if (earlier.charaId == later.charaId && earlier.colour == later.colour)
                later.colour = later.colour == 0 ? 1 : 0;
        }
    }
}

// Level, stats and equipment come from the record, while character, colour and team come from the
// row. That lets members and allies share this one path; enterMember alone sets entryKind
// afterwards.
LPartyEntryFields entryFields(int slot, const SaveCharaRecord& record, const LComputerAlly& who) {
    LPartyEntryFields f;
    f.order = slot;
    f.stats = record.stats;
    f.equipment = record.equipment;
    f.level = record.level;
    f.charaId = who.characterId;
    f.colour = who.colour;
    f.teamValue = who.teamValue;
    return f;
}
}  // namespace netplay_party

using namespace net_result;

// Draws all four rows, colour before character, even for slots that members will fill. The number
// and order of draws therefore depend only on the play type, not on who sits where, and the
// generators of all machines stay in step. Skipping a row or swapping the two draws on one machine
// would make its later draws differ.
int LNetplay::rollComputerAllies(std::array<LComputerAlly, 4>& out) {
    using namespace netplay_party;
    const std::int32_t playType = data_ ? data_->play.playType : kPlayNone;
    const std::span<const std::uint8_t> ids = allyList(playType);
    RRandom32& random = host_.gameRandom();
    for (std::size_t i = 0; i < out.size(); ++i) {
        LComputerAlly& row = out[i];
        row.order = int(i);
        row.colour = int(drawIndex(random, 2));
        row.characterId = ids.empty() ? 0 : ids[drawIndex(random, ids.size())];
        row.teamValue = versusPlay(playType) ? int(i) : 0;
    }
    return data_ ? data_->play.matchSize : 0;
}

// A guest takes the stage and the allies byte from the host's record; the stage must be one of
// the table's and fit the room's game code (a peer's value is not trusted).
bool LNetplay::takeHostChoices(bool host) {
    using namespace netplay_party;
    // The host's own play state already holds these choices.
    if (host) return true;
    NetRoom& room = session_->room();
    const std::uint64_t hostId = room.hostId();
    NetRoomMember hostRecord;
    for (int i = 0; i < NetRoom::kEntries; ++i) {
        const NetRoomMember m = room.member(i);
        // Empty rows carry user id 0, so without the test for 0 an unknown host would match one of
        // them.
        if (hostId != 0 && m.userId == hostId) hostRecord = m;
    }
    if (hostRecord.userId == 0) return false;
    const int stage = hostRecord.stage;
    // The range is checked before quest(stage) is looked up below.
    if (stage < 0 || stage >= kStageRows || std::size_t(stage) >= data_->quests.size())
        return false;
    const std::uint8_t kind = data_->quest(stage).kind;
    if (!stageKindFitsGameCode(kind, room.gameCode())) return false;
    PlayState& play = data_->play;
    play.chosenStage = stage;
    play.computerAllies = hostRecord.computerAllies;
    // A kind without an online play type leaves the current one. This has to be settled before the
    // allies are rolled, because the play type selects their list and their team values.
    if (const int type = playTypeForOnlineStageKind(kind); type != kPlayNone) play.playType = type;
    return true;
}

// Writes the display row and the party entry of one member. The slot indexes players_ directly, so
// the caller must have kept it below 4. Returns false when the party list gave no index, and the
// member is then not counted as entered.
bool LNetplay::enterMember(const NetRoomMember& m, bool local) {
    using namespace netplay_party;
    const SaveCharaRecord record = memberRecord(m);
    const bool versus = versusPlay(data_->play.playType);
    NetPlayerInfo& info = players_[std::size_t(m.slot)];
    info = NetPlayerInfo{};
    info.present = 1;
    info.local = local ? 1 : 0;
    info.rankingPoints = m.rankingPoints;
    info.leaderboardRank = m.leaderboardRank;
    info.grade = m.grade;
    info.slot = m.slot;
    info.characterId = m.characterId;
    info.colour = m.colour;
    info.teamValue = versus ? m.slot : 0;
    info.level = record.level;
    info.disconnectRate = rateFromScaled(m.disconnectRate);
    info.name = m.name;
    ++playerCount_;
    LPartyEntryFields f =
        entryFields(m.slot, record, {m.slot, m.characterId, m.colour, info.teamValue});
    f.entryKind = 1;
    const int index =
        local ? addPartyEntry(data_->play, f) : appendPartyEntry(data_->play, f, true);
    return index >= 0;
}

// Allies bring no record of their own, so one is made at the level of slot 0's player. Play types
// fought at the versus level start from a fresh character record; the others compute stats from
// the character type's weights, with the level clamped before it is narrowed to 16 bits.
bool LNetplay::enterAlly(const LComputerAlly& ally, int slot0Level) {
    SaveCharaRecord record;
    if (fightsAtVersusLevel(data_->play.playType)) {
        initSaveCharaRecord(record, ally.characterId, slot0Level);
    } else {
        record = SaveCharaRecord{};
        record.level = std::uint16_t(std::clamp(slot0Level, kMinLevel, kMaxLevel));
        computeLevelStats(record.stats, charaTypeParam(ally.characterId).weights, record.level);
        clampStatsMax(record.stats);
        clampStatsMin(record.stats);
    }
    return appendPartyEntry(data_->play, netplay_party::entryFields(ally.order, record, ally),
                            true) >= 0;
}

int LNetplay::buildPartyFromRoom() {
    // Offline there is nothing to build and the answer is done; online without a session it is a
    // failure.
    if (!online() || !session_) return online() ? kFailed : kDone;
    // Each call counts one step towards the limit, so call this once per fixed step. The count
    // continues from the one sendNetReady reset.
    if (syncTimedOut()) return kFailed;
    const std::int32_t s = status();
    if (s == net_status::kWaitingReady) return kBackToRoom;
    if (s == net_status::kLoading) return kWait;
    if (s != net_status::kPlaying) return kFailed;
    session_->seedGameRandomFromHost();
    NetRoom& room = session_->room();
    localSlot_ = room.ownSlot();
    if (!takeHostChoices(room.role() == NetRoom::kHost)) return kFailed;

    std::array<NetRoomMember, 4> bySlot{};
    int members = 0;
    for (int i = 0; i < NetRoom::kEntries; ++i) {
        const NetRoomMember m = room.member(i);
        // Skips empty rows and slots that would index past bySlot.
        if (m.userId == 0 || m.slot >= 4) continue;
        bySlot[m.slot] = m;
        ++members;
    }
    std::array<LComputerAlly, 4> allyRows{};
    const int size = rollComputerAllies(allyRows);
    // Allies only fill the places members left: a match size of 4 with 2 members gives 2, and more
    // members than the size gives 0.
    int allies = data_->play.computerAllies ? std::max(size - members, 0) : 0;
    clearPartyList(data_->play);
    playerCount_ = 0;
    players_ = {};

    int result = kDone, used = 0, entered = 0;
    // With nobody in slot 0 the allies get level 1.
    const int slot0Level = bySlot[0].userId ? netplay_party::memberRecord(bySlot[0]).level : 1;
    for (int slot = 0; slot < 4; ++slot) {
        const NetRoomMember& m = bySlot[std::size_t(slot)];
        if (m.userId != 0) {
            // A member without a character fails the whole build, yet the loop goes on so that the
            // remaining slots are still entered.
            if (m.characterId == 0) {
                result = kFailed;
                continue;
            }
            entered += enterMember(m, m.userId == room.ownId()) ? 1 : 0;
        } else if (allies > 0 && allyRows[std::size_t(slot)].characterId != 0) {
            --allies;
            // Counted whether or not enterAlly succeeds; an ally the list refused then shows up as
            // a mismatch in the check below.
            ++used;
            enterAlly(allyRows[std::size_t(slot)], slot0Level);
        }
    }
    PlayState& play = data_->play;
    netplay_party::separateColoursBySlot(play);
    // Allies count as remote entries. Two members and one ally must give a party of 3, with 1
    // local and 2 - 1 + 1 = 2 remote; a refused entry or a missing local member breaks the sums.
    if (play.partyCount != entered + used || play.localPartyCount != 1 ||
        play.remotePartyCount != entered - 1 + used)
        result = kFailed;
    host_.hideBusy();
    return result;
}

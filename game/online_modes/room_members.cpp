/*
 * Turns the network room's member table into what the room screen shows. readRoomMembers() places
 * each member's entry in a row by its slot number and collects the host's details, and slotView()
 * then maps one row to picture frames and texts. The caller owns the rows and passes them back on
 * each refresh; nothing is kept here between calls. The small text helpers build numbers digit by
 * digit, so no format string is involved.
 */
#include "game/online_modes/room_members.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <string>

#include "game/netplay/netplay.h"
#include "game/online/session/net_room.h"
#include "game/online_modes/online_mode_host.h"
#include "game/online_modes/ranking_board.h"
#include "game/save/game_data.h"
#include "game/save/save_record_codec.h"

namespace room_members {
// Shown for a member whose record has not arrived, as " 20.0%".
constexpr float kUnknownRate = 20.0f;

std::u16string decimal(long long value) {
    std::u16string out;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the smallest long long from overflowing; -1 becomes 1.
    unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value)
                                    : static_cast<unsigned long long>(value);
    // Digits come out last first, so each goes in at the front. The body runs at least once, so 0
    // gives "0" and not an empty text.
    do {
        out.insert(out.begin(), char16_t(u'0' + v % 10));
        v /= 10;
    } while (v != 0);
    if (negative) out.insert(out.begin(), u'-');
    return out;
}

std::u16string padded(std::u16string text, std::size_t width) {
    // Only fills up, never cuts: 7 becomes "  7" at width 3, and 1234 stays whole.
    if (text.size() < width) text.insert(0, width - text.size(), u' ');
    return text;
}

// Decodes the whole character record on each call to get this one field.
int levelOf(const NetRoomMember& m) {
    SaveCharaRecord record;
    decodeSaveCharaRecord(std::span<const std::uint8_t, kSaveCharaRecordBytes>(m.charaRecord),
                          record);
    return record.level;
}

RoomMemberRow rowOf(const NetRoomMember& m, std::uint64_t ownId, const NetPingEntry& ping,
                    const LOnlineModeHost& host, bool ranked, bool japanese) {
    RoomMemberRow row;
    row.present = 1;
    row.userId = m.userId;
    // Stops at the terminator or at the field's end, so a name that fills the field is taken
    // whole.
    std::u16string_view raw(m.name.data(), std::find(m.name.begin(), m.name.end(), u'\0'));
    row.name = cleanLeaderboardName(raw);
    // Cleaning can leave nothing. The dash keeps such a member apart from a slot whose record is
    // still missing, which has an empty name.
    if (row.name.empty()) row.name = u"-";
    row.ready = (m.flags & net_member_flag::kRoomReady) ? 1 : 0;
    row.self = m.userId == ownId ? 1 : 0;
    // In ranked versus the label stays empty and the level 0, so neither the character nor its
    // level reaches the screen.
    if (!ranked)
        row.characterLabel =
            m.randomCharacter ? u"RANDOM" : host.characterName(m.characterId, japanese);
    row.level = ranked ? 0 : levelOf(m);
    row.disconnectRate = rateFromScaled(m.disconnectRate);
    // The -1 also makes connectionBars() return 0 for the local player.
    row.ping = row.self ? -1 : ping.meanMs;
    row.pingByte = row.self ? 255 : ping.relay;
    return row;
}
}  // namespace room_members

int connectionBars(std::int32_t pingMs) {
    if (pingMs <= 0) return 0;
    if (pingMs < 100) return 3;
    if (pingMs < 350) return 2;
    return 1;
}

std::u16string rateText(float percent) {
    using namespace room_members;
    // Cuts to tenths without rounding: 7.53 gives 75 and then "  7.5%", and 99.99 gives " 99.9%".
    // The clamp keeps the whole part within three places.
    const int tenths = int(std::clamp(percent, 0.0f, 100.0f) * 10.0f);
    return padded(decimal(tenths / 10), 3) + u"." + decimal(tenths % 10) + u"%";
}

std::u16string threeDigits(int value) {
    return room_members::padded(room_members::decimal(value), 3);
}

std::u16string playersText(int members, int matchSize, bool japanese) {
    using namespace room_members;
    if (japanese) return decimal(members) + u"人／" + decimal(matchSize) + u"人";
    return decimal(members) + u"/" + decimal(matchSize) + u" Players";
}

// The stage kind decides first, and for kinds 6 to 11 the match size is ignored. For other kinds,
// a size that is neither 2 nor 3 reads as four players.
std::u16string_view roomKindText(int stageKind, int matchSize, bool japanese) {
    switch (stageKind) {
        case 7:
            return japanese ? u"２人用追加クエスト" : u"2P Bonus Quest";
        case 8:
            return japanese ? u"３人用追加クエスト" : u"3P Bonus Quest";
        case 9:
        case 11:
            return japanese ? u"４人用追加クエスト" : u"4P Bonus Quest";
        case 6:
        case 10:
            return japanese ? u"２人用フリープレイ" : u"2P Free Quest";
        default:
            break;
    }
    if (matchSize == 2) return japanese ? u"２人対戦" : u"2P Match";
    if (matchSize == 3) return japanese ? u"３人対戦" : u"3P Match";
    return japanese ? u"４人対戦" : u"4P Match";
}

std::u16string_view roomKindTextBeforeHost(int playType, int matchSize, bool japanese) {
    // Has no case in roomKindText(), so it falls through to the text by match size.
    constexpr int kVersusStageKind = 12;
    switch (playType) {
        case kPlayOnlineQuestOther:
            return roomKindText(6, matchSize, japanese);
        case kPlayOnlineBonus2:
            return roomKindText(7, matchSize, japanese);
        case kPlayOnlineFree2:
            return roomKindText(10, matchSize, japanese);
        case kPlayOnlineBonus3:
            return roomKindText(8, matchSize, japanese);
        case kPlayOnlineBonus4:
            return roomKindText(9, matchSize, japanese);
        case kPlayVersusFree:
        case kPlayVersusRanked:
        case kPlayVersusUltimate:
            return roomKindText(kVersusStageKind, matchSize, japanese);
        default:
            return {};
    }
}

RoomSlotView slotView(const RoomMemberRow& row, int slot, int matchSize, int playType,
                      bool internet) {
    RoomSlotView view;
    view.rateShown = internet;
    if (!row.present) {
        // With a match size of 2, empty slots 0 and 1 get frame 15 and slots 2 and 3 get frame 25.
        // The other frames and texts keep their defaults.
        view.plateFrame = slot < matchSize ? 15 : 25;
        return view;
    }
    view.plateFrame = 14;
    view.selfFrame = row.self ? 10 : 0;
    view.name = row.name;
    view.characterLine = row.characterLabel;
    // A slot without a record yet (a member joining) has no character to give a level to.
    if (!row.characterLabel.empty() && playType != kPlayVersusFree && playType != kPlayVersusRanked)
        view.characterLine += u" Lv." + room_members::decimal(row.level);
    view.questName = row.questName;
    view.rateFrame = 6;
    view.rateText = rateText(row.disconnectRate);
    // Gives frames 27 to 30: a ping of 120 ms has 2 bars and so frame 29. For the local player, or
    // off the internet, the frame stays -1.
    if (internet && !row.self) view.connectionFrame = 27 + connectionBars(row.ping);
    view.readyFrame = row.ready ? 4 : 5;
    return view;
}

RoomRefresh readRoomMembers(NetRoom& room, const LOnlineModeHost& host, const LGameData& data,
                            bool japanese, RoomMemberRows& rows) {
    using namespace room_members;
    RoomRefresh out;
    out.memberCount = room.memberCount();
    if (room.role() == NetRoom::kGuest) out.capacity = room.capacity();
    const bool ranked = data.play.playType == kPlayVersusRanked;
    const std::uint64_t ownId = room.ownId(), hostId = room.hostId();
    // Clears only the flag. A slot that is not refilled keeps its old texts, so present must be
    // tested before anything else in a row is read.
    for (RoomMemberRow& row : rows) row.present = 0;
    for (int entry = 0; entry < NetRoom::kEntries; ++entry) {
        const NetRoomMember m = room.member(entry);
        // The slot number comes from the member's entry and indexes rows below, so it is held
        // under both the member count and the array's four rows.
        if (m.userId == 0 || m.slot >= out.memberCount || m.slot >= 4) continue;
        // A member still joining holds the join's placeholder entry (its name a stand-in, no
        // character): its slot shows as occupied without a record, below.
        if (!hasMemberRecord(m)) continue;
        RoomMemberRow& row = rows[m.slot];
        // The ping is looked up by table entry, not by slot; the two numbers can differ.
        row = rowOf(m, ownId, room.ping(entry), host, ranked, japanese);
        if (m.userId == hostId) {
            out.hostStage = m.stage;
            out.hostCharacter = m.characterId;
            // Decoded again because row.level is 0 in ranked versus.
            out.hostLevel = levelOf(m);
            out.hostRandom = m.randomCharacter != 0;
            // Only the host's row names a quest. It is set after rowOf(), which replaces the whole
            // row.
            row.questName = host.stageName(m.stage, japanese);
        }
    }
    for (int s = 0; s < std::min(out.memberCount, 4); ++s) {
        if (rows[std::size_t(s)].present) continue;
        // Starting from a fresh row wipes what an earlier member left in this slot. slotView()
        // then shows it as occupied, with no name or character.
        RoomMemberRow empty;  // an occupied slot without a record yet
        empty.present = 1;
        empty.disconnectRate = kUnknownRate;
        empty.name.clear();
        rows[std::size_t(s)] = empty;
    }
    return out;
}

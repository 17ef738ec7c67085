// The program's session record checks a received member record against the game's own tables:
// each worn item in its equipment category, and the host's stage of a kind the room's game code
// plays. The record is the one the program's wiring makes (program_entry.cpp makes the same);
// messages reach it as the peer receiver hands them over.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "game/app/app_services.h"
#include "game/app/game_app.h"
#include "game/app/game_save_service.h"
#include "game/app/net_online_session.h"
#include "game/events/event_sample_sequences.h"
#include "game/online/net_game_code.h"
#include "game/online/net_play_session_data.h"
#include "game/online/net_room_message.h"
#include "game/online/network_manager.h"
#include "game/play/netplay_wiring.h"
#include "game/play/stage_app_hosts.h"
#include "game/stage/stage_tables.h"

namespace netplay_record_tables_test {
namespace code = net_game_code;

constexpr std::uint64_t kHost = 0x2200031, kGuest = 0x2200032, kOwn = 0x2200033;
constexpr int kCampaignStage = kQuestCampaignFirst;
constexpr int kOnlineQuest = kQuestOnlineCoopFirst;
constexpr int kVersusStage = kQuestVersusArena;
// Where the worn item ids sit in the stored character record, by category.
constexpr std::size_t kEquipmentAt = 50;

struct TableCase {
    const char* name;
    std::uint8_t gameCode;
    std::uint64_t sender;
    int stage;
    std::function<void(NetRoomMember&)> change;
    bool refused;
};

// A character that has chosen: type 3 at level 10 wearing one item of each category.
NetRoomMember honestMember(std::uint64_t id, int stage) {
    NetRoomMember m = enteringMember();
    m.userId = id;
    m.characterId = 3;
    m.charaRecord[14] = 10;
    const std::uint8_t worn[5] = {13, 50, 72, 111, 135};
    for (std::size_t c = 0; c < 5; ++c) m.charaRecord[kEquipmentAt + c] = worn[c];
    m.stage = stage;
    return m;
}

void wear(NetRoomMember& m, std::size_t category, std::uint8_t item) {
    m.charaRecord[kEquipmentAt + category] = item;
}

// Each row that is refused was taken by the record before it knew the tables: the item was worn
// in a slot its category does not fill, or the guests would have set up a stage their room does
// not play.
std::vector<TableCase> tableCases() {
    auto none = [](NetRoomMember&) {};
    return {
        {"the host's online quest in a co-op room", code::kParty, kHost, kOnlineQuest, none, false},
        {"the host's versus arena in a versus room", code::kVersus, kHost, kVersusStage, none,
         false},
        {"the host with no stage chosen yet", code::kParty, kHost, 0, none, false},
        {"a guest's campaign stage, which is never played", code::kParty, kGuest, kCampaignStage,
         none, false},
        {"the host's campaign stage in a co-op room", code::kParty, kHost, kCampaignStage, none,
         true},
        {"the host's versus arena in a co-op room", code::kParty, kHost, kVersusStage, none, true},
        {"the host's online quest in a ranked room", code::kRanked, kHost, kOnlineQuest, none,
         true},
        {"a weapon worn as a shield", code::kParty, kGuest, kOnlineQuest,
         [](NetRoomMember& m) { wear(m, 1, 13); }, true},
        {"a trinket worn as a helmet", code::kParty, kHost, kOnlineQuest,
         [](NetRoomMember& m) { wear(m, 3, 182); }, true},
        {"a herb worn as a weapon", code::kParty, kGuest, kOnlineQuest,
         [](NetRoomMember& m) { wear(m, 0, 2); }, true},
        {"an empty slot", code::kParty, kGuest, kOnlineQuest,
         [](NetRoomMember& m) { wear(m, 2, 0); }, false},
    };
}

class NetRoomProgramTables : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(manager_.allocBuffers());
        services_.save = &save_;
        services_.online = &online_;
        app_.setServices(services_);
        hosts_.install();
    }
    void TearDown() override {
        hosts_.uninstall();
        manager_.stop(true);
    }

    NetworkManager manager_;
    LNetOnlineSession online_{&manager_};
    GameApp app_;
    LGameSaveService save_{nullptr, nullptr};
    LAppServices services_;
    LStageAppHosts hosts_{&app_};
};

TEST_F(NetRoomProgramTables, AReceivedRecordMustFitTheGamesItemAndStageTables) {
    ASSERT_EQ(stageRow(kCampaignStage)->questKind, 0);
    ASSERT_EQ(stageRow(kOnlineQuest)->questKind, 7);
    ASSERT_EQ(stageRow(kVersusStage)->questKind, 12);
    LNetplayWiring wiring(app_, online_);
    NetPlaySessionData& record = *wiring.record();
    NetRoom& room = record.room();
    room.setHostId(kHost);
    room.setOwnId(kOwn);
    room.setRole(NetRoom::kGuest);
    for (const TableCase& c : tableCases()) {
        room.setGameCode(c.gameCode);
        NetRoomMember m = honestMember(c.sender, c.stage);
        c.change(m);
        const std::uint64_t before = record.guard().refusals(NetRefusal::kBadRecord, c.sender);
        record.onP2PMessage(c.sender, encodeMemberMessage(4, m));
        const std::uint64_t after = record.guard().refusals(NetRefusal::kBadRecord, c.sender);
        EXPECT_EQ(after - before, c.refused ? 1u : 0u) << c.name;
    }
}

// The host's table carries every member's record: one that does not fit refuses the table whole,
// so no guest takes a stage its room does not play.
TEST_F(NetRoomProgramTables, AHostsTableWithAMisfitStageIsRefused) {
    LNetplayWiring wiring(app_, online_);
    NetPlaySessionData& record = *wiring.record();
    NetRoom& room = record.room();
    room.setHostId(kHost);
    room.setOwnId(kOwn);
    room.setRole(NetRoom::kGuest);
    room.setGameCode(code::kParty);
    std::array<NetRoomMember, 4> table{};
    table[0] = honestMember(kHost, kCampaignStage);
    table[0].flags = net_member_flag::kHost;
    table[1] = honestMember(kOwn, kCampaignStage);
    table[1].slot = 1;
    record.onP2PMessage(kHost, encodeTableMessage(1, table));
    EXPECT_EQ(record.guard().refusals(NetRefusal::kBadRecord, kHost), 1u);
    EXPECT_EQ(room.memberCount(), 0);
}
}  // namespace netplay_record_tables_test

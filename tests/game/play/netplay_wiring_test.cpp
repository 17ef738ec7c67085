// Online play as the program wires it: the program's session record, given to the netplay helpers
// the stage hosts install and to the online session, the service and session scenes registered
// over the program's network manager, and the stage rules' online operations reaching the
// session through them; the record's checks of a received member record against the game's item
// and stage tables. The objects are the program's own (program_entry.cpp makes the same).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/text/text_encoding.h"
#include "engine/core/util/random.h"
#include "game/app/app_services.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/app/game_save_service.h"
#include "game/app/language_setting.h"
#include "game/app/mode_machine.h"
#include "game/app/net_online_session.h"
#include "game/events/event_sample_sequences.h"
#include "game/netplay/netplay.h"
#include "game/objects/stage_world.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/net_session_scenes.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/session/net_game_code.h"
#include "game/online/session/net_lock_step.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_room_message.h"
#include "game/online_modes/net_exit_mode.h"
#include "game/play/app_net_game.h"
#include "game/play/netplay_wiring.h"
#include "game/play/stage_app_host.h"
#include "game/play/stage_app_hosts.h"
#include "game/save/play_state.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_tables.h"
#include "support/app_stand_ins.h"
#include "support/versus_match.h"
#include "tests/game/online_modes/online_mode_fakes.h"
#include "tests/game/play/program_netplay_fixture.h"

namespace netplay_wiring_test {
constexpr std::uint32_t kOtherWorldSeed = 77;

class NetplayHelpersProgramWiring : public ProgramNetplayTest<::testing::Test> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(installNetplay()); }
    void TearDown() override { uninstallNetplay(); }
};

bool names(const std::vector<std::string>& missing, const std::string& what) {
    return std::find(missing.begin(), missing.end(), what) != missing.end();
}

// Before the wiring the check names the record and the scenes; with it nothing is missing, the
// helpers and the online session share its record and the scene machine finds its scenes; once
// it goes, the helpers are detached and the scenes unregistered again.
TEST_F(NetplayHelpersProgramWiring, TheRecordIsAttachedAndEverySceneRegistered) {
    const std::vector<std::string> bare = missingNetplayWiring(netplay_.helpers());
    EXPECT_TRUE(names(bare, "session record")) << ::testing::PrintToString(bare);
    EXPECT_TRUE(names(bare, "scene 34")) << "the host's game scene";
    EXPECT_TRUE(names(bare, "scene 11")) << "the log-in scene";
    {
        LNetplayWiring wiring(app_, online_, netplay_);
        ASSERT_NE(wiring.record(), nullptr);
        EXPECT_TRUE(missingNetplayWiring(netplay_.helpers()).empty())
            << ::testing::PrintToString(missingNetplayWiring(netplay_.helpers()));
        EXPECT_EQ(hosts_.netplay().sessionRecord(), wiring.record());
        EXPECT_EQ(online_.sessionRecord(), wiring.record());
        LNetSessionScenes& scenes = *wiring.sessionScenes();
        EXPECT_EQ(findNetScene(NetSceneId::kSessionMaster), &scenes.master);
        EXPECT_EQ(findNetScene(NetSceneId::kSessionParticipant), &scenes.participant);
        EXPECT_EQ(findNetScene(NetSceneId::kSelectNetZSession), &scenes.sessionSelect);
    }
    EXPECT_EQ(hosts_.netplay().sessionRecord(), nullptr);
    EXPECT_EQ(online_.sessionRecord(), nullptr);
    EXPECT_EQ(findNetScene(NetSceneId::kSessionMaster), nullptr);
    EXPECT_EQ(findNetScene(NetSceneId::kNgsLogin), nullptr);
}

// The record goes to the helpers the wiring is handed, whatever other stage hosts were installed
// since: hosts of a second application with helpers of their own, installed after the program's,
// neither take the record nor leave the program's hosts without it.
TEST_F(NetplayHelpersProgramWiring, TheRecordGoesToTheHelpersTheWiringIsHanded) {
    GameApp otherApp;
    otherApp.setServices(services_);
    LAppNetplay other(&otherApp);
    LStageAppHosts otherHosts(&otherApp, other);
    otherHosts.install();
    LNetplayWiring wiring(app_, online_, netplay_);
    EXPECT_EQ(hosts_.netplay().sessionRecord(), wiring.record());
    EXPECT_EQ(other.helpers().sessionRecord(), nullptr);
    ASSERT_TRUE(hosts_.netplay().startNetPlay());
    EXPECT_EQ(hosts_.waitSync(1), net_result::kWait)
        << "the stage's sync waits on the live session";
    EXPECT_EQ(otherHosts.waitSync(1), net_result::kFailed) << "the other helpers have no session";
    hosts_.netplay().endNetPlay();
    otherHosts.uninstall();
    hosts_.install();
}

// A mode's start of online play runs the program's network manager from the registered log-in
// scene over the wired record; the stage rules' fourteen online operations then answer from that
// live session (a sync waits instead of failing) and none reports itself as not built. The end
// stops network play, and the fixed step is gated by the record's lock-step only while it runs.
TEST_F(NetplayHelpersProgramWiring, OnlineOperationsReachTheLiveSessionThroughTheWiring) {
    LNetplayWiring wiring(app_, online_, netplay_);
    LNetplay& netplay = netplay_.helpers();
    ASSERT_TRUE(netplay.startNetPlay());
    EXPECT_TRUE(manager_.running());
    EXPECT_EQ(manager_.currentScene(), findNetScene(NetSceneId::kNgsLogin));
    EXPECT_TRUE(netplay.isNetSessionActive());
    EXPECT_TRUE(online_.advanceFrame(0)) << "no game runs: every step advances";

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"beginSync", [&] { hosts_.beginSync(1); }},
        {"waitSync", [&] { hosts_.waitSync(1); }},
        {"pollInGame", [&] { hosts_.pollInGame(); }},
        {"peerQuit", [&] { hosts_.peerQuit(); }},
        {"removeDisconnectedPlayers", [&] { hosts_.removeDisconnectedPlayers(); }},
        {"opponentDeparted", [&] { hosts_.opponentDeparted(); }},
        {"markOnlineGameBrokenOff", [&] { hosts_.markOnlineGameBrokenOff(); }},
        {"abortOnlineGameForDeparture", [&] { hosts_.abortOnlineGameForDeparture(); }},
        {"waitVersusEnd", [&] { hosts_.waitVersusEnd(); }},
        {"beginVersusLeave", [&] { hosts_.beginVersusLeave(); }},
        {"pollVersusResult", [&] { hosts_.pollVersusResult(); }},
        {"beginLeavingOnlineGame", [&] { hosts_.beginLeavingOnlineGame(); }},
        {"leavingOnlineGameDone", [&] { hosts_.leavingOnlineGameDone(); }},
        {"setLocalTextureType", [&] { hosts_.setLocalTextureType(2); }},
        {"abortOnlineGame", [&] { hosts_.abortOnlineGame(); }},
    };
    EXPECT_EQ(hosts_.waitSync(1), net_result::kWait) << "the live session keeps the sync waiting";
    for (const Case& k : cases) k.call();
    EXPECT_EQ(app_.nextModeId(), 20) << "the abort went to the network exit";
    netplay.endNetPlay();
    EXPECT_FALSE(manager_.running());
    EXPECT_FALSE(netplay.isNetSessionActive());
}

// The room host rolls its shared values from the engine generator and every machine seeds the
// game generator of the world its stage steps with from the host's state. Through the wiring the
// host's record carries the engine generator's state after the roll; the seed reaches every word
// of the mode machine's world's generator, which the helpers draw the computer allies from and
// the stage's start (a reset of that world) goes back to, while another world's generator is left
// alone; the frame check a leaving machine sends reads the seeded generator, whatever the menus
// draw from the engine's. The online session and the stage hosts answer the host's first value
// as the shared seed.
TEST_F(NetplayHelpersProgramWiring, TheHostsSeedReachesTheGeneratorOfTheWorldTheStageStepsWith) {
    LNetplayWiring wiring(app_, online_, netplay_);
    ASSERT_TRUE(netplay_.helpers().startNetPlay());
    NetPlaySessionData& record = *wiring.record();
    constexpr std::uint64_t kHost = 4001, kGuest = 4002;
    NetRoom& room = record.room();
    room.setHostId(kHost);
    room.setOwnId(kHost);
    room.setRole(NetRoom::kHost);
    generalRandom().seed(0x2468ace);
    record.hostRollRandomValues();
    NetRoomMember own = room.own();
    ASSERT_TRUE(room.addMember(kHost, &own));
    ASSERT_TRUE(room.addMember(kGuest, nullptr));
    const std::uint32_t state = room.hostRandomState();
    EXPECT_EQ(state, generalRandom().getState().w) << "the engine generator, after the roll";
    EXPECT_NE(state, 0x2468aceu) << "the values were drawn";
    EXPECT_NE(room.hostFirstRandom(), 0u);
    EXPECT_EQ(online_.sharedRandomSeed(), room.hostFirstRandom());
    EXPECT_EQ(std::uint32_t(hosts_.sharedRandomSeed()), room.hostFirstRandom());

    LStageWorld& world = app_.modeMachine().world();
    const LStageWorld other(kOtherWorldSeed);  // the current world from here on
    const auto words = [](const RRandom32& r) {
        const RRandom32::State s = r.getState();
        return std::array<std::uint32_t, 4>{s.w, s.x, s.y, s.z};
    };
    const std::array<std::uint32_t, 4> otherBefore = words(other.random());
    const std::array<std::uint32_t, 4> seeded{state, state, state, state};
    ASSERT_TRUE(record.seedGameRandomFromHost());
    EXPECT_EQ(words(world.random()), seeded) << "the host's state in every word";
    EXPECT_EQ(words(other.random()), otherBefore) << "another world keeps its own generator";
    RRandom32& allies = hosts_.netplay().host().gameRandom();
    EXPECT_EQ(&allies, &world.random()) << "the allies are drawn from the seeded generator";
    allies.nextInt();
    world.reset();
    EXPECT_EQ(words(world.random()), seeded) << "the stage starts from the host's state";

    NetLockStep& lockStep = record.lockStep();
    lockStep.setCheckEveryFrame(false);
    record.setInGame(true, false);
    record.status().leaveState = 1;
    generalRandom().nextInt();
    ASSERT_FALSE(online_.advanceFrame(0)) << "the start fill queues the frame";
    std::vector<std::uint32_t> checks;
    const auto capture = [&checks](const NetInputPayload& p) {
        checks.push_back(p.checkValue);
        return true;
    };
    for (int tick = 0; tick < 4 && checks.empty(); ++tick) lockStep.sendLocalInputs(capture);
    ASSERT_EQ(checks.size(), 1u) << "the leaving machine's input message";
    EXPECT_EQ(checks.front(), state) << "the check reads the world's generator";
    netplay_.helpers().endNetPlay();
    EXPECT_EQ(online_.sharedRandomSeed(), 0u) << "no session, no shared seed";
}

namespace code = net_game_code;
constexpr std::uint64_t kTableHost = 0x2200031, kTableGuest = 0x2200032, kTableOwn = 0x2200033;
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

// The record's room, with this machine as its host.
NetRoom& hostedRoom(NetPlaySessionData& record, std::uint64_t own) {
    NetRoom& room = record.room();
    room.setHostId(own);
    room.setOwnId(own);
    room.setRole(NetRoom::kHost);
    return room;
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
        {"the host's online quest in a co-op room", code::kParty, kTableHost, kOnlineQuest, none,
         false},
        {"the host's versus arena in a versus room", code::kVersusFree, kTableHost, kVersusStage,
         none, false},
        {"the host with no stage chosen yet", code::kParty, kTableHost, 0, none, false},
        {"a guest's campaign stage, which is never played", code::kParty, kTableGuest,
         kCampaignStage, none, false},
        {"the host's campaign stage in a co-op room", code::kParty, kTableHost, kCampaignStage,
         none, true},
        {"the host's versus arena in a co-op room", code::kParty, kTableHost, kVersusStage, none,
         true},
        {"the host's online quest in a ranked room", code::kRanked, kTableHost, kOnlineQuest, none,
         true},
        {"a weapon worn as a shield", code::kParty, kTableGuest, kOnlineQuest,
         [](NetRoomMember& m) { wear(m, 1, 13); }, true},
        {"a trinket worn as a helmet", code::kParty, kTableHost, kOnlineQuest,
         [](NetRoomMember& m) { wear(m, 3, 182); }, true},
        {"a herb worn as a weapon", code::kParty, kTableGuest, kOnlineQuest,
         [](NetRoomMember& m) { wear(m, 0, 2); }, true},
        {"an empty slot", code::kParty, kTableGuest, kOnlineQuest,
         [](NetRoomMember& m) { wear(m, 2, 0); }, false},
    };
}

// The program's session record checks a received member record against the game's own tables:
// each worn item in its equipment category, and the host's stage of a kind the room's game code
// plays. Messages reach the record as the peer receiver hands them over, at a guest of the room.
class NetRoomProgramTables : public NetplayHelpersProgramWiring {
protected:
    NetPlaySessionData& guestRecord(LNetplayWiring& wiring, std::uint8_t gameCode) {
        NetRoom& room = wiring.record()->room();
        room.setHostId(kTableHost);
        room.setOwnId(kTableOwn);
        room.setRole(NetRoom::kGuest);
        room.setGameCode(gameCode);
        return *wiring.record();
    }
};

TEST_F(NetRoomProgramTables, AReceivedRecordMustFitTheGamesItemAndStageTables) {
    ASSERT_EQ(stageRow(kCampaignStage)->questKind, 0);
    ASSERT_EQ(stageRow(kOnlineQuest)->questKind, 7);
    ASSERT_EQ(stageRow(kVersusStage)->questKind, 12);
    LNetplayWiring wiring(app_, online_, netplay_);
    for (const TableCase& c : tableCases()) {
        NetPlaySessionData& record = guestRecord(wiring, c.gameCode);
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
    LNetplayWiring wiring(app_, online_, netplay_);
    NetPlaySessionData& record = guestRecord(wiring, net_game_code::kParty);
    std::array<NetRoomMember, 4> table{};
    table[0] = honestMember(kTableHost, kCampaignStage);
    table[0].flags = net_member_flag::kHost;
    table[1] = honestMember(kTableOwn, kCampaignStage);
    table[1].slot = 1;
    record.onP2PMessage(kTableHost, encodeTableMessage(1, table));
    EXPECT_EQ(record.guard().refusals(NetRefusal::kBadRecord, kTableHost), 1u);
    EXPECT_EQ(record.room().memberCount(), 0);
}

// A player who drops out of a game of three is shown as disconnected to the two who play on: the
// stage mode's services (which the heads-up display's party panel and overhead badges ask) answer
// its slot as disconnected from the program's session record, as the netplay helpers do, and the
// slots still connected as connected.
TEST_F(NetplayHelpersProgramWiring, ADroppedPlayersSlotReadsAsDisconnectedForTheDisplay) {
    constexpr std::uint64_t kOwn = 0x2200041, kSecond = 0x2200042, kThird = 0x2200043;
    LNetplayWiring wiring(app_, online_, netplay_);
    LNetplay& netplay = netplay_.helpers();
    ASSERT_TRUE(netplay.startNetPlay());
    NetPlaySessionData& record = *wiring.record();
    NetRoom& room = hostedRoom(record, kOwn);
    room.setGameCode(net_game_code::kParty);
    NetRoomMember own = honestMember(kOwn, kOnlineQuest);
    record.setOwnMemberData(own);
    for (const std::uint64_t id : {kOwn, kSecond, kThird}) {
        NetRoomMember m = honestMember(id, kOnlineQuest);
        ASSERT_TRUE(room.addMember(id, &m)) << id;
    }
    online_.mailbox().setStatus(net_status::kPlaying);
    ASSERT_EQ(netplay.buildPartyFromRoom(), net_result::kDone);
    ASSERT_EQ(netplay.playerCount(), 3);
    record.setInGame(true, true);
    const LStageModeServices& stage = stageModeServices();
    for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(stage.playerSlotDisconnected(slot)) << slot;

    record.markMemberGone(kThird);
    room.disconnectSlotLocked(2);
    ASSERT_TRUE(netplay.isPlayerSlotDisconnected(2));
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(stage.playerSlotDisconnected(slot), slot == 2) << slot;
    EXPECT_EQ(&stage, static_cast<const LStageModeServices*>(&hosts_));
    netplay.endNetPlay();
    EXPECT_FALSE(stage.playerSlotDisconnected(2)) << "no game, no disconnected player";
}

// Mid-match the ranked versus opponent leaves: the host's game scene, left alone in the game,
// marks the program's session record so. The arena's versus rule, run through the stage mode's
// rule host over the program's stage hosts, sees the opponent gone through the program's netplay
// helpers and ends the game through the network exit; the exit, made over those helpers as the
// online modes make it, tells the player why once the game and the room are left (the lobby scene
// answering as the network does), in the player's language, and nothing else.
TEST_F(NetplayHelpersProgramWiring, AVersusOpponentsDepartureIsToldByTheExit) {
    constexpr std::uint64_t kOwn = 0x2200061, kOpponent = 0x2200062;
    const int arena = VersusMatchInPlay::versusStage();
    ASSERT_NE(arena, 0) << "no stage is played by the versus rule";
    struct Words {
        int language;
        const char16_t* told;
    };
    for (const Words& w : {Words{kLanguageEnglish, u"Your opponent has left."},
                           Words{kLanguageJapanese, u"対戦相手が退出しました。"}}) {
        SCOPED_TRACE(w.language == kLanguageJapanese ? "Japanese" : "English");
        app_.setLanguage(w.language);
        PlayState& play = save_.gameData().play;
        play.playType = kPlayVersusRanked;
        play.roomRole = kRoomHost;
        app_.requestGameMode(GAMEMODE_STAGE, arena);  // the arena's stage, as the set-up asks
        LNetplayWiring wiring(app_, online_, netplay_);
        LNetplay& netplay = netplay_.helpers();
        ASSERT_TRUE(netplay.startNetPlay());
        NetPlaySessionData& record = *wiring.record();
        NetRoom& room = hostedRoom(record, kOwn);
        room.setGameCode(net_game_code::kRanked);
        for (const std::uint64_t id : {kOwn, kOpponent}) {
            NetRoomMember m = honestMember(id, arena);
            ASSERT_TRUE(room.addMember(id, &m)) << id;
        }
        record.setInGame(true, true);
        online_.mailbox().setStatus(net_status::kPlayingSynced);

        VersusMatchInPlay match;
        match.step();
        ASSERT_EQ(app_.nextModeId(), GAMEMODE_STAGE) << "the match plays on while both play";
        ASSERT_TRUE(record.markMemberGone(kOpponent));
        record.status().aloneFlag = 1;  // as the host's game scene records it
        match.step();
        EXPECT_EQ(app_.nextModeId(), GAMEMODE_NET_EXIT) << "the rule ended the game";

        online_mode_fakes::Host modes(save_.gameData());
        LGameMode_net_exit exit(netplay, modes);
        exit.start();
        int steps = 0;
        for (; steps < 300 && exit.update() == 0; ++steps)
            if (exit.state() == LGameMode_net_exit::kStateLeaveSession)
                online_.mailbox().setStatus(net_status::kLeftLobby);
        exit.finish();
        EXPECT_LT(steps, 300) << "the exit never ended; state " << exit.state();
        std::printf("[ words    ] told %zu message(s): \"%s\"\n", modes.messages.size(),
                    modes.messages.empty() ? "" : wideToUtf8(modes.messages.front()).c_str());
        EXPECT_EQ(modes.messages, std::vector<std::u16string>{w.told});
        netplay.endNetPlay();
    }
}

// The program's stage host plays by the play state's play type, so an online game runs the
// online rules (the rejoin, a game that ends only when every player of the party has fallen)
// rather than the offline quest's; its own slot is the netplay helpers' in online play.
TEST_F(NetplayHelpersProgramWiring, TheStageHostPlaysByThePlayStatesType) {
    LStageAppHost host(nullptr, &app_, &netplay_.helpers());
    for (const int type : {int(kPlayCampaign), int(kPlayOnlineBonus4), int(kPlayVersusFree)}) {
        save_.gameData().play.playType = type;
        EXPECT_EQ(host.playType(), type);
    }
    EXPECT_EQ(host.localPlayerSlot(), int(hosts_.netplay().localPlayerSlot()));
    host.setPlayType(kPlayTutorial);
    EXPECT_EQ(host.playType(), kPlayTutorial) << "a given play type holds";
}

// Online play reports its connection while it is active, so that an online stage runs on under
// a menu one machine opens (every other machine steps the world without it); before and after
// it the program is offline.
TEST_F(NetplayHelpersProgramWiring, ActiveOnlinePlayReportsItsConnection) {
    LNetplayWiring wiring(app_, online_, netplay_);
    EXPECT_EQ(online_.connectionKind(), 0);
    LNetplay& netplay = netplay_.helpers();
    ASSERT_TRUE(netplay.startNetPlay());
    EXPECT_EQ(online_.connectionKind(), kConnectInternet);
    netplay.endNetPlay();
    EXPECT_EQ(online_.connectionKind(), 0);
}

// The dialogs of one machine of an online game, as the program's lock-step sends its player's
// word under them: the application's shared-input flag follows its count of stacked sub-modes,
// and while it is set the word goes out empty, as it does for one input delay after the last
// dialog closed. A button still held after that (the press that answered the dialog) stays out
// of the word until it is let go, or it would arrive as a fresh press and start an attack; a
// direction passes. A leave asked under the prompt goes out at once. Each row is a few steps of
// the host alone in its room, each step's word read from the step an input delay later that
// applies it.
TEST_F(NetplayHelpersProgramWiring, ADialogsKeysStayOutOfThePlayersWord) {
    constexpr std::uint64_t kOwn = 0x2200051;
    constexpr KeyBits kA = KEY_A | KEY_CONFIRM, kB = KEY_B | KEY_CANCEL,
                      kLeft = KEY_D_LEFT | KEY_LEFT;
    struct Row {
        const char* what;
        KeyBits held;
        bool dialog;  // a dialog is open when the step queues the word
        int steps;
        KeyBits applied;
        bool leave = false;  // "Yes" on the quit prompt, before the step
    };
    const Row rows[] = {
        {"no dialog: the button and the direction", kA | kLeft, false, 2, kA | kLeft},
        {"a dialog opens over the held keys", kA | kLeft, true, 3, 0},
        {"the button that answers it", kA, true, 1, 0},
        {"the dialog just closed", kA | kLeft, false, 1, 0},
        // A button first pressed while the words are still empty was never under the dialog: it
        // reaches the word once they end, beside the direction.
        {"a button pressed in the rest of the input delay", kA | kB | kLeft, false,
         NetLockStep::kInputDelay - 1, 0},
        {"the answering button, still held", kA | kB | kLeft, false, 2, kB | kLeft},
        {"the button let go", kB | kLeft, false, 1, kB | kLeft},
        {"the other let go", kLeft, false, 1, kLeft},
        {"the button pressed afresh", kA, false, 2, kA},
        {"the quit prompt", kLeft, true, 2, 0},
        {"its \"Yes\": the leave", 0, true, 1, 0, true},
    };

    LStageStandIn stage;  // no stage mode: the sub-modes close without stepping one
    services_.stage = &stage;
    app_.setServices(services_);
    LNetplayWiring wiring(app_, online_, netplay_);
    LNetplay& netplay = netplay_.helpers();
    ASSERT_TRUE(netplay.startNetPlay());
    NetPlaySessionData& record = *wiring.record();
    NetRoom& room = hostedRoom(record, kOwn);
    NetRoomMember own = honestMember(kOwn, kOnlineQuest);
    ASSERT_TRUE(room.addMember(kOwn, &own));
    const std::uint8_t ownSlot = room.slotView().ownSlot;
    ASSERT_LT(ownSlot, 4);
    record.setInGame(true, false);

    const LAppNetGame game(app_);
    EXPECT_FALSE(game.sharedInputFlag());
    const auto setDialog = [&](bool open) {
        if (open && app_.subModeCount() == 0) {
            app_.pushSubMode(std::make_unique<LSubMode>());
        } else if (!open && app_.subModeCount() > 0) {
            app_.topSubMode()->finishRequested = true;
            app_.modeMachine().updateSubModes();
        }
        EXPECT_EQ(game.sharedInputFlag(), open) << "the flag follows the sub-mode count";
    };
    // One fixed step, then the scene ticks that send the word and count the acknowledgements
    // (this machine alone: what it sent is all it waits for).
    NetLockStep& lockStep = record.lockStep();
    std::map<std::uint32_t, KeyBits> applied;
    const auto step = [&](KeyBits held) {
        online_.advanceFrame(held);
        NetStepRecord stepped;
        if (lockStep.stepRecord(stepped)) applied[stepped.frame] = stepped.pads[ownSlot].held;
        for (int tick = 0; tick < 2; ++tick) lockStep.sendLocalInputs([](auto&) { return true; });
        if (record.status().startFill) {
            lockStep.endStartFill();
        } else {
            lockStep.computeAckFrames();
        }
    };
    for (int i = 0; i < 60 && record.status().startFill; ++i) step(0);
    ASSERT_FALSE(record.status().startFill);

    struct Queued {
        const Row* row;
        std::uint32_t frame;
    };
    std::vector<Queued> queued;
    for (const Row& row : rows) {
        setDialog(row.dialog);
        if (row.leave) {
            online_.mailbox().setStatus(net_status::kPlaying);
            ASSERT_EQ(netplay.leaveNetGame(), 1);
        }
        for (int i = 0; i < row.steps; ++i) {
            queued.push_back({&row, lockStep.frame()});
            step(row.held);
        }
    }
    const std::uint32_t leaveFrame = queued.back().frame;
    for (int i = 0; i < 20 && !applied.contains(leaveFrame); ++i) step(0);
    ASSERT_TRUE(applied.contains(leaveFrame)) << "the leave's frame was stepped";
    EXPECT_EQ(record.status().leaveState, 3) << "the leave marker went out under the prompt";
    EXPECT_EQ(app_.subModeCount(), 1) << "under the prompt";
    for (const Queued& q : queued) {
        ASSERT_TRUE(applied.contains(q.frame)) << q.row->what << ", frame " << q.frame;
        EXPECT_EQ(applied[q.frame], q.row->applied) << q.row->what << ", frame " << q.frame;
    }
    setDialog(false);
    netplay.endNetPlay();
}

}  // namespace netplay_wiring_test

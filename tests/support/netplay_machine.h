// One machine's session record, scene mailbox and netplay helpers, online over the internet,
// with fakes for the network manager, the game side of the record and the application: the
// tests of the helpers and of the modes over them set the mailbox's status by hand, as the
// network scenes would.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/util/random.h"
#include "game/netplay/netplay.h"
#include "game/online/lobby/net_room_entry.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_play_session_data.h"
#include "game/save/game_data.h"
#include "game/save/progress.h"
#include "game/save/save_record_codec.h"
#include "support/net_session_fakes.h"

namespace netplay_test {
inline constexpr std::uint64_t kHostId = 1001, kGuestId = 1002, kThirdId = 1003;
inline constexpr std::uint32_t kHostRandom = 0x1234567;
inline constexpr int kCoopStage = 20, kVersusStage = 30, kQuestStage = 5;

using Manager = net_session_fakes::Manager;

class View : public LNetplayManagerView {
public:
    explicit View(const Manager& m) : manager_(m) {}
    bool running() const override { return manager_.running(); }
    bool serviceReady() const override { return ready; }
    bool ready = false;

private:
    const Manager& manager_;
};

// The game generator the session seeds and the helpers draw from, shared by both sides.
class Game : public LNetGameHost {
public:
    bool sharedInputFlag() const override { return false; }
    std::uint32_t randomState() const override { return random.getState().w; }
    void seedRandom(std::uint32_t state) override { random.seed(state); }
    std::uint32_t drawRandom() override { return random.nextInt() | 1u; }
    std::uint32_t engineRandomState() const override { return random.getState().w; }
    std::uint64_t stateHash() const override { return 1; }
    void showBusyIndicator(bool) override {}
    RInput* portInput(int) override { return nullptr; }
    RRandomXor32 random;
};

class Host : public LNetplayHost {
public:
    explicit Host(RRandom32& random) : random_(random) {}
    bool busyShown() const override { return busy > 0; }
    void showBusy() override { busy = std::min(busy + 1, 2); }
    void hideBusy() override { busy = std::max(busy - 1, 0); }
    void clearBusy() override { busy = 0; }
    void playSoundEffect(int id) override { sounds.push_back(id); }
    void coverAllScreens() override { covered = true; }
    void requestMode(int mode) override { modes.push_back(mode); }
    void requestStageMode(int stage) override { stages.push_back(stage); }
    bool stageInPlay() const override { return inPlay; }
    void defeatPlayerSlot(int slot) override { defeated.push_back(slot); }
    RRandom32& gameRandom() override { return random_; }
    bool japanese() const override { return japaneseText; }

    int busy = 0;
    bool covered = false, inPlay = true, japaneseText = false;
    std::vector<int> sounds, modes, stages, defeated;

private:
    RRandom32& random_;
};

inline std::vector<LQuestRow> questTable() {
    std::vector<LQuestRow> rows(40);
    rows[kCoopStage].kind = 8;
    rows[kVersusStage].kind = 12;
    rows[kQuestStage].kind = 1;
    return rows;
}

inline NetRoomMember memberRecord(int chara, int level) {
    NetRoomMember m;
    setMemberName(m, u"Player");
    m.characterId = chara;
    SaveCharaRecord record;
    initSaveCharaRecord(record, chara, level);
    encodeSaveCharaRecord(record, m.charaRecord);
    return m;
}

// One machine: its session record, mailbox and helpers, online over the internet.
struct Machine {
    explicit Machine(std::uint32_t playType = kPlayOnlineBonus2) {
        data.quests = quests;
        data.play.connectMode = kConnectInternet;
        data.play.playType = std::int32_t(playType);
        data.play.matchSize = 4;
        netplay.attach(&session, &mailbox, &view);
        session.start(kConnectInternet, playType);
    }
    // A room with the host and the given guests (ids), this machine being `own`.
    // The guests play characters guestChara, guestChara + 1, ...; the host plays character 3.
    void joinRoom(std::uint64_t own, const std::vector<std::uint64_t>& guests, int stage,
                  std::uint8_t allies, int guestChara = 4) {
        NetRoom& room = session.room();
        room.setHostId(kHostId);
        room.setOwnId(own);
        room.setRole(own == kHostId ? NetRoom::kHost : NetRoom::kGuest);
        NetRoomMember host = memberRecord(3, 20);
        host.stage = stage;
        host.computerAllies = allies;
        host.randomState = kHostRandom;
        std::vector<NetRoomMember> records{host};
        int chara = guestChara;
        for (std::size_t i = 0; i < guests.size(); ++i)
            records.push_back(memberRecord(chara++, 12));
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::uint64_t id = i == 0 ? kHostId : guests[i - 1];
            if (id != own) continue;
            // The own record as the room set-up gives it, and the host's shared values.
            session.setOwnMemberData(records[i]);
            if (own == kHostId) {
                room.setOwnAllies(allies);
                room.setOwnRandom(kHostRandom, {kHostRandom, 0, 0, 0});
            }
        }
        for (std::size_t i = 0; i < records.size(); ++i)
            room.addMember(i == 0 ? kHostId : guests[i - 1], &records[i]);
    }
    void setStatus(std::int32_t s) { mailbox.setStatus(s); }
    // A search's answer: count open rooms for two on the stage, each hosted by "Ada".
    void postFoundRooms(std::size_t count, std::uint16_t stage) {
        std::vector<NetRoomEntry> rooms(count);
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            rooms[i].kind = kRoomKind;
            rooms[i].stageId = stage;
            rooms[i].open = 1;
            rooms[i].gameMode = 34;
            rooms[i].memberLimit = 2;
            rooms[i].lobbyId = 100 + i;
            std::copy_n(u"Ada", 3, rooms[i].hostName.begin());
        }
        mailbox.postRooms(rooms);
        setStatus(net_status::kRoomList);
    }

    std::vector<LQuestRow> quests = questTable();
    Manager manager;
    net_session_fakes::Lobby lobby{77};
    Game game;
    NetSceneMailbox mailbox;
    NetPlaySessionData session{{mailbox, manager, lobby, game, [] { return std::uint64_t(0); }}};
    View view{manager};
    Host host{game.random};
    LGameData data;
    LNetplay netplay{host, &data};
};

// This machine as the guest of an internet co-op room of two on the stage, with the members'
// records (the host's given the stage and the shared random state): the program's save data online
// in the room's play type, its quest rows, kept in `quests` (which outlives the game), giving the
// stage the co-op kind; the status says the game is being started, as `buildPartyFromRoom` awaits.
inline void enterCoopRoomAsGuest(Machine& machine, LGameData& data, std::vector<LQuestRow>& quests,
                                 int stage, NetRoomMember host, const NetRoomMember& guest) {
    quests.assign(data.quests.begin(), data.quests.end());
    quests.resize(std::max(quests.size(), std::size_t(stage) + 1));
    quests[std::size_t(stage)].kind = machine.quests[kCoopStage].kind;
    data.quests = quests;
    data.play.connectMode = kConnectInternet;
    data.play.playType = kPlayOnlineBonus2;
    NetRoom& room = machine.session.room();
    room.setHostId(kHostId);
    room.setOwnId(kGuestId);
    room.setRole(NetRoom::kGuest);
    host.stage = std::uint16_t(stage);
    host.randomState = kHostRandom;
    machine.session.setOwnMemberData(guest);
    room.addMember(kHostId, &host);
    room.addMember(kGuestId, &guest);
    machine.setStatus(net_status::kPlaying);
}

}  // namespace netplay_test

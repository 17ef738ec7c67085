#include "game/play/netplay_wiring.h"

#include "game/app/game_app.h"
#include "game/app/net_online_session.h"
#include "game/netplay/netplay.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_service_scenes.h"
#include "game/online/scenes/net_session_scenes.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/session/net_play_session_data.h"
#include "game/play/app_net_game.h"
#include "game/play/app_netplay.h"
#include "game/play/app_peer_session.h"
#include "game/play/app_session_scene_host.h"
#include "game/save/save_record.h"
#include "game/stage/stage_tables.h"
#include "platform/steam_matchmaking.h"

namespace netplay_wiring {
// A received record is checked against the game's tables: the category each item id is worn in
// (the rule every save puts an item into its slot by) and each stage's kind, copied here while
// network play is stopped, so the receiver thread reads only the record's own copy.
void copyGameTables(NetMemberBounds& bounds) {
    bounds.itemCategory.resize(std::size_t(NetMemberBounds::kItemIdMax) + 1);
    for (std::size_t id = 0; id < bounds.itemCategory.size(); ++id)
        bounds.itemCategory[id] = std::int8_t(itemEquipCategory(int(id)));
    bounds.stageKind.resize(std::size_t(NetMemberBounds::kStageMax) + 1);
    for (std::size_t n = 0; n < bounds.stageKind.size(); ++n) {
        const LStageRow* row = stageRow(int(n));
        bounds.stageKind[n] = row ? row->questKind : 0;
    }
}
}  // namespace netplay_wiring

struct LNetplayWiring::Parts {
    Parts(GameApp& app, NetworkManager& manager, NetSceneMailbox& mailbox, NetManagerSeams& seams)
        : game(app),
          record({mailbox, seams, seams, game, processClockMs}),
          view(manager),
          serviceScenes(record, mailbox, std::uint32_t(app.netPlayVersionId())),
          host(manager, mailbox, record, app),
          peer(host, record, [] { return platform::steam::matchmaking(); }),
          sessionScenes(host) {
        netplay_wiring::copyGameTables(record.bounds());
        sessionScenes.registerAll();
        // Lobby members reach this machine's transport at the port it advertises when it signs
        // on to the directory.
        platform::steam::setMatchmakingPeerPort(peer.port());
    }

    LAppNetGame game;
    NetPlaySessionData record;
    LNetworkManagerView view;
    NetServiceScenes serviceScenes;  // registered for its life
    LAppSessionSceneHost host;
    LAppPeerSession peer;  // closed before the host and the record go
    LNetSessionScenes sessionScenes;
};

LNetplayWiring::LNetplayWiring(GameApp& app, LNetOnlineSession& online, LAppNetplay& netplay)
    : online_(online), netplay_(netplay.helpers()) {
    online.setNetplay(&netplay_);
    NetworkManager* manager = online.manager();
    NetManagerSeams* seams = online.managerSeams();
    if (!manager || !seams) return;
    // The scenes are registered while network play is stopped.
    if (manager->running()) manager->stop(false);
    parts_ = std::make_unique<Parts>(app, *manager, online.mailbox(), *seams);
    online.setSessionRecord(&parts_->record);
    netplay_.attach(&parts_->record, &online.mailbox(), &parts_->view);
}

LNetplayWiring::~LNetplayWiring() {
    if (online_.netplay() == &netplay_) online_.setNetplay(nullptr);
    if (!parts_) return;
    if (netplay_.sessionRecord() == &parts_->record) netplay_.detach();
    online_.setSessionRecord(nullptr);
    // Network play stops: no scene may run while the scenes go.
    parts_->record.stop();
}

NetPlaySessionData* LNetplayWiring::record() {
    return parts_ ? &parts_->record : nullptr;
}

LAppPeerSession* LNetplayWiring::peerSession() {
    return parts_ ? &parts_->peer : nullptr;
}

LNetSessionScenes* LNetplayWiring::sessionScenes() {
    return parts_ ? &parts_->sessionScenes : nullptr;
}

std::vector<std::string> missingNetplayWiring(const LNetplay& netplay) {
    std::vector<std::string> missing;
    if (!netplay.sessionRecord()) missing.emplace_back("session record");
    for (std::uint16_t id = 0; id < 64; ++id) {
        if (isNetSceneId(id) && !findNetScene(NetSceneId(id)))
            missing.push_back("scene " + std::to_string(id));
    }
    return missing;
}

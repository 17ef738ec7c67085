#include "game/play/app_peer_session.h"

#include "game/online/peer/net_session.h"
#include "game/online/peer/peer_session.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/online_play.h"
#include "game/online/session/net_scene_mailbox.h"
#include "game/online/session/net_session_wiring.h"
#include "game/play/app_session_scene_host.h"
#include "platform/lobby_client.h"
#include "platform/net/enet_transport.h"
#include "platform/net/fault_settings.h"
#include "platform/net/lobby_membership.h"
#include "platform/net/loopback_guard.h"

#include <cstdio>
#include <thread>

namespace app_peer_session {
// Where peers reach this machine: every address, or 127.0.0.1 only under the loopback switch.
std::string bindAddress() {
    return platform::net::loopbackOnly() ? "127.0.0.1" : "0.0.0.0";
}

// From the start of a game to its session's exit: the peers play over their own links.
bool gameUnderWay(std::int32_t status) {
    return status == net_status::kGameStarted ||
           (status >= net_status::kWaitingReady && status <= net_status::kLeaving);
}
}  // namespace app_peer_session

LAppPeerSession::LAppPeerSession(LAppSessionSceneHost& host, NetPlaySessionData& record,
                                 Lobbies lobbies)
    : host_(host),
      record_(record),
      lobbies_(std::move(lobbies)),
      address_(app_peer_session::bindAddress()),
      port_(address_) {
    host_.setPeerSessionSource([this] { follow(); });
}

LAppPeerSession::~LAppPeerSession() {
    host_.setPeerSessionSource({});
    close();
}

void LAppPeerSession::follow() {
    // The session's handlers ask the host from the session's own threads: only the main thread
    // opens and closes.
    if (std::this_thread::get_id() != mainThread_) return;
    // Once a game is under way the directory has done its part: the session goes on over the
    // client it opened with, which answers the members and endpoints it last knew, though the
    // directory broke or a new sign-on replaced it. Only leaving the lobby ends it early.
    if (session_ && app_peer_session::gameUnderWay(host_.mailbox().status()) &&
        host_.clientLobbyId() == lobby_)
        return;
    std::shared_ptr<platform::lobby::LobbyClient> client = lobbies_ ? lobbies_() : nullptr;
    const std::uint64_t lobby = client ? host_.clientLobbyId() : 0;
    // A new sign-on to the directory replaces the client the session asks.
    const bool current = session_ && lobby == lobby_ && client == client_;
    if (current || (!session_ && lobby == 0)) return;
    close();
    if (lobby != 0 && client) open(std::move(client), lobby);
}

bool LAppPeerSession::open(std::shared_ptr<platform::lobby::LobbyClient> held,
                           std::uint64_t lobby) {
    platform::lobby::LobbyClient& client = *held;
    namespace net = platform::net;
    const auto self = net::lobbyIdentity(client, lobby);
    if (!self || port() == 0) return false;
    members_ = std::make_unique<net::LobbyMembership>(client);
    std::string error;
    // The transport runs over the held port's own socket: the port advertised is never free.
    transport_ = net::EnetTransport::openOnHeld(
        *self, *members_, port_, net::postSessionRequestCallback(),
        net::faultSettingsFromEnvironment().value_or(net::FaultSettings{}), &error);
    if (!transport_) {
        std::fprintf(stderr, "peer session: %s\n", error.c_str());
        members_.reset();
        return false;
    }
    LPeerSession::Options o;
    o.transport = transport_.get();
    o.lobbies = &client;
    o.ownId = client.userId();
    // The session scenes poll the session's calls on their host's clock: the session keeps the
    // same one, or a guest's join reads as pending since the clock's start and fails at once.
    o.clockMs = processClockMs;
    session_ = std::make_unique<LPeerSession>(o);
    wiring_ = std::make_unique<LNetSessionWiring>(*session_, record_);
    lobby_ = lobby;
    client_ = std::move(held);
    host_.setPeerSession(session_.get(), wiring_.get());
    // The program's one session answers for it wherever online play reaches it by that name.
    if (LOnlinePlay* online = onlinePlay()) online->session().attach(session_.get());
    return true;
}

void LAppPeerSession::close() {
    host_.setPeerSession(nullptr, nullptr);
    if (LOnlinePlay* online = onlinePlay()) online->session().detach(session_.get());
    if (wiring_ && wiring_->bound()) wiring_->unbind();
    wiring_.reset();
    if (session_) session_->shutdown();
    session_.reset();
    transport_.reset();
    members_.reset();
    lobby_ = 0;
    // Last: the membership, the transport and the session read the client until they are gone.
    client_.reset();
}

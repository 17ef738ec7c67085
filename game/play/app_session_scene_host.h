// The session scenes' host in the program: the online session's mailbox, the program's session
// record, the network manager's state words, session context and tick thread, the matchmaking
// client's lobby, the platform user, the process clock and the application's busy indicator.
// Scenes are found in the scene machine's registry. The peer session and its wiring are the
// ones handed in by setPeerSession; while none is, the scenes fail as over a broken session.
// A peer session source, when set, is asked before either is answered, so that it can open or
// close them as the client's lobby changes. Main thread only.
#pragma once

#include "game/online/scenes/net_session_scene_host.h"
#include "game/play/netplay_app_host.h"

#include <atomic>
#include <functional>

class NetworkManager;

// Milliseconds on the process's monotonic clock, the one the peer session reads (platform's
// getTimeUs).
std::uint64_t processClockMs();

class LAppSessionSceneHost final : public LNetSessionSceneHost {
public:
    LAppSessionSceneHost(NetworkManager& manager, NetSceneMailbox& mailbox,
                         NetPlaySessionData& record, GameApp& app)
        : manager_(manager), mailbox_(mailbox), record_(record), busy_(&app) {}

    // Both borrowed until replaced; null for none.
    void setPeerSession(LPeerSession* session, LNetSessionWiring* wiring) {
        peer_.store(session);
        wiring_.store(wiring);
    }

    // Called before the peer session or its wiring is answered, on any thread; empty for none.
    void setPeerSessionSource(std::function<void()> source) { source_ = std::move(source); }

    NetSceneMailbox& mailbox() override { return mailbox_; }
    NetPlaySessionData& record() override { return record_; }
    LPeerSession* peerSession() override {
        if (source_) source_();
        return peer_.load();
    }
    LNetSessionWiring* wiring() override {
        if (source_) source_();
        return wiring_.load();
    }
    NetScene* scene(NetSceneId id) override;
    bool isServiceDown() const override;
    std::uint32_t serviceMode() const override;
    bool fatalNetworkFlag() const override;
    void raiseFatalNetworkFlag() override;
    NetSessionContext* sessionContext() override;
    bool startTickThread() override;
    void stopTickThread() override;
    // The guest joins the lobby the service level's connect entered.
    std::uint64_t lobbyToJoin() override { return clientLobbyId(); }
    std::uint64_t clientLobbyId() override;
    void leaveLobby() override;
    void releaseOwnLobby() override;
    std::uint64_t ownUserId() override;
    std::uint64_t nowMs() override { return processClockMs(); }
    void raiseBusy() override { busy_.showBusy(); }
    void lowerBusy() override { busy_.hideBusy(); }

private:
    NetworkManager& manager_;
    NetSceneMailbox& mailbox_;
    NetPlaySessionData& record_;
    LNetplayAppHost busy_;
    // Read by the session's handlers on its own threads as well.
    std::atomic<LPeerSession*> peer_{nullptr};
    std::atomic<LNetSessionWiring*> wiring_{nullptr};
    std::function<void()> source_;
};

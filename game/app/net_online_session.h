// Online play as the program runs it. The session owns the network scenes' mailbox and, for
// its life, gives the network manager that mailbox and the factory of its matchmaking client
// (over the platform's services). Each drawn frame brackets the manager's scene update:
// beginSceneFrame before the fixed steps, updateScene once after them and endSceneFrame after
// the network update, so the scene machine advances one step per drawn frame. Each fixed step
// counts down the manager's pacing between two lobby creations or searches.
//
// Once the program hands it its session record, the record's lock-step gates each fixed step
// (while no session runs every step advances), the room host's first shared value is the shared
// seed, the game is in progress while the record's network game runs and the connection kind is
// the room's while its online play is active (so an online stage runs on under a menu, as every
// other machine steps it); each drawn frame waits out the record's lock-step locks. Without a
// record everything answers as offline play does. The program's netplay helpers, once handed
// over, answer the matching kind (the play state's room role), the quit menu's block and this
// machine's player slot; without them the menu stays blocked and the slot is 0. Invitations go to
// the process's invitation manager, made by create() and destroyed by destroyInvitations(). Main
// thread only.
#pragma once

#include "game/app/online_session.h"
#include "game/online/lobby/net_service_client.h"
#include "game/online/scenes/net_manager_seams.h"
#include "game/online/session/net_scene_mailbox.h"

#include <optional>

class LNetplay;
class NetPlaySessionData;
class NetworkManager;

class LNetOnlineSession final : public LOnlineSession {
public:
    // The manager is borrowed until the session goes; null means no network play, and the
    // frame hooks then do nothing. A null factory takes the program's own client.
    explicit LNetOnlineSession(NetworkManager* manager, LNetServiceClientFactory factory = {});
    // Ends network play and takes the mailbox and the factory back from the manager.
    ~LNetOnlineSession() override;
    LNetOnlineSession(const LNetOnlineSession&) = delete;
    LNetOnlineSession& operator=(const LNetOnlineSession&) = delete;

    void create() override;
    void addInvitationListener(InvitationMan::Listener& listener) override;
    void removeInvitationListener(InvitationMan::Listener& listener) override;
    // Network play ends and the mailbox is reset.
    void stop() override;
    void destroyInvitations() override;
    void destroy() override { stop(); }
    void setLocalPlayerSlot(int slot) override;
    int localPlayerSlot() const override;
    void scenePreFrame() override;
    void frameBarrier() override;
    bool advanceFrame(std::uint32_t localKeys) override;
    void awaitPeers() override;
    void updateScene() override;
    void sceneDrawnFrame() override;
    // The room's connection mode while the record's online play is active, else 0.
    int connectionKind() const override;
    int matchingKind() const override;
    bool gameInProgress() const override;
    bool isNetQuitMenuBlocked() const override;
    std::uint32_t sharedRandomSeed() const override;
    bool stepInput(LStepInput& out) override;

    NetSceneMailbox& mailbox() { return mailbox_; }
    // Null means no network play.
    NetworkManager* manager() const { return manager_; }
    // The program's session record, borrowed until replaced (null: none).
    void setSessionRecord(NetPlaySessionData* record) { record_ = record; }
    NetPlaySessionData* sessionRecord() const { return record_; }
    // The program's netplay helpers, borrowed until replaced (null: none).
    void setNetplay(LNetplay* netplay) { netplay_ = netplay; }
    LNetplay* netplay() const { return netplay_; }
    // What the session record of a network game reaches of the manager; null without one.
    NetManagerSeams* managerSeams() { return seams_ ? &*seams_ : nullptr; }

private:
    NetworkManager* manager_;
    NetSceneMailbox mailbox_;
    std::optional<NetManagerSeams> seams_;
    NetPlaySessionData* record_ = nullptr;
    LNetplay* netplay_ = nullptr;
};

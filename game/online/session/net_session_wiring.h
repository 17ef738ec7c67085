// Joins one machine's session record to its peer session: the record sends through a link (the
// session itself, or the program's `LNetDirectTransport`), receives every message the session
// does not keep, hears of peers that connect and leave, and takes its room's ids and role from
// the session as it starts. The ping run's reports become the room's ping entries.
//
// The wiring neither starts nor ends the session. Its owner calls bind once the session started
// (host or guest) and unbind before either side is destroyed; unbind and stopPings wait for the
// session's threads, so they must not be called while holding a lock the record's handlers take.
#pragma once

#include "game/online/peer/net_peer_link.h"
#include "game/online/peer/peer_session.h"

class NetPlaySessionData;
struct LNetPingReport;

class LNetSessionWiring {
public:
    // Sends through session itself.
    LNetSessionWiring(LPeerSession& session, NetPlaySessionData& record);
    LNetSessionWiring(LPeerSession& session, LNetPeerLink& link, NetPlaySessionData& record);
    ~LNetSessionWiring();
    LNetSessionWiring(const LNetSessionWiring&) = delete;
    LNetSessionWiring& operator=(const LNetSessionWiring&) = delete;

    // The session started: the room takes its role, own id and host id (guests learn the host
    // only here), the record its link, and the session's handlers are installed. False while
    // the session has no role yet.
    bool bind();
    void unbind();
    bool bound() const { return bound_; }

    // A ping run over the connected peers; each report lands in the room.
    bool startPings();
    void stopPings();

    // What the session's handlers do (public for the program's own callbacks as well).
    void onPeerEvent(platform::net::UserId peer, LNetPeerEvent event);
    void onPingReport(const LNetPingReport& report);

private:
    LPeerSession& session_;
    LNetPeerLink& link_;
    NetPlaySessionData& record_;
    bool bound_ = false;
};

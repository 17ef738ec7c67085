/*
 * Turns each session command into a step that runs until it answers true, against one peer
 * session. Parsing only picks an action; the step then asks for the probe's current transport,
 * client and lobby, makes the session at first use and hands it to the action. Peer and ping
 * reports come in through callbacks that append to lists under one mutex, and the waiting actions
 * poll those lists. A game run works on the session, so it is dropped first.
 */
#include "support/net_peer_session.h"

#include <algorithm>

namespace net_peer_session {
namespace net = platform::net;

// Reads the atomic pointer because the transport's thread calls this while the probe's loop may be
// making the session; a request with no session to take it is dropped.
void SessionProbe::onSessionRequest(net::UserId from) {
    if (LPeerSession* session = seen_.load()) session->onSessionRequest(from);
}

void SessionProbe::onLobbyChatUpdate(const platform::lobby::LobbyChatUpdate& change) {
    if (session_) session_->onLobbyChatUpdate(change);
}

// Keeps the session of the first successful call, so a transport or client passed later has no
// effect until a shutdown.
bool SessionProbe::ensure(net::PeerTransport* transport, platform::lobby::LobbyClient* client) {
    if (session_) return true;
    if (!transport || !client) return false;
    LPeerSession::Options o;
    o.transport = transport;
    o.lobbies = client;
    o.ownId = client->userId();
    o.steamCallbacks = false;
    session_ = std::make_unique<LPeerSession>(o);
    session_->setPeerHandler([this](net::UserId who, LNetPeerEvent event) {
        std::lock_guard guard(lock_);
        if (event == LNetPeerEvent::Connected) connected_.push_back(who);
    });
    // Published last, so that a session request cannot reach a session whose peer handler is not
    // set yet.
    seen_.store(session_.get());
    return true;
}

void SessionProbe::tick() {
    if (play_) play_->turn();
}

void SessionProbe::shutdown() {
    play_.reset();
    seen_.store(nullptr);
    if (session_) session_->shutdown();
    session_.reset();
}

Step SessionProbe::parse(std::istringstream& in, std::function<Env()> env, Say say) {
    std::string verb;
    // For play this number is the step count: "play 600 7 out.txt" gives 600 here, then seed 7 and
    // the file. Verbs without a number leave it 0.
    net::UserId user = 0;
    in >> verb >> user;
    Action act;
    if (verb == "play") {
        std::uint32_t seed = 0;
        std::string file;
        in >> seed >> file;
        act = playAction(static_cast<int>(user), seed, file, say);
    } else {
        act = action(verb, user, say);
    }
    if (!act) return {};
    return [this, env = std::move(env), act = std::move(act), say] {
        // Asked for on each run rather than at parsing, so a lobby entered in the meantime is
        // seen.
        const Env e = env();
        if (!ensure(e.transport, e.client)) return say("no session"), true;
        return act(*session_, e.lobby);
    };
}

// Each action runs once its turn comes, and again until it answers true.
SessionProbe::Action SessionProbe::action(const std::string& verb, net::UserId user,
                                          const Say& say) {
    if (verb == "host") {
        return [say](LPeerSession& s, std::uint64_t lobby) {
            return say(s.startHostSession(lobby) ? "host started" : "host refused"), true;
        };
    }
    if (verb == "join") {
        return [say, request = std::shared_ptr<LNetCallContext>()](LPeerSession& s,
                                                                   std::uint64_t lobby) mutable {
            // An empty request marks the first run; later runs only poll it, so the join is not
            // started twice.
            if (!request) {
                request = std::make_shared<LNetCallContext>(20000);
                s.joinGuestSession(request, lobby);
            }
            const LNetCallState state = request->state();
            if (state == LNetCallState::Pending) return false;
            say(state == LNetCallState::Succeeded
                    ? "join ok"
                    : "join failed " + std::to_string(static_cast<int>(state)));
            return true;
        };
    }
    if (verb == "commit") {
        return [say](LPeerSession& s, std::uint64_t) {
            return say(s.commitSession(false) ? "committed" : "commit refused"), true;
        };
    }
    if (verb == "connected") {
        return [this, user, say](LPeerSession&, std::uint64_t) {
            std::lock_guard guard(lock_);
            // Entries are never removed, so a user who connected before this command, or has left
            // since, still counts.
            if (std::find(connected_.begin(), connected_.end(), user) == connected_.end()) {
                return false;
            }
            return say("connected " + std::to_string(user)), true;
        };
    }
    if (verb == "ping") return pingAction(say);
    if (verb == "game") {
        return [say](LPeerSession& s, std::uint64_t) {
            return s.enterGameReceive(), say("in game"), true;
        };
    }
    if (verb == "close") {
        return [say](LPeerSession& s, std::uint64_t) { return s.close(), say("closed"), true; };
    }
    if (verb == "closing") {
        return [say](LPeerSession& s, std::uint64_t) {
            return s.isClosing() && (say("closing"), true);
        };
    }
    if (verb == "end") {
        return [this, say](LPeerSession& s, std::uint64_t) {
            play_.reset();
            return s.end(), say("ended"), true;
        };
    }
    return {};
}

SessionProbe::Action SessionProbe::playAction(int steps, std::uint32_t seed, std::string file,
                                              const Say& say) {
    return
        [this, steps, seed, file, say, half = false](LPeerSession& s, std::uint64_t lobby) mutable {
            if (!play_)
                play_ = std::make_unique<net_peer_play::PlayRun>(s, lobby, steps, seed, file);
            const bool over = play_->turn();
            // A run that is over early still prints "half" before its result. The division rounds
            // down: 7 steps report half at 3.
            if (!half && (over || play_->applied() >= steps / 2)) {
                half = true;
                say("half");
            }
            if (over) say(play_->result());
            return over;
        };
}

SessionProbe::Action SessionProbe::pingAction(const Say& say) {
    return [this, say, started = false](LPeerSession& s, std::uint64_t) mutable {
        if (!started) {
            {
                std::lock_guard guard(lock_);
                // A last report left from an earlier run would end this one at once. The lock is
                // released before startPinger, whose callback takes the same non-recursive mutex.
                reports_.clear();
            }
            started = s.startPinger([this](const LNetPingReport& r) {
                std::lock_guard guard(lock_);
                reports_.push_back(r);
            });
            if (!started) return say("ping refused"), true;
        }
        std::lock_guard guard(lock_);
        if (reports_.empty() || !reports_.back().last) return false;
        // Refers into the list, so the lock must stay held until the line is built; a new report
        // could move the elements.
        const LNetPingReport& r = reports_.back();
        say("ping " + std::to_string(r.peer) + " sent " + std::to_string(r.sent) + " lost " +
            std::to_string(r.lost));
        return true;
    };
}
}  // namespace net_peer_session

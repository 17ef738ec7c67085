// The peer session layer: the other members of the lobby a game runs in (at most 64), the
// connect of a joining guest (a hello to every peer, done once each has replied), the commit and
// the close of a session, the lobby's member changes, the acceptance of session requests, the
// receiver that reads every packet and keeps the layer's own control packets, and the pinger
// that measures round trips. It is the link the session record sends through and hands every
// other packet to the session record's message handler.
//
// Locks: the session lock guards the peer list, the flags, the ids and the threads; the call
// lock guards the pending connect and is taken inside the session lock only. No handler (peer,
// ping or message) is called with either held, so a handler may call back in. The control calls
// (the starts, commit, close, end, shutdown, and the pinger's start and stop) come from one thread
// at a time; stopPinger and end wait for the threads, so their caller must not hold a lock that a
// ping or message handler takes.
//
// With ownThreads the receiver polls every kPollMs on a thread of its own and each ping run
// runs on another; without, the owner drives both by receiveStep and pingerStep (a test on a
// virtual clock, with a transport only one thread may drive).
#pragma once

#include "game/online/peer/net_call_context.h"
#include "game/online/peer/net_peer_link.h"
#include "game/online/peer/net_peer_list.h"
#include "game/online/peer/net_ping_run.h"
#include "game/online/peer/net_worker_thread.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::lobby {
class LobbyClient;
struct LobbyChatUpdate;
}  // namespace platform::lobby
namespace platform::net {
class PeerTransport;
using LobbyId = std::uint64_t;
}  // namespace platform::net

// LeftDuringGame: a member the lobby lost while the game ran, whose departure was held (see
// setDepartureHold) and is told once the game stopped.
enum class LNetPeerEvent : int { Connected = 1, Left = 2, LeftDuringGame = 3 };
enum class LNetSessionRole : std::uint8_t { None = 0, Host = 1, Guest = 2 };

// Control packets the layer refused or dropped, by reason.
struct LPeerSessionCounts {
    std::uint64_t unlisted = 0;        // from a user that is not a listed peer
    std::uint64_t forgedClose = 0;     // a close from anyone but the session's host
    std::uint64_t replyNotOwed = 0;    // a hello reply no hello of the connect asked for
    std::uint64_t strayPingReply = 0;  // a ping reply while no ping round runs
    std::uint64_t unknownKind = 0;
    std::uint64_t inGame = 0;  // a control packet other than close during the game
};

class LPeerSession final : public LNetPeerLink {
public:
    // flags()
    static constexpr std::uint32_t kLobbyHandler = 0x1;  // member changes are handled
    static constexpr std::uint32_t kClosed = 0x2;        // a close was sent or received
    static constexpr std::uint32_t kHost = 0x4;
    static constexpr std::uint32_t kStarted = 0x8;
    static constexpr std::uint32_t kCommitted = 0x10;

    static constexpr std::uint32_t kPollMs = 2;
    static constexpr std::size_t kReceiverStackBytes = 64 * 1024;
    static constexpr std::size_t kPingerStackBytes = 16 * 1024;
    // Scene tick periods (ms) the layer asks for; 0 leaves the idle pacing.
    static constexpr int kSessionPacingMs = 16;
    static constexpr int kGamePacingMs = 5;

    struct Options {
        platform::net::PeerTransport* transport = nullptr;
        platform::lobby::LobbyClient* lobbies = nullptr;  // the matchmaking client
        platform::net::UserId ownId = 0;
        // Milliseconds on a monotonic clock; by default the process clock.
        std::function<std::uint64_t()> clockMs;
        bool ownThreads = true;
        // Registers the member-change and session-request handlers with the Steam stand-in's
        // callback queue; without, the owner passes the events in.
        bool steamCallbacks = true;
    };
    using PeerHandler = std::function<void(platform::net::UserId, LNetPeerEvent)>;
    using PingHandler = std::function<void(const LNetPingReport&)>;

    explicit LPeerSession(Options options);
    ~LPeerSession() override;
    LPeerSession(const LPeerSession&) = delete;
    LPeerSession& operator=(const LPeerSession&) = delete;

    // This user must own the lobby. Starts the receiver and the member-change handling.
    bool startHostSession(platform::net::LobbyId lobby);
    // Lists every other member (the owner as owner) and says hello to each; the request
    // succeeds once each has replied, is NotSent when a hello could not be sent and Failed when
    // the lobby is unfit or its time-out passes first.
    bool joinGuestSession(std::shared_ptr<LNetCallContext> request, platform::net::LobbyId lobby);
    // The game is set up: a host makes the lobby joinable as its record says, a guest tells
    // every peer it is established.
    bool commitSession(bool hostJoinable);
    // The game runs: the receiver keeps only closes of the layer's own packets.
    void enterGameReceive();
    void cancelConnect(const std::shared_ptr<LNetCallContext>& request);
    // Tells every peer the session closes.
    void close();
    bool isClosing() const { return (flags() & kClosed) != 0; }
    // Stops the threads and the member-change handling and ends the link with every peer.
    void end();
    bool isRunning() const;
    // As the matchmaking client stops: every handler cleared, the threads stopped, flags 0.
    void shutdown();

    void setPeerHandler(PeerHandler handler);
    // Also ends the departure hold, forgetting the departures it held.
    void clearPeerHandler();
    // While `holds` answers true (a game runs over the peers' own links), a member the lobby
    // reports lost without leaving (its connection to the directory ended or fell silent) stays a
    // peer, its link kept and nothing told yet: the game's own wait for a silent peer decides
    // whether it is gone while the game runs. A leave, kick or ban is told as ever. Asked without
    // the session lock, from any thread that calls in.
    // Once `holds` answers false the held departures are told as the lobby's (the member's link
    // closed, the peer handler told LeftDuringGame), except for a member that came back meanwhile:
    // the lobby reported it entered again, or it was heard on its own link at least kComebackMs
    // after its departure was held (a killed machine's last packets may still be on their way
    // then).
    void setDepartureHold(std::function<bool()> holds);
    // Tells the held departures once the hold no longer holds; does nothing while it does. The
    // receive step and the member-change handling call it; an owner that reads the hold's
    // condition calls it too, so that it acts on the departures in the same step it sees the
    // condition end.
    void endHeldDepartures();
    static constexpr std::uint64_t kComebackMs = 500;  // on the session's clock
    // The members whose departure is held (for tests and logs).
    std::vector<platform::net::UserId> heldDepartures() const;
    void setMessageHandler(LNetMessageHandler* handler);

    bool startPinger(PingHandler handler);
    bool isPingerPresent() const;
    void stopPinger();

    // Events of the lobby and the transport (from the Steam stand-in's callbacks, or the owner).
    void onLobbyChatUpdate(const platform::lobby::LobbyChatUpdate& change);
    void onSessionRequest(platform::net::UserId remote);

    // One receive step: reads one packet when one waits; true when one was found.
    bool receiveStep();
    // Without own threads: the running ping run's step at the clock's time; when to call again,
    // nothing once no run is left.
    std::optional<std::uint64_t> pingerStep();

    bool sendReliable(platform::net::UserId to, std::span<const std::uint8_t> message) override;
    bool broadcastReliable(std::span<const std::uint8_t> message) override;
    bool broadcastUnreliable(std::span<const std::uint8_t> message) override;

    std::uint32_t flags() const { return flags_.load(std::memory_order_acquire); }
    LNetSessionRole role() const { return role_.load(std::memory_order_acquire); }
    platform::net::UserId ownId() const { return ownId_; }
    platform::net::UserId hostId() const { return hostId_.load(std::memory_order_acquire); }
    platform::net::LobbyId lobbyId() const { return lobbyId_.load(std::memory_order_acquire); }
    int pacingMs() const { return pacingMs_.load(std::memory_order_acquire); }
    std::vector<LNetPeer> peers() const;
    int pendingReplies() const;
    LPeerSessionCounts counts() const;

private:
    struct PeerNews {
        platform::net::UserId peer;
        LNetPeerEvent event;
    };
    using News = std::vector<PeerNews>;

    void setFlags(std::uint32_t set, std::uint32_t clear);
    std::uint64_t now() const { return clockMs_(); }
    bool listMembers(platform::net::LobbyId lobby, platform::net::UserId owner);
    // The peer for a hello whose sender the lobby names but whose entry has not been heard yet;
    // null when the lobby does not name it.
    LNetPeer* listGreetingMember(platform::net::UserId sender);
    bool sayHello(const std::shared_ptr<LNetCallContext>& request);
    void failConnect(LNetCallState state);
    void failTimedOutConnect();
    void startReceiver();
    void stopReceiver();
    void registerLobbyHandler();
    void unregisterLobbyHandler();
    void receiveLoop();
    void pingLoop();
    void onControlPacket(platform::net::UserId sender, const LNetControlPacket& packet);
    void onHelloReply(platform::net::UserId sender, News& news);
    void markConnected(LNetPeer& peer, News& news);
    void onMemberEntered(platform::net::UserId member, News& news);
    void onMemberLeft(platform::net::UserId member, News& news,
                      LNetPeerEvent event = LNetPeerEvent::Left);
    // Session lock held: the member's "disconnected" joins the held departures.
    void holdDeparture(platform::net::UserId member);
    // A packet from `sender` arrived: a held member heard late enough came back.
    void noteHeard(platform::net::UserId sender);
    void forgetHeldLocked();
    void deliver(platform::net::UserId sender, std::span<const std::uint8_t> bytes);
    void tell(const News& news);
    bool sendControl(platform::net::UserId to, const LNetControlPacket& packet, bool reliable);
    bool sendToEveryPeer(std::span<const std::uint8_t> bytes, bool reliable);
    void count(std::atomic<std::uint64_t>& counter, int reason, const char* what);

    platform::net::PeerTransport& transport_;
    platform::lobby::LobbyClient& lobbies_;
    const platform::net::UserId ownId_;
    std::function<std::uint64_t()> clockMs_;
    const bool ownThreads_;
    const bool steamCallbacks_;

    mutable std::mutex lock_;  // the session lock
    std::atomic<std::uint32_t> flags_{0};
    std::atomic<LNetSessionRole> role_{LNetSessionRole::None};
    std::atomic<platform::net::LobbyId> lobbyId_{0};
    std::atomic<platform::net::UserId> hostId_{0};
    std::atomic<int> pacingMs_{0};
    LNetPeerList peers_;
    PeerHandler peerHandler_;
    std::function<bool()> departureHold_;
    struct HeldDeparture {
        platform::net::UserId member = 0;
        std::uint64_t heldAtMs = 0;  // on the session's clock
    };
    std::vector<HeldDeparture> held_;   // departures waiting for the hold to end
    std::atomic<bool> anyHeld_{false};  // held_ is not empty (read without the lock)
    std::uint64_t lobbyHandle_ = 0;     // the member-change registration
    std::uint64_t requestHandle_ = 0;   // the session-request registration

    mutable std::mutex callLock_;
    std::shared_ptr<LNetCallContext> pendingConnect_;
    int pendingReplies_ = -1;
    std::vector<platform::net::UserId> owedReplies_;  // peers greeted and not yet answered

    // The receiver.
    std::atomic<bool> receiverPresent_{false};
    std::atomic<bool> receiverRunning_{false};
    std::atomic<bool> inGame_{false};
    LNetWorkerThread receiverThread_;
    std::mutex handlerLock_;  // the receiver's lock: held while the message handler runs
    LNetMessageHandler* messageHandler_ = nullptr;
    std::array<std::uint8_t, 2048> buffer_{};  // the receiver's read buffer

    // The pinger.
    std::atomic<bool> pingerPresent_{false};
    LNetPingRun pingRun_;
    LNetWorkerThread pingerThread_;
    std::mutex pingHandlerLock_;
    PingHandler pingHandler_;

    struct Counters {
        std::atomic<std::uint64_t> unlisted{0}, forgedClose{0}, replyNotOwed{0}, strayPingReply{0},
            unknownKind{0}, inGame{0};
        std::atomic<std::uint32_t> logged{0};
    } counters_;
};

// The lobby client's connection state: sign-on, answers, events and call limits.
#include "platform/clock.h"
#include "platform/lobby_client_local.h"

#include <chrono>

namespace platform::lobby {
namespace lobby_client_core {
// Counted in real time by the condition variable, not on the clock from the options, so a test's
// clock does not shorten it.
constexpr auto kSignOnWait = std::chrono::seconds(5);
constexpr std::size_t kLobbiesKept = 512;  // lobbies remembered beyond the client's own
}  // namespace lobby_client_core
using namespace lobby_client_core;
using Core = LobbyClient::Core;

Core::Core(Options options) : options_(std::move(options)) {
    // Calling an empty std::function throws, so both get a working default here. The process clock
    // counts microseconds: 2500000 becomes 2500 ms.
    if (!options_.clock) options_.clock = [] { return platform::getTimeUs() / 1000; };
    if (!options_.sink) options_.sink = [](int, std::shared_ptr<const void>) {};
}

// Sends the hello and waits until apply() has read the Welcome, the connection breaks or the wait
// runs out. The link is stored before it starts because its reader may pump and send through it at
// once.
bool Core::signOn(std::unique_ptr<ClientLink> link) {
    link_ = std::move(link);
    link_->start();
    Hello hello;
    hello.userId = options_.userId;
    hello.persona = options_.persona.substr(0, kLobbyPersonaMax);
    hello.appId = options_.appId;
    hello.peerPort = options_.peerPort;
    hello.everyoneIsFriend = options_.everyoneIsFriend;
    hello.friends = options_.friends;
    if (hello.friends.size() > kLobbyFriendsMax) hello.friends.resize(kLobbyFriendsMax);
    RecordWriter w = writer(Msg::Hello);
    writeHello(w, hello);
    if (!sendRecord(w.finish())) return false;
    std::unique_lock guard(lock);
    // The condition is tested before sleeping, so a Welcome that arrived while the hello was being
    // sent is not missed.
    welcomed_.wait_for(guard, kSignOnWait, [&] { return token != 0 || refused_ || broken; });
    return token != 0 && !broken;
}

// Ends the connection once; later calls return early. The sink is replaced first, so the calls
// that onBroken() then fails reach nobody.
void Core::shutdown() {
    {
        std::lock_guard guard(lock);
        if (signedOff) return;
        signedOff = true;
        options_.sink = [](int, std::shared_ptr<const void>) {};
    }
    // Closed without the lock: the TCP link joins its reader here, and that thread may be waiting
    // for the lock in onRecord() or pump().
    if (link_) link_->close();
    onBroken();
}

// Call it without the lock, which it takes itself and onBroken() takes again. Each record sent
// counts as a sign of life and puts off the next heartbeat. A failed send breaks the whole
// connection.
bool Core::sendRecord(const std::string& record) {
    {
        std::lock_guard guard(lock);
        lastSentMs_ = now();
    }
    if (link_ && link_->send(record)) return true;
    onBroken();
    return false;
}

void Core::post(int id, std::shared_ptr<const void> record) {
    options_.sink(id, std::move(record));
}

// Posts the failure result that fits the call's kind but leaves the call in pending_; the caller
// removes it. pump() and onBroken() call this under the lock, so the sink runs under it too.
void Core::fail(const Pending& p) {
    switch (p.kind) {
        case Kind::Create:
            post(LobbyCreated{p.call, kResultNoConnection, 0, true});
            break;
        case Kind::Join:
            post(LobbyEnter{p.call, p.subject, static_cast<std::uint32_t>(EnterResponse::Error),
                            true});
            break;
        case Kind::List:
            post(LobbyMatchList{p.call, 0, true});
            break;
        case Kind::Data:
            // This record has no call id or I/O flag, so failure shows only as success false. Both
            // ids are the lobby's, which marks its own data.
            post(LobbyDataUpdate{p.subject, p.subject, false});
            break;
        case Kind::Find:
            post(steam::LeaderboardFindResult{p.call, 0, true});
            break;
        case Kind::Upload: {
            steam::LeaderboardScoreUploaded r{};
            r.call = p.call;
            r.board = p.subject;
            r.ioFailure = true;
            post(r);
            break;
        }
        case Kind::Download:
            post(steam::LeaderboardScoresDownloaded{p.call, p.subject, 0, 0, true});
            break;
    }
}

// Reached from a failed send, the reader's end, the directory closing, an unreadable record or
// shutdown(). The first to arrive fails the pending calls; the rest find `broken` set. The notify
// frees a signOn() still waiting.
void Core::onBroken() {
    std::lock_guard guard(lock);
    if (broken) return;
    broken = true;
    for (const auto& [request, p] : pending_) fail(p);
    pending_.clear();
    welcomed_.notify_all();
}

void Core::pump() {
    bool heartbeat = false;
    {
        std::lock_guard guard(lock);
        if (broken || token == 0) return;
        const std::uint64_t t = now();
        for (auto it = pending_.begin(); it != pending_.end();) {
            // A call fails on the very millisecond of its deadline.
            if (t >= it->second.deadlineMs) {
                fail(it->second);
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        // Due at exactly kHeartbeatMs of silence: last sent at 10000, next at 12000. It is only
        // noted here and sent after the lock is released, since sending takes it.
        heartbeat = t - lastSentMs_ >= kHeartbeatMs;
    }
    if (heartbeat) tell(Msg::Heartbeat, [](RecordWriter&) {});
}

// Removing the call as it is found gives it one result at most: an answer, a timeout or a break.
std::optional<Core::Pending> Core::take(std::uint32_t request) {
    auto found = pending_.find(request);
    if (found == pending_.end()) return std::nullopt;
    Pending p = found->second;
    pending_.erase(found);
    return p;
}

void Core::keep(LobbySnapshot s) {
    // At the bound, everything but the client's own lobby is dropped, and those lobbies read as
    // unknown until the directory sends them again.
    if (lobbies.size() >= kLobbiesKept) {
        std::erase_if(lobbies, [&](const auto& kv) { return kv.first != lobbyId; });
    }
    const std::uint64_t id = s.lobbyId;
    auto& kept = lobbies[id];
    // Records about one lobby may come by several roads (front-ends share the store); an older
    // state never overwrites a newer one.
    if (kept.lobbyId == 0 || kept.revision <= s.revision) kept = std::move(s);
}

void Core::onRecord(const Record& record) {
    bool ok = false;
    {
        std::lock_guard guard(lock);
        if (broken) return;
        // The verdict is carried out of the block because onBroken() takes the lock itself.
        ok = apply(record);
    }
    if (!ok) {
        // A directory that sends what this client cannot read is treated as gone.
        onBroken();
    }
}

bool Core::apply(const Record& record) {
    FieldReader r(record.payload);
    const auto type = static_cast<Msg>(record.type);
    if (type == Msg::Welcome) {
        token = r.u64();
        refused_ = token == 0;
        welcomed_.notify_all();
        return r.done();
    }
    // No value means the type is not an event, false an event that could not be read. For a
    // non-event the reader must be left untouched, as the request id is read from it next.
    if (const std::optional<bool> event = applyEvent(type, r)) return *event && r.done();
    // For a late answer only the id has been read, so ok() is asked, not done().
    const std::optional<Pending> p = take(r.u32());
    // An answer that comes after its call ended (past its limit) is dropped.
    if (!p) return r.ok();
    return applyCall(type, *p, r) && r.done();
}
}  // namespace platform::lobby

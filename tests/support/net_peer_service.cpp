/*
 * Signs on to the lobby service over TCP and runs the probe's commands against it, either through
 * the mailbox driver or directly on the matchmaking client. parse() returns a step to be polled;
 * in direct mode most steps post a worker job and return false until it is done. poll() hands
 * queued platform callbacks to the handler that the client registered, and then runs the driver's
 * frame if there is one. Both modes need the lobby client from signOn(), so it is created first
 * and released last.
 */
#include "support/net_peer_service.h"

#include "engine/core/memory/process_heaps.h"
#include "game/online/lobby/matchmake_client.h"
#include "game/online/lobby/net_room_entry.h"
#include "game/online/session/net_scene_mailbox.h"
#include "platform/clock.h"

#include <cstdlib>
#include <limits>
#include <vector>

namespace net_peer_service {
namespace {
namespace lobby = platform::lobby;
constexpr std::uint32_t kAppId = 1130520;
constexpr std::uint32_t kGameMode = 7;
constexpr std::uint32_t kVersion = 42;
constexpr std::uint16_t kMemberLimit = 2;

// Posts each worker job in turn (again while the worker refuses it), the next once the
// worker is idle again; then `report` tells the outcome.
using Post = std::function<bool(MatchmakeClient&)>;
// With two jobs, the first call posts job 0; the call that finds the worker idle moves on and
// posts job 1 at once; the next idle call reports. Results of single jobs are not looked at, so
// the report has to judge by the client's final state.
Step workerJobs(std::vector<Post> posts, std::function<void(MatchmakeClient&)> report) {
    return [posts = std::move(posts), report = std::move(report), next = std::size_t{0},
            waiting = false]() mutable {
        MatchmakeClient* client = matchmakeClient();
        if (!client) return false;
        if (waiting) {
            if (client->isBusy()) return false;
            waiting = false;
            ++next;
        }
        if (next < posts.size()) {
            // A refused post leaves waiting false and next unchanged, so the following call tries
            // the same job again.
            waiting = posts[next](*client);
            return false;
        }
        report(*client);
        return true;
    };
}
}  // namespace

bool ServiceProbe::signOn(const std::string& at, const std::string& user) {
    // The lobby data decodes into blocks of the process heaps, as in the program; they stay up
    // until the process ends.
    static RProcessHeaps* heaps = new RProcessHeaps;
    if (!heaps->start(RProcessHeapSizes{})) return false;
    // Splits at the last colon, so the part before it may contain colons itself: "a:b:90" gives
    // "a:b" and 90.
    const auto colon = at.rfind(':');
    if (colon == std::string::npos) return false;
    lobby::LobbyClient::Options options;
    // The user text must start with a number, since std::stoull throws otherwise; the same holds
    // for the port.
    options.userId = std::stoull(user);
    options.persona = "Peer-" + user;
    options.appId = kAppId;
    // Callbacks are collected in queue_ and reach the client when poll() runs them.
    options.sink = queue_.sink();
    lobbies_ = lobby::LobbyClient::overTcp(
        at.substr(0, colon), std::uint16_t(std::stoul(at.substr(colon + 1))), std::move(options));
    return lobbies_ != nullptr;
}

LNetServiceClientFactory ServiceProbe::factory() {
    MatchmakeServices services;
    services.lobbies = [this] { return lobbies_; };
    services.listen = [this](MatchmakeServices::Handler handler) -> std::function<void()> {
        // One handler is kept at a time, so a new registration replaces the previous one. The
        // function returned clears it again. Both capture this, so the probe must outlive the
        // clients made by the factory.
        handler_ = std::move(handler);
        return [this] { handler_ = nullptr; };
    };
    services.clockUs = [] { return platform::getTimeUs(); };
    services.appId = kAppId;
    return matchmakeServiceClientFactory([services] { return services; });
}

bool ServiceProbe::start(const std::string& at, const std::string& user, bool viaMailbox) {
    if (!signOn(at, user)) return false;
    if (viaMailbox) {
        mailbox_ = std::make_unique<net_peer_mailbox::MailboxDriver>(*lobbies_, kVersion);
        return mailbox_->start(factory());
    }
    online_.emplace();
    // The first call makes the factory and the second makes the client.
    service_ = factory()();
    return service_->start();
}

void ServiceProbe::poll() {
    queue_.runCallbacks([this](int id, const void* record) {
        // Tested for each callback, because a registration can be ended between two of them.
        if (handler_) handler_(id, record);
    });
    if (mailbox_) mailbox_->frame();
}

void ServiceProbe::shutdown() {
    // The driver was given a reference to the lobby client, so it goes first. The direct client is
    // stopped before it is destroyed, and the lobby client is released after both.
    mailbox_.reset();
    if (service_) service_->stop();
    service_.reset();
    online_.reset();
    lobbies_.reset();
}

bool ServiceProbe::pollJob(std::uint64_t& job, std::int32_t& result) {
    MatchmakeClient* client = matchmakeClient();
    // While the job is unfinished, result keeps the value the caller gave it.
    if (!client || !client->isJobDone(job)) return false;
    result = client->jobResult(job);
    return true;
}

Step ServiceProbe::search(const Say& say) {
    return [this, say, job = std::uint64_t{0}]() mutable {
        MatchmakeClient* client = matchmakeClient();
        if (!client) return false;
        if (job == 0) {
            LobbyAttributes minimums{};
            LobbyAttributes maximums;
            maximums.fill(std::numeric_limits<std::uint32_t>::max());
            // The other attributes stay open from 0 to the largest 32-bit value. Entry 6 is pinned
            // at both ends to the version, which is where the create command stores it.
            minimums[6] = maximums[6] = kVersion;
            // Zero stands for no job under way, so resetting it after a refusal makes the next
            // call search again.
            if (!client->searchLobbies(kGameMode, minimums, maximums, false, false, job)) job = 0;
            return false;
        }
        std::int32_t result = 1;
        if (!pollJob(job, result)) return false;
        job = 0;  // the host's writes may not have landed yet: search again
        const auto rooms = client->foundRooms(NetSceneMailbox::kRoomsMax);
        // A failed search and an empty one are treated alike: job is already zero, so the next
        // call starts over.
        if (result != 0 || rooms.empty()) return false;
        say("found " + std::to_string(rooms.size()) + " " + std::to_string(rooms[0].lobbyId) + " " +
            net_peer_mailbox::ascii(rooms[0].hostName.data()) + " " +
            std::to_string(rooms[0].stageId));
        return true;
    };
}

Step ServiceProbe::parse(std::istringstream& words, const Say& say) {
    // In mailbox mode the driver gets the stream with the verb still unread, and its own set of
    // commands applies.
    if (mailbox_) return mailbox_->parse(words, say);
    std::string verb;
    words >> verb;
    if (verb == "login") {
        return workerJobs(
            {[](MatchmakeClient& c) { return c.connect(); },
             [](MatchmakeClient& c) { return c.login(); }},
            [say](MatchmakeClient& c) { say(c.isLoggedIn() ? "logged in" : "login failed"); });
    }
    if (verb == "create") {
        unsigned stage = 0;
        std::string name;
        words >> stage >> name;
        return [this, say, stage, name, job = std::uint64_t{0}, done = false,
                result = std::int32_t{1}]() mutable {
            MatchmakeClient* client = matchmakeClient();
            if (!client) return false;
            if (job == 0) {
                NetRoomEntry entry;
                entry.kind = kRoomKind;
                entry.stageId = std::uint16_t(stage);
                entry.level = 30;
                entry.characterId = 4;
                const auto data = writeRoomApplicationData(entry);
                const LobbyAttributes attributes = {kMemberLimit, 0xFFFFFFFFu, 3, 0, 0, 1,
                                                    kVersion};
                const std::u16string description(name.begin(), name.end());
                // The return value is not used: if job is still zero afterwards, the next call
                // posts the creation again.
                client->createLobby(kGameMode, kMemberLimit, description, attributes, data, false,
                                    job);
                return false;
            }
            // done keeps the job's outcome, so it is asked for once while the step goes on waiting
            // for the lobby's data.
            if (!done && !pollJob(job, result)) return false;
            done = true;
            // A failed job gives id 0, which skips both the wait for the data and the opening, and
            // the answer then starts with "lobby 0".
            const std::uint64_t id = result == 0 ? client->getLobbyId() : 0;
            // The lobby's data reaches this client's view of it a little after the job ends.
            const auto buffer = lobbies_->getLobbyData(id, "ApplicationBuffer");
            if (id && !buffer) return false;
            // The session of the lobby opens it to guests, as the host's peer session does.
            if (id) lobbies_->setLobbyJoinable(id, true);
            say("lobby " + std::to_string(id) + " " + buffer.value_or("-"));
            return true;
        };
    }
    if (verb == "search") return search(say);
    if (verb == "join") {
        std::uint64_t id = 0;
        words >> id;
        return [this, say, id, job = std::uint64_t{0}]() mutable {
            MatchmakeClient* client = matchmakeClient();
            if (!client) return false;
            if (job == 0) {
                // A refusal ends the step at once, unlike in create and search, which try again.
                if (!client->joinLobby(id, job)) {
                    say("join failed refused");
                    return true;
                }
                return false;
            }
            std::int32_t result = 1;
            if (!pollJob(job, result)) return false;
            // Zero means success; any other result is reported as it is, so 5 reads "join failed
            // 5".
            if (result != 0) {
                say("join failed " + std::to_string(result));
            } else {
                say("joined " + std::to_string(client->getLobbyId()) + " owner " +
                    std::to_string(lobbies_->getLobbyOwner(id)));
            }
            return true;
        };
    }
    if (verb == "members") {
        int count = 0;
        words >> count;
        return [this, say, count] {
            MatchmakeClient* client = matchmakeClient();
            // A missing client counts as not there yet, so the step goes on waiting for the exact
            // number.
            if (!client || lobbies_->getNumLobbyMembers(client->getLobbyId()) != count)
                return false;
            say("members " + std::to_string(count));
            return true;
        };
    }
    if (verb == "leave") {
        return [say] {
            MatchmakeClient* client = matchmakeClient();
            // Answers on its first call, with no job to wait for; a missing client counts as a
            // failure.
            say(client && client->leaveLobbyAsMember() ? "left" : "leave failed");
            return true;
        };
    }
    if (verb == "logoff") {
        // Undoes the login command in reverse order, and reports success when the client is
        // neither logged in nor connected.
        return workerJobs(
            {[](MatchmakeClient& c) { return c.logout(); },
             [](MatchmakeClient& c) { return c.disconnect(); }},
            [say](MatchmakeClient& c) {
                say(!c.isLoggedIn() && !c.isConnected() ? "logged off" : "logoff failed");
            });
    }
    return {};
}
}  // namespace net_peer_service

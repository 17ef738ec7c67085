/*
 * Turns text commands into steps that the caller polls until they return true, while frame() moves
 * network play on by one frame. A step that makes a request posts it on its first call and returns
 * false; later calls watch the mailbox status, the current scene or the manager's client. frame()
 * and the steps share statuses_, which post() empties, so an answer covers just the frames since
 * the latest request. start() has to come before frame(), because it creates the queue that
 * frame() runs.
 */
#include "support/net_peer_mailbox.h"

#include "engine/core/memory/heap.h"
#include "engine/core/threads/task_queue.h"
#include "engine/core/threads/thread_id.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/net_tick_thread.h"
#include "game/online/session/net_room_member.h"

#include <algorithm>
#include <array>
#include <thread>

namespace net_peer_mailbox {
// Works on UTF-16 units, so a character made of a surrogate pair gives two question marks. The
// text must end in a zero unit.
std::string ascii(const char16_t* text) {
    std::string out;
    for (; *text; ++text) out += *text < 0x80 ? char(*text) : '?';
    return out;
}

// The session is built from mailbox_, seams_ and game_, which the class declares before it; keep
// that order of declaration. The session's clock stands still at zero here.
MailboxDriver::MailboxDriver(platform::lobby::LobbyClient& lobbies, std::uint32_t netPlayVersionId)
    : lobbies_(lobbies),
      session_(NetSessionServices{mailbox_, seams_, seams_, game_, [] { return 0ull; }}),
      scenes_(session_, mailbox_, netPlayVersionId) {}

// The order matters: play is stopped first, then the tick threads are drained, and the buffers go
// once no such thread is alive. mainQueue_ is null when start() never ran.
MailboxDriver::~MailboxDriver() {
    if (manager_.running()) manager_.stop(true);
    if (mainQueue_) releaseTickThreads();
    manager_.freeBuffers();
}

bool MailboxDriver::start(LNetServiceClientFactory factory) {
    // The calling thread is recorded as the main thread and its id also goes to the queue, so call
    // start() on the thread that will call frame().
    setMainThreadId(currentThreadId());
    mainQueue_ = std::make_unique<RTaskQueue>(currentThreadId(), u"MainThread's taskQueue");
    manager_.setMailbox(&mailbox_);
    manager_.setServiceClientFactory(std::move(factory));
    return manager_.allocBuffers() && session_.start(0, 6);
}

void MailboxDriver::frame() {
    manager_.beginSceneFrame();
    manager_.updateScene();
    manager_.endSceneFrame();
    manager_.countDownSearchPacing();  // the frame's fixed step
    mainQueue_->runAll();
    // Sampled once per frame after the queued tasks ran, so a status that comes and goes within a
    // frame is not recorded. Repeats in a row fold together: 3, 3, 5, 3 is kept as 3, 5, 3.
    const std::int32_t status = mailbox_.status();
    if (statuses_.empty() || statuses_.back() != status) statuses_.push_back(status);
}

void MailboxDriver::post(std::int32_t request) {
    statuses_.clear();
    mailbox_.postRequest(request);
}

std::string MailboxDriver::seen() const {
    std::string out;
    for (const std::int32_t status : statuses_) out += std::to_string(status) + ",";
    // Returning early also protects pop_back(), which must not run on an empty string. For 3 and 5
    // the loop builds "3,5," and the last comma is then dropped.
    if (out.empty()) return "-";
    out.pop_back();
    return out;
}

bool MailboxDriver::failed() const {
    return mailbox_.status() == net_status::kError;
}

NetSceneId MailboxDriver::currentId() const {
    const NetScene* scene = manager_.currentScene();
    return scene ? NetSceneId(scene->sceneId()) : NetSceneId(0);
}

void MailboxDriver::releaseTickThreads() {
    // Queued tasks keep running during the wait, so a thread that needs one of them before it can
    // end is not left hanging. There is no time limit.
    while (NetTickController::threadsAlive() > 0) {
        mainQueue_->runAll();
        std::this_thread::yield();
    }
}

Step MailboxDriver::waitForMenu(const Say& say) {
    return [this, say] {
        // The comma operator calls say first and then yields true, which ends the step. The step
        // captures this, so the driver must outlive it.
        if (failed()) return say(seen() + " error"), true;
        if (mailbox_.status() != net_status::kServiceMenu) return false;
        say("menu");
        return true;
    };
}

Step MailboxDriver::host(std::istringstream& words, const Say& say) {
    unsigned stage = 0;
    std::string name;
    // Read while the command is parsed, because the stream is held by reference and the step runs
    // later with its own copies.
    words >> stage >> name;
    return [this, say, stage, name, posted = false]() mutable {
        if (!posted) {
            NetRoomMember own;
            own.stage = std::int32_t(stage);
            session_.setOwnMemberData(own);
            mailbox_.setOwnRoom(
                net_session_pair::ownRoomOfTwo(std::u16string(name.begin(), name.end()), 6));
            post(net_request::kCreateRoom);
            posted = true;
            return false;
        }
        if (failed()) return say(seen() + " error"), true;
        // Waits for the scene rather than a status; the lobby id is read once the host's set-up
        // scene is current.
        if (currentId() != NetSceneId::kSessionCreating) return false;
        const std::uint64_t id = manager_.serviceClient()->lobbyId();
        // The lobby's data reaches this client's view of it a little after the creation ends.
        const auto buffer = lobbies_.getLobbyData(id, "ApplicationBuffer");
        if (!buffer) return false;
        // The session level opens the lobby to guests once its own session is up.
        lobbies_.setLobbyJoinable(id, true);
        say(seen() + " lobby " + std::to_string(id) + " " + *buffer);
        return true;
    };
}

Step MailboxDriver::search(const Say& say) {
    return [this, say, posted = false]() mutable {
        if (!posted) {
            mailbox_.setOwnRoom(net_session_pair::ownRoomOfTwo(u"Guest", 6));
            post(net_request::kSearchRooms);
            posted = true;
            return false;
        }
        if (failed()) return say(seen() + " error"), true;
        // After a repeated search the status may still be the room list of the search before, so
        // the request must also have gone back to zero.
        if (mailbox_.status() != net_status::kRoomList || mailbox_.request() != 0) return false;
        if (mailbox_.roomCount() == 0) {
            // The host's lobby may not be open yet: search again, as a player would.
            post(net_request::kSearchRooms);
            return false;
        }
        std::array<NetRoomEntry, NetSceneMailbox::kRoomsMax> rooms;
        const int count = mailbox_.copyRooms(rooms);
        say(seen() + " rooms " + std::to_string(count) + " " + std::to_string(rooms[0].lobbyId) +
            " " + ascii(rooms[0].hostName.data()) + " " + std::to_string(rooms[0].stageId));
        return true;
    };
}

Step MailboxDriver::join(const Say& say) {
    return [this, say, posted = false]() mutable {
        if (!posted) {
            // Index 0 is the room that the search answer described. If it cannot be chosen, the
            // step ends without posting anything.
            if (!mailbox_.chooseRoom(0)) return say("no room"), true;
            post(net_request::kJoinRoom);
            posted = true;
            return false;
        }
        if (failed()) return say(seen() + " error"), true;
        if (currentId() != NetSceneId::kSessionJoining) return false;
        const std::uint64_t id = manager_.serviceClient()->lobbyId();
        say(seen() + " joined " + std::to_string(id) + " owner " +
            std::to_string(lobbies_.getLobbyOwner(id)));
        return true;
    };
}

Step MailboxDriver::exit(const Say& say) {
    return [this, say, posted = false]() mutable {
        if (!posted) {
            post(net_request::kCloseRoom);
            posted = true;
            return false;
        }
        if (manager_.running()) return false;
        // Blocks inside this call until the tick threads are gone, so the heap and thread count
        // reported below are those after the end of play.
        releaseTickThreads();
        const bool bound = heapTable() && heapTable()->heap(HEAP_NETWORK) != nullptr;
        say(seen() + " ended heap4 " + (bound ? "bound" : "unbound") + " ticks " +
            std::to_string(NetTickController::threadsAlive()) + " client " +
            (manager_.serviceClient() ? "left" : "none"));
        return true;
    };
}

Step MailboxDriver::parse(std::istringstream& words, const Say& say) {
    std::string verb;
    // Takes the verb off the stream, leaving the arguments for the chosen command. An unknown verb
    // gives an empty function, which the caller has to test before calling.
    words >> verb;
    if (verb == "menu") return waitForMenu(say);
    if (verb == "host") return host(words, say);
    if (verb == "search") return search(say);
    if (verb == "join") return join(say);
    if (verb == "exit") return exit(say);
    if (verb == "members") {
        int count = 0;
        words >> count;
        return [this, say, count] {
            const LNetServiceClient* client = manager_.serviceClient();
            // Keeps waiting while there is no client, and needs the exact count: three members do
            // not satisfy "members 2".
            if (!client || lobbies_.getNumLobbyMembers(client->lobbyId()) != count) return false;
            say("members " + std::to_string(count));
            return true;
        };
    }
    return {};
}
}  // namespace net_peer_mailbox

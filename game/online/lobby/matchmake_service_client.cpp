/*
 * Presents the process's one MatchmakeClient as a service client that can be called whether or not
 * matchmaking runs. start creates the client through the installed slot, starts it and stores its
 * pointer in client_; stop takes the pointer back and destroys the client. The calls between them
 * fetch the pointer once and forward to it. Without a client, requests fail, while polling and
 * leaving answer true so that a caller can move on.
 */
#include "game/online/lobby/matchmake_service_client.h"

#include "game/online/lobby/matchmake_client.h"

#include <memory>
#include <utility>

LMatchmakeServiceClient::LMatchmakeServiceClient(MatchmakeServices services)
    : services_(std::move(services)) {}

LMatchmakeServiceClient::~LMatchmakeServiceClient() {
    stop();
}

bool LMatchmakeServiceClient::start() {
    if (client()) return true;
    // The services are copied, so this object can start again after a stop. The answer is not
    // checked because a missing slot shows as a null client on the next line.
    createMatchmakeClient(services_);
    MatchmakeClient* created = matchmakeClient();
    if (!created || !created->start()) {
        // Removes the client that could not start, so that the next attempt builds a new one.
        destroyMatchmakeClient();
        return false;
    }
    // Stored only after the start succeeded, so calls forwarded from here do not reach a client
    // still starting.
    client_.store(created, std::memory_order_release);
    return true;
}

void LMatchmakeServiceClient::stop() {
    // The exchange lets one caller through, so the client is destroyed once, and later calls
    // already find null. An object that never started leaves the process's client alone.
    if (!client_.exchange(nullptr, std::memory_order_acq_rel)) return;
    destroyMatchmakeClient();
}

bool LMatchmakeServiceClient::loggedIn() const {
    const MatchmakeClient* running = client();
    return running && running->isLoggedIn();
}

// Also true before start and after stop, when there is no client.
bool LMatchmakeServiceClient::failed() const {
    const MatchmakeClient* running = client();
    return !running || !running->isStarted();
}

std::uint64_t LMatchmakeServiceClient::lobbyId() const {
    MatchmakeClient* running = client();
    return running ? running->getLobbyId() : 0;
}

bool LMatchmakeServiceClient::connect() {
    MatchmakeClient* running = client();
    return running && running->connect();
}

bool LMatchmakeServiceClient::login() {
    MatchmakeClient* running = client();
    return running && running->login();
}

bool LMatchmakeServiceClient::logout() {
    MatchmakeClient* running = client();
    return running && running->logout();
}

bool LMatchmakeServiceClient::disconnect() {
    MatchmakeClient* running = client();
    return running && running->disconnect();
}

bool LMatchmakeServiceClient::isBusy() {
    MatchmakeClient* running = client();
    return running && running->isBusy();
}

std::int32_t LMatchmakeServiceClient::resultCode() {
    MatchmakeClient* running = client();
    // A failed start reads as -1 here, not as kStartFailed, because start destroys the client that
    // held that code.
    return running ? running->getResultCode() : -1;
}

std::mutex& LMatchmakeServiceClient::requestLock() {
    MatchmakeClient* running = client();
    // The idle lock gives callers a mutex to hold even without a client. Otherwise the mutex
    // belongs to the client, so it must be released before stop destroys it.
    return running ? running->requestLock() : idleLock_;
}

bool LMatchmakeServiceClient::createLobby(std::uint32_t gameMode, std::uint16_t memberLimit,
                                          std::u16string_view description,
                                          const LobbyAttributes& attributes,
                                          std::span<const std::uint8_t> applicationData,
                                          bool friendsOnly, std::uint64_t& jobId) {
    // Without a client nothing below would write the id, and the caller would keep an old one.
    jobId = 0;
    MatchmakeClient* running = client();
    return running && running->createLobby(gameMode, memberLimit, description, attributes,
                                           applicationData, friendsOnly, jobId);
}

bool LMatchmakeServiceClient::searchLobbies(std::uint32_t gameMode, const LobbyAttributes& minimums,
                                            const LobbyAttributes& maximums, bool friendsOnly,
                                            bool invitedOnly, std::uint64_t& jobId) {
    jobId = 0;
    MatchmakeClient* running = client();
    return running &&
           running->searchLobbies(gameMode, minimums, maximums, friendsOnly, invitedOnly, jobId);
}

bool LMatchmakeServiceClient::joinLobby(std::uint64_t lobbyId, std::uint64_t& jobId) {
    jobId = 0;
    MatchmakeClient* running = client();
    return running && running->joinLobby(lobbyId, jobId);
}

bool LMatchmakeServiceClient::isJobDone(std::uint64_t jobId) {
    MatchmakeClient* running = client();
    // Done without a client, so a polling loop ends; jobResult then gives -1, which reads as a
    // failure.
    return !running || running->isJobDone(jobId);
}

std::int32_t LMatchmakeServiceClient::jobResult(std::uint64_t jobId) {
    MatchmakeClient* running = client();
    return running ? running->jobResult(jobId) : -1;
}

std::vector<NetRoomEntry> LMatchmakeServiceClient::foundRooms(std::size_t max) {
    MatchmakeClient* running = client();
    return running ? running->foundRooms(max) : std::vector<NetRoomEntry>{};
}

LobbyRole LMatchmakeServiceClient::lobbyRole() {
    MatchmakeClient* running = client();
    return running ? running->lobbyRole() : LobbyRole{};
}

bool LMatchmakeServiceClient::leaveLobbyAsOwner() {
    MatchmakeClient* running = client();
    // Having no client counts as having left. Otherwise the default id of 0 picks the client's
    // current lobby.
    return !running || running->leaveLobbyAsOwner();
}

bool LMatchmakeServiceClient::leaveLobbyAsMember() {
    MatchmakeClient* running = client();
    return !running || running->leaveLobbyAsMember();
}

LNetServiceClientFactory matchmakeServiceClientFactory(
    std::function<MatchmakeServices()> services) {
    // The services function is called for each client made, not once when the factory is built, so
    // each gets what it returns at that moment.
    return [services = std::move(services)]() -> std::unique_ptr<LNetServiceClient> {
        return std::make_unique<LMatchmakeServiceClient>(services ? services()
                                                                  : MatchmakeServices{});
    };
}

// The lobby manager: runs the lobby operations of the matchmaking client on the directory
// client (create, join, the public search, and the searches among friends' and invited
// lobbies on threads of their own), hears their results and reads found lobbies back from their
// lobby data. Completes the client's lobby job in its MatchmakeState.
//
// Locking: the operations run with the state's lock held by the caller; the result handlers
// and the search threads take it themselves. A search thread holds it only to publish its
// result, never while it waits for lobby data, and the lobby data handler touches only an
// atomic count, so the main thread never waits on a search.
#pragma once

#include "game/online/lobby/matchmake_services.h"
#include "game/online/lobby/matchmake_state.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <thread>
#include <vector>

namespace RNet {
inline constexpr std::uint32_t kLobbyDataWaitMs = 30000;
inline constexpr std::uint32_t kLobbyDataPollMs = 16;
inline constexpr int kPublicSearchResultsMax = 50;
// The job result of a search the directory did not answer: none could be reached, or the
// connection broke before the answer came. A search the directory answered ends with 0, however
// few lobbies it found.
inline constexpr std::int32_t kSearchIoFailure = static_cast<std::int32_t>(0xF2000025u);
// The job result of a lobby creation the directory did not answer, the same ways.
inline constexpr std::int32_t kCreateIoFailure = static_cast<std::int32_t>(0xF0000025u);

class InternalNetSteamAsyncManager {
public:
    InternalNetSteamAsyncManager(MatchmakeState& state, const MatchmakeServices& services);
    // Ends a search thread (its wait cut short) and joins it. The state's lock must not be held.
    ~InternalNetSteamAsyncManager();
    InternalNetSteamAsyncManager(const InternalNetSteamAsyncManager&) = delete;
    InternalNetSteamAsyncManager& operator=(const InternalNetSteamAsyncManager&) = delete;

    // With the state's lock held. False when the directory client refused to start the call.
    bool createLobby(platform::lobby::LobbyClient& lobbies, const MatchmakeSession& lobby);
    bool joinLobby(platform::lobby::LobbyClient& lobbies, std::uint64_t lobbyId);
    bool searchPublic(platform::lobby::LobbyClient& lobbies, std::uint32_t gameMode,
                      const LobbyAttributes& minimums, const LobbyAttributes& maximums);
    // The searches among friends' and among invited lobbies; `job` is the job they complete.
    bool startFriendsSearch(std::uint32_t gameMode, const LobbyAttributes& minimums,
                            const LobbyAttributes& maximums, std::uint64_t job);
    bool startInvitedSearch(const LobbyAttributes& minimums, const LobbyAttributes& maximums,
                            std::uint64_t job);

    // A call result or event of the directory client; on the thread that delivers them.
    void onCallback(int callbackId, const void* record);

    // Lobby data answers a search thread still waits for.
    int pendingLobbyData() const { return dataPending_.load(); }

    // Reads `ids` back into lobbies: the caller's own lobbies and those whose data fails a
    // check or lies outside `criteria` are left out.
    static std::vector<MatchmakeSession> parse(const platform::lobby::LobbyClient& lobbies,
                                               std::span<const std::uint64_t> ids,
                                               std::span<const MatchmakeCriterion> criteria);
    // The job results of a creation and of a join.
    static std::int32_t createdResult(const platform::lobby::LobbyCreated& created);
    static std::int32_t enteredResult(const platform::lobby::LobbyEnter& entered);

private:
    struct Search {
        bool friends = false;
        std::vector<MatchmakeCriterion> criteria;
        std::vector<std::uint64_t> invited;  // invited lobbies, oldest first
        std::uint64_t job = 0;
    };
    using Criteria = std::array<MatchmakeCriterion, kMatchmakeCriteriaMax>;
    static Criteria criteriaOf(MatchmakeCriterion first, const LobbyAttributes& minimums,
                               const LobbyAttributes& maximums);
    bool startSearch(Search search);
    void runSearch(const Search& search);
    std::vector<std::uint64_t> friendsLobbies(const platform::lobby::LobbyClient& lobbies) const;
    // Asks for each lobby's data and waits for the answers; the lobbies asked for.
    std::vector<std::uint64_t> fetchLobbyData(platform::lobby::LobbyClient& lobbies,
                                              std::span<const std::uint64_t> ids);
    // Ends the search's job: with the lobbies found, or with kSearchIoFailure.
    void publish(std::uint64_t job, std::vector<MatchmakeSession> found, bool answered = true);
    void onCreated(const platform::lobby::LobbyCreated& created);
    void onEntered(const platform::lobby::LobbyEnter& entered);
    void onMatchList(const platform::lobby::LobbyMatchList& list);
    void onDataUpdate();

    MatchmakeState& state_;
    const MatchmakeServices& services_;
    // Guarded by the state's lock: the calls whose results are awaited, and the lobby being
    // created.
    platform::lobby::CallId createdCall_ = 0;
    platform::lobby::CallId enteredCall_ = 0;
    platform::lobby::CallId listCall_ = 0;
    MatchmakeSession creating_;
    std::thread searchThread_;
    std::atomic<bool> waitingForData_{false};
    std::atomic<int> dataPending_{0};
    std::atomic<bool> stopping_{false};
};
}  // namespace RNet

// What the matchmaking client's lock guards: the lobby job record, the lobby this player owns
// or joined, its own lobby's description and the lobbies of the last search. Shared by the
// client and its lobby manager; every access holds `lock`.
#pragma once

#include "game/online/lobby/matchmake_session.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

// The one asynchronous lobby job: ids are the microsecond clock at the job's start.
struct MatchmakeJobRecord {
    std::uint64_t pending = 0;  // 0 none
    std::uint64_t last = 0;
    std::int32_t lastResult = 0;

    // The pending job ends with `result`.
    void complete(std::int32_t result) {
        last = pending;
        pending = 0;
        lastResult = result;
    }
};

enum class LobbyRole : std::int32_t { None = 0, Owner = 1, Member = 2 };

struct MatchmakeState {
    std::mutex lock;
    MatchmakeJobRecord job;
    LobbyRole role = LobbyRole::None;
    std::uint64_t lobbyId = 0;                 // the lobby created or entered
    std::optional<MatchmakeSession> ownLobby;  // the lobby this player created
    std::vector<MatchmakeSession> results;     // lobbies found by the last search
};

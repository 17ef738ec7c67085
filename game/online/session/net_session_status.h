// The status bytes of an online game that the main thread, the scene tick thread and the peer
// receiver all read: each is atomic, so any thread may read or write one alone. Combinations
// that must change together are changed under the lock-step locks.
#pragma once

#include <atomic>
#include <cstdint>

// Why online play ended (errorKind).
enum class NetPlayError : std::int32_t {
    kNone = 0,
    kRoomBroke = 2,   // the room broke down around the game start
    kTimedOut = 3,    // inputs or a sync point did not arrive; the check ring ran over
    kOthersLeft = 5,  // the other players left
    kHostLeft = 6,    // the host left or lost this player
    // The lobby directory could not be reached (a search it never answered): the service is down.
    kDirectoryLost = 8,
    // The lobby could not be created for a reason the session records none of (the directory
    // refused it): the game's own cause for a failed creation.
    kRoomNotCreated = 9,
    // The game's own causes for the network exit's message; the session records neither. A
    // guest whose room broke on the host's kick (kind 3 seen; the session's error stays 2):
    kKicked = 10,
    // The versus opponent left the match (the versus rule ends the game on it, with no error):
    kOpponentLeft = 11,
};

struct NetSessionStatus {
    std::atomic<std::int32_t> errorKind{0};
    std::atomic<std::uint8_t> active{0};
    std::atomic<std::uint8_t> inGame{0};
    std::atomic<std::uint8_t> startFill{0};
    std::atomic<std::uint8_t> errorFlag{0};
    std::atomic<std::uint8_t> aloneFlag{0};
    std::atomic<std::uint8_t> peerQuit{0};
    std::atomic<std::uint8_t> sessionEnded{0};
    std::atomic<std::uint8_t> lockstepRunning{0};
    std::atomic<std::uint8_t> desyncSeen{0};
    std::atomic<std::uint8_t> hostLeft{0};
    std::atomic<std::uint8_t> stopState{0};   // 0 none, 1 to send with the next input, 2 sent
    std::atomic<std::uint8_t> leaveState{0};  // 0 playing, 1 requested, 2 marker sent, 3 executed

    void setError(NetPlayError kind) {
        errorKind = std::int32_t(kind);
        errorFlag = 1;
    }
    // The error bytes and the flags a new session or game starts without.
    void clearErrors() {
        errorKind = 0;
        errorFlag = aloneFlag = peerQuit = sessionEnded = lockstepRunning = desyncSeen = 0;
    }
};

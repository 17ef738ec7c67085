// Friends of the Steam stand-in: the persona names of the users the player knows. The stand-in
// has no friends list of its own; tests give it the names it answers, and those users are the
// player's friends (a friends' leaderboard download lists them). With a lobby directory named
// (AMBRELLE_LOBBY) it also answers the users the directory knows (lobby_client.h,
// getUserPersonaName). Any thread may call; calls are serialised.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::steam {
class Friends {
public:
    // The persona name (UTF-8) of the user with that Steam id (the player's own for the
    // player's id); empty for an id neither the stand-in nor the directory knows.
    std::string getFriendPersonaName(std::uint64_t steamId);
    // The signed-on user's own persona name (UTF-8).
    std::string getPersonaName();
};
// Null while the stand-in is not started.
Friends* friends();

// For tests: the persona name the stand-in answers for that id (kept across restarts), and
// the clearing of every name given.
void setFriendPersonaNameForTesting(std::uint64_t steamId, std::string_view name);
void clearFriendsForTesting();
}  // namespace platform::steam

namespace platform::steam {
// A friend's invitation the player accepted in the overlay: the lobby first, then the friend.
struct GameLobbyJoinRequested {
    static constexpr int kCallbackId = 333;
    std::uint64_t lobbyId = 0;
    std::uint64_t friendId = 0;
};
// The stand-in's way for an invitation to arrive (tests, and later the lobby service): queues a
// GameLobbyJoinRequested record for the next runCallbacks(); ignored while not started.
void deliverInvitation(std::uint64_t friendId, std::uint64_t lobbyId);
}  // namespace platform::steam

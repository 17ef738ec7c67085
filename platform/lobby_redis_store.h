// The lobby store shared by several front-ends of one directory on one redis-server (through
// hiredis). Users and lobbies live for a time-to-live that their front-end renews: a lobby's
// with each write and each heartbeat its owner sends, a user's with each heartbeat, so a lost
// front-end's users and lobbies expire. Joins, leaves and owners' writes are Lua scripts, atomic
// on the server. A list narrows its search through sorted sets keyed by game mode and data key,
// drops the entries of lobbies that have expired, and checks every filter itself. Events for
// users of other front-ends travel on one pub/sub channel. Leaderboards are sorted sets.
// Every reply is checked; a reply that breaks a type or a bound counts as a failed call.
#pragma once

#include "platform/lobby_redis.h"
#include "platform/lobby_store.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::lobby {
inline constexpr std::uint32_t kRedisLiveMs = 30000;  // time-to-live of users and lobbies

class RedisLobbyStore : public LobbyStore {
public:
    struct Options {
        Endpoint at;
        std::vector<std::string> boards = {"AMBRELLE_RANKED_VERSUS"};
        std::uint32_t liveMs = kRedisLiveMs;
        std::string prefix = "ambrelle:";  // of every key and of the event channel
    };
    // Null when the server does not answer.
    static std::unique_ptr<RedisLobbyStore> connect(Options options);
    ~RedisLobbyStore() override;

    void setDelivery(Delivery delivery) override;
    bool signOn(const StoredUser& user) override;
    void signOff(std::uint64_t userId) override;
    void setUserLobby(std::uint64_t userId, std::uint64_t lobbyId) override;
    std::vector<StoredUser> users(std::span<const std::uint64_t> ids) override;
    std::vector<StoredUser> everyone() override;
    void renew(std::uint64_t userId, std::uint64_t lobbyId) override;

    std::optional<StoredLobby> create(std::uint64_t owner, LobbyType type, std::uint16_t limit,
                                      std::uint64_t token) override;
    std::optional<StoredLobby> lobby(std::uint64_t id) override;
    std::optional<StoredLobby> setData(std::uint64_t id, std::uint64_t owner,
                                       const std::string& key, const std::string& value) override;
    std::optional<StoredLobby> setProperty(std::uint64_t id, std::uint64_t owner,
                                           LobbyProperty which, std::uint32_t value) override;
    JoinOutcome join(std::uint64_t id, std::uint64_t user) override;
    LeaveOutcome leave(std::uint64_t id, std::uint64_t user) override;
    std::vector<StoredLobby> list(std::span<const Filter> filters, std::size_t most) override;
    std::size_t lobbyCount() override;

    std::uint64_t findBoard(std::string_view name) override;
    UploadOutcome upload(std::uint64_t board, std::uint64_t userId, bool forceUpdate,
                         std::int32_t score, std::span<const std::int32_t> details,
                         std::string_view persona) override;
    BoardDownload download(std::uint64_t board, BoardRequest request, std::int32_t start,
                           std::int32_t end, std::uint64_t userId,
                           const FriendSet& friends) override;

    void publish(std::uint64_t user, std::uint64_t about, std::string_view record) override;

private:
    explicit RedisLobbyStore(Options options);
    redis::Reply eval(const redis::Script& script, std::vector<std::string> args);
    std::vector<std::uint64_t> candidates(std::span<const Filter> filters,
                                          std::vector<std::string>& indexes);
    // The lobbies of these numbers that still exist and can be read, in order; the numbers of
    // those gone go to `gone`.
    std::vector<StoredLobby> read(std::span<const std::uint64_t> numbers,
                                  std::vector<std::uint64_t>& gone);
    std::string boardKey(std::uint64_t board) const;
    // The rows of these users with their ranks, and the board's entry count, in one pipeline.
    BoardDownload boardRows(const std::string& key,
                            std::span<const std::pair<std::uint64_t, std::int32_t>> ranked);
    void listen();

    Options options_;
    std::uint64_t frontEnd_;  // this front-end's id, random
    std::mutex lock_;         // guards the command connection
    redis::Connection commands_;
    std::mutex deliveryLock_;
    Delivery delivery_;
    redis::Connection events_;
    std::mutex eventsLock_;  // guards the events connection's socket against the stop
    int eventsSocket_ = -1;  // while the listener reads
    bool subscribed_ = false;
    std::condition_variable subscribedChanged_;
    std::atomic<bool> stopping_{false};
    std::thread listener_;
};
}  // namespace platform::lobby

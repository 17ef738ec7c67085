// A connection to a redis-server for the lobby directory's Redis store, through hiredis, and
// checked readers of its replies: a reply is outside input, so every reader checks its type and
// bounds and answers nothing when either is wrong. Not locked: one thread uses a connection.
#pragma once

#include "platform/lobby_socket.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

namespace platform::lobby::redis {
struct ReplyFree {
    void operator()(redisReply* reply) const;
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;
using Command = std::vector<std::string>;

// "redis://a.b.c.d:port" (a numeric IPv4 address); nothing otherwise.
std::optional<Endpoint> parseRedisUrl(std::string_view url);

// A Lua script run by its digest (loaded at each connection).
struct Script {
    std::string text;
};

class Connection {
public:
    // Connects within `timeoutMs`, and waits as long for each reply (without bound when
    // `boundedReads` is false, as a subscriber waits); a broken connection reconnects at its next
    // command.
    explicit Connection(Endpoint at, int timeoutMs = 2000, bool boundedReads = true);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool connected();
    // One command; null when the connection broke (an error reply is a reply).
    Reply run(const Command& command);
    // Sends a command without waiting for its reply, which the next command reads and drops:
    // commands keep their order. False when the connection broke.
    bool post(const Command& command);
    // Several commands in one round trip; their replies in order, or none when it broke.
    std::vector<Reply> pipeline(std::span<const Command> commands);
    // EVALSHA of the script with its keys and arguments, loading it when the server lacks it.
    Reply eval(const Script& script, std::span<const std::string> keys,
               std::span<const std::string> args);
    // The socket, for ending a blocking read from another thread (-1 when not connected).
    int socket() const;
    // Reads the next reply of a subscription; null when the connection broke, which stays
    // open (with its socket) until `close`.
    Reply next();
    void close();

private:
    bool reconnect();

    Endpoint at_;
    int timeoutMs_;
    bool boundedReads_;
    redisContext* context_ = nullptr;
    int unread_ = 0;  // replies of posted commands still to be read
    std::vector<std::pair<const Script*, std::string>> digests_;
};

// Checked readers. An integer reply, or a text of decimal digits that fits.
std::optional<std::int64_t> integerOf(const redisReply* reply);
std::optional<std::uint64_t> unsignedOf(const redisReply* reply);
// A string or status reply of at most `max` bytes.
std::optional<std::string_view> textOf(const redisReply* reply, std::size_t max);
// The elements of an array reply of at most `max` elements.
std::optional<std::span<redisReply*>> arrayOf(const redisReply* reply, std::size_t max);
bool isNil(const redisReply* reply);
bool isError(const redisReply* reply);
// Strictly decimal text (no sign, no space) that fits in 64 bits.
std::optional<std::uint64_t> parseUnsigned(std::string_view text);
}  // namespace platform::lobby::redis

/*
 * Talks to a redis-server over one blocking hiredis context and turns its replies into checked
 * values. Commands go through `pipeline`, which first drops the replies still owed to posted
 * commands; `run` is a pipeline of one, and `eval` builds on `run`. A failed write or read in
 * these closes the context, and the next command connects anew. The readers at the end take a null
 * reply as well, so a broken connection and a malformed answer can be handled alike.
 */
#include "platform/lobby_redis.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <limits>

namespace platform::lobby::redis {
namespace lobby_redis {
constexpr std::size_t kDigestBytes = 40;

std::string addressText(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xff) + "." +
           std::to_string((address >> 8) & 0xff) + "." + std::to_string(address & 0xff);
}

// Only queues the command in the context's output buffer. Explicit lengths let an argument hold
// zero bytes, as packed binary values do.
void append(redisContext* c, const Command& command) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& arg : command) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    redisAppendCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lengths.data());
}
}  // namespace lobby_redis
using namespace lobby_redis;

void ReplyFree::operator()(redisReply* reply) const {
    freeReplyObject(reply);
}

std::optional<Endpoint> parseRedisUrl(std::string_view url) {
    constexpr std::string_view scheme = "redis://";
    if (!url.starts_with(scheme)) return std::nullopt;
    return parseEndpoint(url.substr(scheme.size()));
}

Connection::Connection(Endpoint at, int timeoutMs, bool boundedReads)
    : at_(at), timeoutMs_(timeoutMs), boundedReads_(boundedReads) {
    // A failure here is not reported: the context stays null and the next command tries again.
    reconnect();
}

Connection::~Connection() {
    close();
}

// An open context is not probed, so a server that went away is noticed only when a write or read
// fails.
bool Connection::connected() {
    return context_ != nullptr || reconnect();
}

bool Connection::reconnect() {
    close();
    // 2500 ms becomes 2 s and 500,000 microseconds.
    timeval wait{timeoutMs_ / 1000, (timeoutMs_ % 1000) * 1000};
    redisContext* c = redisConnectWithTimeout(addressText(at_.address).c_str(), at_.port, wait);
    if (!c) return false;
    // A zero timeval means no limit on the wait.
    const timeval readWait = boundedReads_ ? wait : timeval{0, 0};
    // hiredis reports a failed connect through `err` on a context that must still be freed.
    if (c->err || redisSetTimeout(c, readWait) != REDIS_OK) {
        redisFree(c);
        return false;
    }
    context_ = c;
    // Another connection may reach a restarted server without the scripts, so each is loaded again
    // on first use.
    digests_.clear();
    return true;
}

void Connection::close() {
    if (context_) redisFree(context_);
    context_ = nullptr;
    // Owed replies die with their socket; a count left over would make `pipeline` drop answers of
    // the new connection.
    unread_ = 0;
}

int Connection::socket() const {
    return context_ ? context_->fd : -1;
}

Reply Connection::run(const Command& command) {
    auto replies = pipeline(std::span(&command, 1));
    if (replies.empty()) return nullptr;
    return std::move(replies.front());
}

bool Connection::post(const Command& command) {
    if (!connected()) return false;
    append(context_, command);
    int done = 0;
    // One write may send only part of the buffer; `done` is set once it is empty.
    while (!done) {
        if (redisBufferWrite(context_, &done) != REDIS_OK) {
            close();
            return false;
        }
    }
    ++unread_;
    return true;
}

std::vector<Reply> Connection::pipeline(std::span<const Command> commands) {
    if (!connected()) return {};
    for (const Command& command : commands) append(context_, command);
    // Replies come in the order of the commands: after two posts, a pipeline of three reads five
    // replies and drops the first two.
    for (; unread_ > 0; --unread_) {
        void* reply = nullptr;
        if (redisGetReply(context_, &reply) != REDIS_OK || !reply) {
            close();
            return {};
        }
        freeReplyObject(reply);
    }
    std::vector<Reply> replies;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        void* reply = nullptr;
        if (redisGetReply(context_, &reply) != REDIS_OK || !reply) {
            // Replies already read are discarded too, so the caller gets all or none. The commands
            // are not sent again, though the server may have run some.
            close();
            return {};
        }
        replies.emplace_back(static_cast<redisReply*>(reply));
    }
    return replies;
}

// Neither reconnects nor looks at `unread_`, so the reply to a posted command comes out here
// instead of being dropped.
Reply Connection::next() {
    if (!context_) return nullptr;
    void* reply = nullptr;
    if (redisGetReply(context_, &reply) != REDIS_OK || !reply) return nullptr;
    return Reply(static_cast<redisReply*>(reply));
}

Reply Connection::eval(const Script& script, std::span<const std::string> keys,
                       std::span<const std::string> args) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Must come before the lookup, as reconnecting clears the digests.
        if (!connected()) return nullptr;
        std::string digest;
        for (const auto& [loaded, sha] : digests_) {
            // Scripts are told apart by address, so a Script must stay in place with its text
            // unchanged while the connection is used.
            if (loaded == &script) digest = sha;
        }
        if (digest.empty()) {
            Reply loaded = run({"SCRIPT", "LOAD", script.text});
            auto sha = textOf(loaded.get(), kDigestBytes);
            if (!sha || sha->size() != kDigestBytes) return nullptr;
            // Copied because `sha` points into `loaded`, which is freed at the end of this block.
            digest = *sha;
            digests_.emplace_back(&script, digest);
        }
        // The key count tells the server where the keys end and the arguments begin.
        Command command = {"EVALSHA", digest, std::to_string(keys.size())};
        command.insert(command.end(), keys.begin(), keys.end());
        command.insert(command.end(), args.begin(), args.end());
        Reply reply = run(command);
        if (!reply || !isError(reply.get())) return reply;
        if (std::string_view(reply->str, reply->len).starts_with("NOSCRIPT")) {
            digests_.clear();  // the server forgot its scripts: load them again
            continue;
        }
        return reply;
    }
    return nullptr;
}

std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    // The largest 64-bit value has 20 digits; a 20-digit text above it fails in from_chars, which
    // also takes no sign or space here.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A negative value can come only from an integer reply; the text "-5" gives nothing.
std::optional<std::int64_t> integerOf(const redisReply* reply) {
    if (!reply) return std::nullopt;
    if (reply->type == REDIS_REPLY_INTEGER) return reply->integer;
    auto value = unsignedOf(reply);
    if (!value || *value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

std::optional<std::uint64_t> unsignedOf(const redisReply* reply) {
    if (!reply) return std::nullopt;
    if (reply->type == REDIS_REPLY_INTEGER) {
        if (reply->integer < 0) return std::nullopt;
        return static_cast<std::uint64_t>(reply->integer);
    }
    auto text = textOf(reply, 20);
    return text ? parseUnsigned(*text) : std::nullopt;
}

// The view points into the reply and must not outlive it.
std::optional<std::string_view> textOf(const redisReply* reply, std::size_t max) {
    if (!reply || (reply->type != REDIS_REPLY_STRING && reply->type != REDIS_REPLY_STATUS))
        return std::nullopt;
    if (reply->len > max || (reply->len > 0 && !reply->str)) return std::nullopt;
    return std::string_view(reply->str, reply->len);
}

// An empty array gives an empty span, a wrong reply gives nothing. Elements are checked for null,
// so callers may dereference them.
std::optional<std::span<redisReply*>> arrayOf(const redisReply* reply, std::size_t max) {
    if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements > max) return std::nullopt;
    if (reply->elements == 0) return std::span<redisReply*>();
    if (!reply->element) return std::nullopt;
    for (std::size_t i = 0; i < reply->elements; ++i) {
        if (!reply->element[i]) return std::nullopt;
    }
    return std::span<redisReply*>(reply->element, reply->elements);
}

bool isNil(const redisReply* reply) {
    return reply && reply->type == REDIS_REPLY_NIL;
}

bool isError(const redisReply* reply) {
    return reply && reply->type == REDIS_REPLY_ERROR;
}
}  // namespace platform::lobby::redis

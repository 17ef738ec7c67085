/*
 * Keeps lobbies, signed-on users and events in Redis, so that several front-ends share them. State
 * changes run as Lua scripts through eval, and the lobby scripts answer with the resulting lobby,
 * which parseLobby checks before it becomes a StoredLobby. Events take a second connection:
 * publish sends them, and a listener thread in every front-end hands those of the others to the
 * delivery callback. Commands share one connection under lock_, while eventsLock_ and
 * deliveryLock_ guard the listener's socket and the callback. Entries live for liveMs, so renew
 * must be called more often than that. Searches read an index or the whole list, and remove what
 * has expired as they go.
 */
#include "platform/lobby_redis_store.h"

#include "platform/lobby_redis_scripts.h"

#include <hiredis/hiredis.h>

#include <sys/socket.h>
#include <algorithm>
#include <chrono>
#include <random>

namespace platform::lobby {
namespace lobby_redis_store {
using redis::arrayOf;
using redis::Command;
using redis::integerOf;
using redis::isError;
using redis::isNil;
using redis::parseUnsigned;
using redis::Reply;
using redis::Script;
using redis::textOf;
using redis::unsignedOf;
// Lobby ids are this base plus the lobby's number (1 to 2^40 - 1), so none is a small number or
// a user id, and ids grow with age across every front-end.
constexpr std::uint64_t kLobbyBase = 0x0186'0100'0000'0000ull;
// One past the largest number. create refuses numbers from here on, and numberOf refuses ids that
// would need one.
constexpr std::uint64_t kNumberEnd = 1ull << 40;
constexpr std::size_t kReadBatch = 64;           // lobbies read in one round trip
constexpr std::size_t kScanChunk = 256;          // numbers a search without an index takes at once
constexpr std::size_t kCandidatesMax = 1 << 20;  // index entries one search reads at most
constexpr auto kSubscribeWait = std::chrono::seconds(5);

// The base itself gives nothing, as lobby numbers start at 1: base + 1 is lobby 1. renew relies on
// this to turn an id that is no lobby's into 0.
std::optional<std::uint64_t> numberOf(std::uint64_t id) {
    if (id <= kLobbyBase || id - kLobbyBase >= kNumberEnd) return std::nullopt;
    return id - kLobbyBase;
}

// The number of a decimal text of at most 15 significant digits (exact as a score), after
// leading zeros; nothing for other texts.
std::optional<std::uint64_t> smallNumber(std::string_view v) {
    if (v.empty() || v.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // "007" gives 7 and "000" gives 0.
    const std::size_t first = v.find_first_not_of('0');
    if (first == std::string_view::npos) return 0;
    // A double holds whole numbers exactly up to 2^53, which has 16 digits, so 15 digits fit
    // whatever they are. The index script scores longer ones +inf, and no range can be built from
    // them.
    if (v.size() - first > 15) return std::nullopt;
    return parseUnsigned(v.substr(first));
}

// The game mode as the index keys it: a decimal text without its leading zeros, else as written.
std::string modeKey(std::string_view v) {
    // Must agree with normal() in the script prelude, which names the index when data is written:
    // "007" becomes "7", "000" becomes "0", and an empty text stays empty. If the two differed, a
    // search would read an index that no write fills.
    if (v.empty() || v.find_first_not_of("0123456789") != std::string_view::npos)
        return std::string(v);
    const std::size_t first = v.find_first_not_of('0');
    return first == std::string_view::npos ? "0" : std::string(v.substr(first));
}

// Checks the range before narrowing: cast first, a limit of 65536 would turn into 0 in 16 bits.
template <class T>
std::optional<T> boundedOf(const redisReply* reply, std::uint64_t most) {
    auto value = unsignedOf(reply);
    if (!value || *value > most) return std::nullopt;
    return static_cast<T>(*value);
}

// Takes the nine entries in the order readLobby returns them, and gives a whole lobby or nothing.
// A script's plain 0 (refused or gone) is not nine entries, so it ends up as nothing too. The
// number is passed in because the reply doesn't carry it.
std::optional<StoredLobby> parseLobby(const redisReply* reply, std::uint64_t number) {
    auto fields = arrayOf(reply, 9);
    if (!fields || fields->size() != 9) return std::nullopt;
    const auto& f = *fields;
    StoredLobby lobby;
    lobby.id = kLobbyBase + number;
    auto owner = unsignedOf(f[0]);
    auto type = boundedOf<std::uint8_t>(f[1], 3);
    auto joinable = boundedOf<std::uint8_t>(f[2], 1);
    auto limit = boundedOf<std::uint16_t>(f[3], kLobbyMembersMax);
    auto token = unsignedOf(f[4]);
    auto keys = arrayOf(f[5], kLobbyKeysMax);
    auto values = arrayOf(f[6], kLobbyKeysMax);
    auto members = arrayOf(f[7], kLobbyMembersMax);
    auto revision = unsignedOf(f[8]);
    // Keys and values come from two separate structures and are paired by position, so their
    // counts must match. A lobby without data has two empty lists and passes.
    if (!owner || !type || !joinable || !limit || *limit == 0 || !token || !keys || !values ||
        !members || !revision || keys->size() != values->size()) {
        return std::nullopt;
    }
    lobby.ownerId = *owner;
    lobby.type = static_cast<LobbyType>(*type);
    lobby.joinable = *joinable != 0;
    lobby.memberLimit = *limit;
    lobby.token = *token;
    lobby.revision = *revision;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        auto key = textOf((*keys)[i], kLobbyKeyMax);
        auto value = textOf((*values)[i], kLobbyValueMax);
        if (!key || !value) return std::nullopt;
        lobby.data.emplace_back(*key, *value);
    }
    for (const redisReply* m : *members) {
        auto id = unsignedOf(m);
        if (!id) return std::nullopt;
        lobby.members.push_back(*id);
    }
    return lobby;
}

// Fields in the order users() asks for them: n, a, d, p, b. HMGET on a missing hash answers with
// five nils rather than an error, so a nil first field means that the user isn't signed on.
std::optional<StoredUser> parseUser(const redisReply* reply, std::uint64_t id) {
    auto fields = arrayOf(reply, 5);
    if (!fields || fields->size() != 5 || isNil((*fields)[0])) return std::nullopt;
    const auto& f = *fields;
    auto persona = textOf(f[0], kLobbyPersonaMax);
    auto app = boundedOf<std::uint32_t>(f[1], 0xffffffffu);
    auto address = boundedOf<std::uint32_t>(f[2], 0xffffffffu);
    auto port = boundedOf<std::uint16_t>(f[3], 0xffff);
    auto lobby = unsignedOf(f[4]);
    if (!persona || !app || !address || !port || !lobby) return std::nullopt;
    return StoredUser{id, std::string(*persona), *app, *address, *port, *lobby};
}

// Lowest byte first, whatever the machine's own order, so that front-ends on different machines
// read the same value: 0x0102 is sent as 02 01 and six zero bytes.
void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// The caller must pass at least 8 bytes. The cast through unsigned char keeps a byte such as 0x80
// from being sign-extended over the higher bytes.
std::uint64_t getU64(std::string_view in) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{static_cast<unsigned char>(in[i])} << (8 * i);
    return v;
}

// Three numbers of 8 bytes, at offsets 0, 8 and 16; publish and listen must agree on them.
constexpr std::size_t kEventHead = 24;  // front-end, user, about
}  // namespace lobby_redis_store
using namespace lobby_redis_store;

// Returns a store only once its listener has subscribed, else null. The lock is taken before the
// thread starts and given up inside wait_for, so the listener can't report its subscription before
// the wait is in place.
std::unique_ptr<RedisLobbyStore> RedisLobbyStore::connect(Options options) {
    std::unique_ptr<RedisLobbyStore> store(new RedisLobbyStore(std::move(options)));
    if (!store->commands_.connected()) return nullptr;
    std::unique_lock guard(store->eventsLock_);
    store->listener_ = std::thread([s = store.get()] { s->listen(); });
    // Events published from now on reach this front-end.
    const bool subscribed = store->subscribedChanged_.wait_for(guard, kSubscribeWait,
                                                               [&] { return store->subscribed_; });
    // Released before the store can be destroyed, as the destructor takes this lock too.
    guard.unlock();
    if (!subscribed) return nullptr;
    return store;
}

// The front-end's number is made of two 32-bit random draws and is new for each store. It marks
// the sign-ons made here and lets listen recognise its own events.
RedisLobbyStore::RedisLobbyStore(Options options)
    : options_(std::move(options)),
      frontEnd_(std::random_device{}() | std::uint64_t{std::random_device{}()} << 32),
      commands_(options_.at),
      events_(options_.at, 2000, false) {}

RedisLobbyStore::~RedisLobbyStore() {
    // Set before the lock is taken: listen checks it again under that lock before subscribing, so
    // it either sees the stop or has already stored the socket that is shut down below.
    stopping_ = true;
    {
        std::lock_guard guard(eventsLock_);
        // Shutdown wakes a listener blocked in next(); closing is left to the listener, which is
        // still using the connection.
        if (eventsSocket_ >= 0) ::shutdown(eventsSocket_, SHUT_RDWR);
    }
    // There is no thread to join when connect gave up before starting it.
    if (listener_.joinable()) listener_.join();
}

// The listener calls the delivery while holding this lock, so once this returns the previous one
// is no longer running. An empty delivery makes listen drop the events.
void RedisLobbyStore::setDelivery(Delivery delivery) {
    std::lock_guard guard(deliveryLock_);
    delivery_ = std::move(delivery);
}

// Each pass of the outer loop is one subscription, from SUBSCRIBE to the loss of the connection.
// Redis keeps no published messages, so events sent between two passes don't reach this front-end.
void RedisLobbyStore::listen() {
    const std::string channel = options_.prefix + "events";
    while (!stopping_) {
        {
            std::lock_guard guard(eventsLock_);
            if (stopping_) break;
            Reply subscribed = events_.run({"SUBSCRIBE", channel});
            if (subscribed && !isError(subscribed.get())) {
                eventsSocket_ = events_.socket();
                subscribed_ = true;
                subscribedChanged_.notify_all();
            }
        }
        // Read without the lock because this thread is the one that changes the socket; the
        // destructor just reads it.
        while (eventsSocket_ >= 0 && !stopping_) {
            Reply message = events_.next();
            if (!message) break;
            auto parts = arrayOf(message.get(), 3);
            if (!parts || parts->size() != 3) continue;
            auto kind = textOf((*parts)[0], 16);
            auto payload = textOf((*parts)[2], kEventHead + kLobbyRecordHead + kLobbyRecordMax);
            // Redis sends a message as its kind, the channel and the payload. The size check has
            // to come before the head is read, as the reads below take 24 bytes for granted.
            if (!kind || *kind != "message" || !payload || payload->size() < kEventHead) continue;
            if (getU64(*payload) == frontEnd_) continue;  // this front-end's own event
            const std::uint64_t user = getU64(payload->substr(8));
            const std::uint64_t about = getU64(payload->substr(16));
            const std::string_view record = payload->substr(kEventHead);
            if (user != 0) {
                // Only one whole record is passed on to a client.
                RecordStream stream;
                stream.feed(record);
                auto r = stream.next();
                // The record's own length must account for all the bytes: a cut record gives no
                // result, and one followed by more bytes is shorter than the whole.
                if (!r || r->payload.size() + kLobbyRecordHead != record.size()) continue;
            }
            std::lock_guard guard(deliveryLock_);
            if (delivery_) delivery_(user, about, std::string(record));
        }
        {
            std::lock_guard guard(eventsLock_);
            // Cleared under the lock before closing, so the destructor can't shut down a
            // descriptor number that the system has since given to something else.
            eventsSocket_ = -1;
            events_.close();
        }
        // The server went away: try again shortly (the commands fail meanwhile).
        if (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// Commands and their replies share one connection, so the lock spans the whole exchange. The
// scripts build their key names from the prefix in the arguments, hence the empty key list.
Reply RedisLobbyStore::eval(const Script& script, std::vector<std::string> args) {
    std::lock_guard guard(lock_);
    return commands_.eval(script, {}, args);
}

// The payload is the 24-byte head (front-end, user, about) followed by the record as it is. Redis
// also returns it to this front-end's own listener, which knows it by the first number.
void RedisLobbyStore::publish(std::uint64_t user, std::uint64_t about, std::string_view record) {
    std::string payload;
    putU64(payload, frontEnd_);
    putU64(payload, user);
    putU64(payload, about);
    payload += record;
    std::lock_guard guard(lock_);
    commands_.post({"PUBLISH", options_.prefix + "events", std::move(payload)});
}

// The script refuses a user who already has an entry, whichever front-end made it, until that
// entry is signed off or expires. A failed command counts as refused.
bool RedisLobbyStore::signOn(const StoredUser& u) {
    Reply r = eval(redis::kSignOnScript,
                   {options_.prefix, std::to_string(u.userId), u.persona, std::to_string(u.appId),
                    std::to_string(u.address), std::to_string(u.peerPort),
                    std::to_string(frontEnd_), std::to_string(options_.liveMs)});
    return integerOf(r.get()) == 1;
}

// Passing the front-end keeps a late sign-off from removing a newer sign-on: if the entry expired
// and the user signed on elsewhere, the script finds another front-end in it and leaves it alone.
void RedisLobbyStore::signOff(std::uint64_t userId) {
    eval(redis::kSignOffScript,
         {options_.prefix, std::to_string(userId), std::to_string(frontEnd_)});
}

// Stores the full lobby id, which parseUser gives back unchanged, whereas the lobby scripts take
// the number.
void RedisLobbyStore::setUserLobby(std::uint64_t userId, std::uint64_t lobbyId) {
    eval(redis::kSetUserLobbyScript, {options_.prefix, std::to_string(userId),
                                      std::to_string(lobbyId), std::to_string(frontEnd_)});
}

// Extends the user's entry, and the lobby's keys if this user owns it; renewals by other members
// don't keep a lobby alive. An entry that has already expired isn't brought back.
void RedisLobbyStore::renew(std::uint64_t userId, std::uint64_t lobbyId) {
    const std::uint64_t number = numberOf(lobbyId).value_or(0);
    eval(redis::kRenewScript, {options_.prefix, std::to_string(userId), std::to_string(number),
                               std::to_string(options_.liveMs)});
}

// Replies come in the order of the commands, so reply i belongs to ids[i]. Users who aren't signed
// on are left out, and the result can be shorter than ids.
std::vector<StoredUser> RedisLobbyStore::users(std::span<const std::uint64_t> ids) {
    std::vector<Command> commands;
    for (std::uint64_t id : ids) {
        commands.push_back(
            {"HMGET", options_.prefix + "U:" + std::to_string(id), "n", "a", "d", "p", "b"});
    }
    std::vector<Reply> replies;
    if (!commands.empty()) {
        std::lock_guard guard(lock_);
        replies = commands_.pipeline(commands);
    }
    std::vector<StoredUser> out;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        if (auto user = parseUser(replies[i].get(), ids[i])) out.push_back(std::move(*user));
    }
    return out;
}

std::vector<StoredUser> RedisLobbyStore::everyone() {
    const std::string online = options_.prefix + "online";
    Reply r;
    {
        std::lock_guard guard(lock_);
        // The end of ZRANGE is inclusive, hence the minus one. Everyone has score 0, so Redis
        // orders the ids as text: "10" comes before "9".
        r = commands_.run({"ZRANGE", online, "0", std::to_string(kLobbyFriendsMax - 1)});
    }
    auto listed = arrayOf(r.get(), kLobbyFriendsMax);
    if (!listed) return {};
    std::vector<std::uint64_t> ids;
    for (const redisReply* e : *listed) {
        if (auto id = unsignedOf(e)) ids.push_back(*id);
    }
    std::vector<StoredUser> out = users(ids);
    // Users whose entries expired with their front-end leave the list when read.
    std::vector<Command> stale;
    for (std::uint64_t id : ids) {
        if (std::none_of(out.begin(), out.end(), [&](auto& u) { return u.userId == id; }))
            stale.push_back({"ZREM", online, std::to_string(id)});
    }
    if (!stale.empty()) {
        std::lock_guard guard(lock_);
        commands_.pipeline(stale);
    }
    return out;
}

// The script answers with the number alone, so the lobby is put together here from what was sent.
// What isn't set, such as joinable and the revision, must agree by default with the 1 the script
// writes for both.
std::optional<StoredLobby> RedisLobbyStore::create(std::uint64_t owner, LobbyType type,
                                                   std::uint16_t limit, std::uint64_t token) {
    Reply r = eval(redis::kCreateScript,
                   {options_.prefix, std::to_string(owner), std::to_string(static_cast<int>(type)),
                    std::to_string(limit), std::to_string(token), std::to_string(options_.liveMs)});
    auto number = integerOf(r.get());
    if (!number || *number <= 0 || static_cast<std::uint64_t>(*number) >= kNumberEnd)
        return std::nullopt;
    StoredLobby lobby;
    lobby.id = kLobbyBase + static_cast<std::uint64_t>(*number);
    lobby.ownerId = owner;
    lobby.type = type;
    lobby.memberLimit = limit;
    lobby.token = token;
    lobby.members.push_back(owner);
    return lobby;
}

// A number ends up in gone when the script answered 0 for it. If the whole reply fails, gone stays
// as it was, so a lost connection doesn't make list drop live lobbies from the indexes. An entry
// that can't be parsed goes to neither list.
std::vector<StoredLobby> RedisLobbyStore::read(std::span<const std::uint64_t> numbers,
                                               std::vector<std::uint64_t>& gone) {
    std::vector<std::string> args = {options_.prefix};
    for (std::uint64_t n : numbers) args.push_back(std::to_string(n));
    Reply r = eval(redis::kReadScript, std::move(args));
    auto entries = arrayOf(r.get(), numbers.size());
    std::vector<StoredLobby> out;
    if (!entries || entries->size() != numbers.size()) return out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (integerOf((*entries)[i]) == 0) {
            gone.push_back(numbers[i]);
        } else if (auto lobby = parseLobby((*entries)[i], numbers[i])) {
            out.push_back(std::move(*lobby));
        }
    }
    return out;
}

std::optional<StoredLobby> RedisLobbyStore::lobby(std::uint64_t id) {
    auto number = numberOf(id);
    if (!number) return std::nullopt;
    std::vector<std::uint64_t> gone;
    auto found = read(std::span(&*number, 1), gone);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

// Nothing means that the lobby is gone, the user isn't its owner, a new key would exceed
// kLobbyKeysMax, or the command failed. A key that already exists can still be changed at the
// bound.
std::optional<StoredLobby> RedisLobbyStore::setData(std::uint64_t id, std::uint64_t owner,
                                                    const std::string& key,
                                                    const std::string& value) {
    auto number = numberOf(id);
    if (!number) return std::nullopt;
    Reply r = eval(redis::kSetDataScript,
                   {options_.prefix, std::to_string(*number), std::to_string(owner), key, value,
                    std::to_string(kLobbyKeysMax), std::to_string(options_.liveMs)});
    return parseLobby(r.get(), *number);
}

// The script writes field and value unchecked, so the ranges are enforced here and must match
// those parseLobby accepts.
std::optional<StoredLobby> RedisLobbyStore::setProperty(std::uint64_t id, std::uint64_t owner,
                                                        LobbyProperty which, std::uint32_t value) {
    auto number = numberOf(id);
    if (!number) return std::nullopt;
    std::string field;
    switch (which) {
        case LobbyProperty::Type:
            if (value > 3) return std::nullopt;
            field = "t";
            break;
        case LobbyProperty::Joinable:
            field = "j";
            // The join script compares this field with '1', so any other non-zero value would
            // close the lobby.
            value = value != 0 ? 1 : 0;
            break;
        case LobbyProperty::MemberLimit:
            // A limit below the present number of members is accepted: nobody is removed, but
            // joins are refused until enough have left.
            if (value == 0 || value > kLobbyMembersMax) return std::nullopt;
            field = "l";
            break;
    }
    Reply r = eval(redis::kSetPropertyScript,
                   {options_.prefix, std::to_string(*number), std::to_string(owner), field,
                    std::to_string(value), std::to_string(options_.liveMs)});
    return parseLobby(r.get(), *number);
}

// The script looks for the user before it checks type, joinable and limit, so a member who joins
// again succeeds with wasMember set even when the lobby is full or closed.
JoinOutcome RedisLobbyStore::join(std::uint64_t id, std::uint64_t user) {
    JoinOutcome out;
    auto number = numberOf(id);
    if (!number) {
        out.response = EnterResponse::DoesntExist;
        return out;
    }
    Reply r = eval(redis::kJoinScript, {options_.prefix, std::to_string(*number),
                                        std::to_string(user), std::to_string(options_.liveMs)});
    auto parts = arrayOf(r.get(), 3);
    auto response = parts && !parts->empty() ? integerOf((*parts)[0]) : std::nullopt;
    if (!response || *response < 1 || *response > 4) return out;  // Error
    if (*response != 1) {
        // The script's codes are used as enum values directly: 2 gone, 3 closed, 4 full. Changing
        // either side means changing both.
        out.response = static_cast<EnterResponse>(*response);
        return out;
    }
    auto lobby = parts->size() == 3 ? parseLobby((*parts)[2], *number) : std::nullopt;
    if (!lobby) return out;
    out.response = EnterResponse::Success;
    out.wasMember = integerOf((*parts)[1]) == 1;
    out.lobby = std::move(*lobby);
    return out;
}

// When the owner leaves, the script hands the lobby to the first in the member list, the one who
// joined earliest, and the returned lobby already names the new owner. When the last member
// leaves, the lobby is deleted and none is returned.
LeaveOutcome RedisLobbyStore::leave(std::uint64_t id, std::uint64_t user) {
    LeaveOutcome out;
    auto number = numberOf(id);
    if (!number) return out;
    Reply r = eval(redis::kLeaveScript, {options_.prefix, std::to_string(*number),
                                         std::to_string(user), std::to_string(options_.liveMs)});
    auto parts = arrayOf(r.get(), 3);
    if (!parts || parts->empty() || integerOf((*parts)[0]) != 1) return out;
    out.wasMember = true;
    out.deleted = parts->size() >= 2 && integerOf((*parts)[1]) == 1;
    if (out.deleted) return out;
    auto lobby = parts->size() == 3 ? parseLobby((*parts)[2], *number) : std::nullopt;
    if (!lobby) {
        out.deleted = true;  // nothing readable is left to tell the members about
        return out;
    }
    out.lobby = std::move(*lobby);
    return out;
}

// The script first walks the whole list to drop expired lobbies, so the cost grows with the list.
// A failed command counts as 0.
std::size_t RedisLobbyStore::lobbyCount() {
    Reply r = eval(redis::kCountScript, {options_.prefix});
    auto count = integerOf(r.get());
    return count && *count > 0 ? static_cast<std::size_t>(*count) : 0;
}

// Gives the numbers of lobbies that may match, in ascending order; list still has to test each
// one. Indexes exist per game mode, so without an equality filter on GameMode, indexes stays empty
// and list has to scan everything.
std::vector<std::uint64_t> RedisLobbyStore::candidates(std::span<const Filter> filters,
                                                       std::vector<std::string>& indexes) {
    auto mode = std::find_if(filters.begin(), filters.end(), [](const Filter& f) {
        return f.key == "GameMode" && f.comparison == static_cast<std::int32_t>(Comparison::Equal);
    });
    if (mode == filters.end()) return {};
    // Narrow by the first other key compared with a number, else by the game mode itself.
    std::string key = "GameMode";
    for (const Filter& f : filters) {
        if (f.key != "GameMode" && smallNumber(f.value) && f.comparison >= -2 &&
            f.comparison <= 2) {
            key = f.key;
            break;
        }
    }
    // Filters on the chosen key are merged into one score range, "(" marking an exclusive end: at
    // least 10 and less than 20 gives "10" and "(20". An equality sets both ends.
    std::string low = "-inf", high = "+inf";
    std::optional<std::uint64_t> lowValue, highValue;
    for (const Filter& f : filters) {
        auto v = smallNumber(f.value);
        if (f.key != key || !v) continue;
        const auto c = static_cast<Comparison>(f.comparison);
        const bool exclusive = c == Comparison::Less || c == Comparison::Greater;
        if (c != Comparison::Less && c != Comparison::EqualOrLess && c != Comparison::Equal &&
            c != Comparison::Greater && c != Comparison::EqualOrGreater)
            continue;
        // Of two bounds the tighter one wins; at equal values the later filter decides whether the
        // end is exclusive. That can leave the range slightly wide, which costs extra reads but no
        // wrong results, as list tests the lobbies again.
        if (c != Comparison::Less && c != Comparison::EqualOrLess &&
            (!lowValue || *v >= *lowValue)) {
            lowValue = *v;
            low = (exclusive ? "(" : "") + std::to_string(*v);
        }
        if (c != Comparison::Greater && c != Comparison::EqualOrGreater &&
            (!highValue || *v <= *highValue)) {
            highValue = *v;
            high = (exclusive ? "(" : "") + std::to_string(*v);
        }
    }
    const std::string mk = modeKey(mode->value);
    // Built just as index() does in the prelude. The length keeps names apart: mode "a:b" with key
    // "c" is "3:a:b:c", mode "a" with key "b:c" is "1:a:b:c".
    const std::string tail = std::to_string(mk.size()) + ":" + mk + ":" + key;
    indexes = {options_.prefix + "ix:" + tail, options_.prefix + "is:" + tail};
    // Values that aren't numbers have no place in a score range, so their whole set is read as
    // well.
    const Command commands[] = {{"ZRANGEBYSCORE", indexes[0], low, high},
                                {"ZRANGE", indexes[1], "0", "-1"}};
    std::vector<Reply> replies;
    {
        std::lock_guard guard(lock_);
        replies = commands_.pipeline(commands);
    }
    std::vector<std::uint64_t> numbers;
    for (const Reply& reply : replies) {
        auto entries = arrayOf(reply.get(), kCandidatesMax);
        if (!entries) continue;
        for (const redisReply* e : *entries) {
            auto n = unsignedOf(e);
            if (n && *n > 0 && *n < kNumberEnd) numbers.push_back(*n);
        }
    }
    // The two sets are read by separate commands, so a lobby whose value changes in between can
    // appear in both. Sorting also puts the oldest lobbies first, as in the full scan.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::vector<StoredLobby> RedisLobbyStore::list(std::span<const Filter> filters, std::size_t most) {
    std::vector<StoredLobby> out;
    // The limit is tested after a lobby is added, so without this a limit of 0 could still return
    // one.
    if (most == 0) return out;
    std::vector<std::string> indexes = {};
    std::vector<std::uint64_t> planned = candidates(filters, indexes);
    indexes.push_back(options_.prefix + "lobbies");
    // Reads the lobbies of these numbers in order; true once the answer is full.
    auto consider = [&](std::span<const std::uint64_t> numbers) {
        for (std::size_t at = 0; at < numbers.size(); at += kReadBatch) {
            std::vector<std::uint64_t> gone;
            auto batch = numbers.subspan(at, std::min(kReadBatch, numbers.size() - at));
            for (StoredLobby& lobby : read(batch, gone)) {
                // All filters are tested again here: the index covers one key, and keeps entries
                // under a former game mode.
                if (listable(lobby, filters)) out.push_back(std::move(lobby));
                if (out.size() >= most) break;
            }
            // Expired lobbies leave what they were found through.
            std::vector<Command> drops;
            for (std::uint64_t n : gone) {
                for (const std::string& index : indexes)
                    drops.push_back({"ZREM", index, std::to_string(n)});
            }
            // Runs before the full answer is reported, so the last batch is tidied as well.
            // Lobbies deleted by the leave script also lose their index entries here.
            if (!drops.empty()) {
                std::lock_guard guard(lock_);
                commands_.pipeline(drops);
            }
            if (out.size() >= most) return true;
        }
        return false;
    };
    // candidates names two indexes or none, so with the full list added there are three names or
    // one.
    if (indexes.size() > 1) {
        consider(planned);
        return out;
    }
    // The scan goes on from a score, which in this set is the lobby's number: after a chunk ending
    // at 300 it asks for "(300". An offset would skip live lobbies whenever consider removes
    // expired ones before it.
    std::string after = "-inf";
    for (;;) {
        Reply r;
        {
            std::lock_guard guard(lock_);
            r = commands_.run({"ZRANGEBYSCORE", indexes[0], after, "+inf", "LIMIT", "0",
                               std::to_string(kScanChunk)});
        }
        auto entries = arrayOf(r.get(), kScanChunk);
        if (!entries || entries->empty()) break;
        std::vector<std::uint64_t> numbers;
        for (const redisReply* e : *entries) {
            auto n = unsignedOf(e);
            if (n && *n > 0 && *n < kNumberEnd) numbers.push_back(*n);
        }
        // Without a usable number there is nothing to continue from, so the scan ends.
        if (numbers.empty() || consider(numbers)) break;
        after = "(" + std::to_string(numbers.back());
    }
    return out;
}
}  // namespace platform::lobby

// The lobby client's calls.
#include "platform/lobby_client_local.h"

#include <algorithm>

namespace platform::lobby {
using Core = LobbyClient::Core;

namespace lobby_client {
// The result points into `s`, so it holds only while the caller keeps the lock and the snapshot
// stays unchanged; null when the user is not a member.
const Member* memberOf(const LobbySnapshot& s, std::uint64_t userId) {
    for (const Member& m : s.members) {
        if (m.userId == userId) return &m;
    }
    return nullptr;
}
}  // namespace lobby_client
using namespace lobby_client;

LobbyClient::LobbyClient(std::shared_ptr<Core> core) : core_(std::move(core)) {}

LobbyClient::~LobbyClient() {
    // The core is shared: an in-process session link can hold it for the length of a record, and
    // the TCP reader works on it by reference. Ending the connection here, not in the core's
    // destructor, stops the sink before the client is gone. After signOff() this does nothing.
    core_->shutdown();
}

std::uint64_t LobbyClient::userId() const {
    return core_->options().userId;
}

void LobbyClient::signOff() {
    core_->shutdown();
}

// Turns false for whatever ends the connection, signOff() included, because shutdown() also goes
// through onBroken().
bool LobbyClient::connected() const {
    std::lock_guard guard(core_->lock);
    return !core_->broken;
}

void LobbyClient::pump() {
    core_->pump();
}

CallId LobbyClient::createLobby(LobbyType type, int memberLimit) {
    // Out-of-range limits are clamped to what the 16-bit field can carry, not refused: -1 goes out
    // as 0 and 70000 as 65535. The directory gets the clamped number.
    const auto limit = static_cast<std::uint16_t>(std::clamp(memberLimit, 0, 0xffff));
    return core_->call(Msg::Create, Core::Kind::Create, 0,
                       [&](RecordWriter& w) { w.u8(static_cast<std::uint8_t>(type)).u16(limit); });
}

CallId LobbyClient::joinLobby(std::uint64_t lobbyId) {
    // The lobby id is also kept as the pending call's subject, so that fail() can name the lobby
    // in a LobbyEnter the directory never answered.
    return core_->call(Msg::Join, Core::Kind::Join, lobbyId,
                       [&](RecordWriter& w) { w.u64(lobbyId); });
}

void LobbyClient::leaveLobby(std::uint64_t lobbyId) {
    {
        std::lock_guard guard(core_->lock);
        // The current lobby is 0 when there is none, so without the zero test leaving lobby 0
        // would match and send a leave for no lobby.
        if (lobbyId == 0 || lobbyId != core_->lobbyId) return;
        // The lobby is forgotten before the directory hears of it, so getters on any thread treat
        // it as unknown at once. The lock ends with this block because sending a record takes it
        // again.
        core_->lobbyId = 0;
        core_->lobbies.erase(lobbyId);
    }
    core_->tell(Msg::Leave, [&](RecordWriter& w) { w.u64(lobbyId); });
}

std::uint64_t LobbyClient::currentLobby() const {
    std::lock_guard guard(core_->lock);
    return core_->lobbyId;
}

// Changes the local copy first and then tells the directory, so getLobbyData() shows the new value
// at once. The local edit leaves the snapshot's revision alone, so keep() lets a snapshot of the
// same or a later revision replace it.
bool LobbyClient::setLobbyData(std::uint64_t lobbyId, std::string_view key,
                               std::string_view value) {
    // An empty key is refused, but an empty value is stored like any other and does not remove the
    // key.
    if (key.empty() || key.size() > kLobbyKeyMax || value.size() > kLobbyValueMax) return false;
    {
        std::lock_guard guard(core_->lock);
        auto found = core_->lobbies.find(lobbyId);
        if (found == core_->lobbies.end() || found->second.ownerId != userId()) return false;
        auto& data = found->second.data;
        auto kv = std::find_if(data.begin(), data.end(), [&](auto& e) { return e.first == key; });
        // An existing key is overwritten even when the lobby is full; only a new key needs room.
        // With kLobbyKeysMax keys held, a further new one returns false and nothing is sent.
        if (kv != data.end()) {
            kv->second = value;
        } else if (data.size() < kLobbyKeysMax) {
            data.emplace_back(std::string(key), std::string(value));
        } else {
            return false;
        }
    }
    return core_->tell(Msg::SetData,
                       [&](RecordWriter& w) { w.u64(lobbyId).text(key).text(value); });
}

namespace lobby_client {
// Sends an owner's property change after checking ownership in what the client knows.
bool setProperty(Core& core, std::uint64_t self, std::uint64_t lobbyId, LobbyProperty which,
                 std::uint32_t value) {
    {
        std::lock_guard guard(core.lock);
        auto found = core.lobbies.find(lobbyId);
        if (found == core.lobbies.end() || found->second.ownerId != self) return false;
        LobbySnapshot& s = found->second;
        // Each property narrows the shared 32-bit value to its own field, while the record carries
        // it whole: joinable true travels as 1, a limit of 8 as 8.
        if (which == LobbyProperty::Type) s.type = static_cast<std::uint8_t>(value);
        if (which == LobbyProperty::Joinable) s.joinable = value != 0;
        if (which == LobbyProperty::MemberLimit) s.memberLimit = static_cast<std::uint16_t>(value);
    }
    return core.tell(Msg::SetProperty, [&](RecordWriter& w) {
        w.u64(lobbyId).u8(static_cast<std::uint8_t>(which)).u32(value);
    });
}
}  // namespace lobby_client

bool LobbyClient::setLobbyType(std::uint64_t lobbyId, LobbyType type) {
    return setProperty(*core_, userId(), lobbyId, LobbyProperty::Type,
                       static_cast<std::uint32_t>(type));
}

bool LobbyClient::setLobbyJoinable(std::uint64_t lobbyId, bool joinable) {
    return setProperty(*core_, userId(), lobbyId, LobbyProperty::Joinable, joinable ? 1 : 0);
}

bool LobbyClient::setLobbyMemberLimit(std::uint64_t lobbyId, int limit) {
    // Unlike createLobby(), a limit outside 1..kLobbyMembersMax is refused, not clamped.
    if (limit < 1 || limit > static_cast<int>(kLobbyMembersMax)) return false;
    return setProperty(*core_, userId(), lobbyId, LobbyProperty::MemberLimit,
                       static_cast<std::uint32_t>(limit));
}

std::optional<std::string> LobbyClient::getLobbyData(std::uint64_t lobbyId,
                                                     std::string_view key) const {
    std::lock_guard guard(core_->lock);
    auto found = core_->lobbies.find(lobbyId);
    if (found == core_->lobbies.end()) return std::nullopt;
    for (const auto& [k, v] : found->second.data) {
        // Returns a copy made under the lock, so a later record cannot change it under the caller.
        // A key stored with an empty value gives an empty string, which differs from no value.
        if (k == key) return v;
    }
    return std::nullopt;
}

std::uint64_t LobbyClient::getLobbyOwner(std::uint64_t lobbyId) const {
    std::lock_guard guard(core_->lock);
    auto found = core_->lobbies.find(lobbyId);
    return found == core_->lobbies.end() ? 0 : found->second.ownerId;
}

int LobbyClient::getNumLobbyMembers(std::uint64_t lobbyId) const {
    std::lock_guard guard(core_->lock);
    auto found = core_->lobbies.find(lobbyId);
    return found == core_->lobbies.end() ? 0 : static_cast<int>(found->second.members.size());
}

// Each call locks afresh, so the member list can change between getNumLobbyMembers() and this
// call. A loop over the indexes must accept 0 for a member who has gone, and may see the order
// shift.
std::uint64_t LobbyClient::getLobbyMemberByIndex(std::uint64_t lobbyId, int index) const {
    std::lock_guard guard(core_->lock);
    auto found = core_->lobbies.find(lobbyId);
    if (found == core_->lobbies.end() || index < 0) return 0;
    const auto& members = found->second.members;
    return static_cast<std::size_t>(index) < members.size() ? members[index].userId : 0;
}

int LobbyClient::getLobbyMemberLimit(std::uint64_t lobbyId) const {
    std::lock_guard guard(core_->lock);
    auto found = core_->lobbies.find(lobbyId);
    return found == core_->lobbies.end() ? 0 : found->second.memberLimit;
}

void LobbyClient::addRequestLobbyListStringFilter(std::string_view key, std::string_view value,
                                                  Comparison comparison) {
    std::lock_guard guard(core_->lock);
    // A filter past the count or size bounds is dropped without a sign to the caller, and the next
    // search goes out without that condition.
    if (core_->filters.size() >= kLobbyFiltersMax || key.size() > kLobbyKeyMax ||
        value.size() > kLobbyValueMax) {
        return;
    }
    core_->filters.push_back(
        {std::string(key), std::string(value), static_cast<std::int32_t>(comparison)});
}

void LobbyClient::addRequestLobbyListResultCountFilter(int count) {
    std::lock_guard guard(core_->lock);
    // Holds for one search only: requestLobbyList() puts the count back to kLobbyListMax. A
    // negative count becomes 0.
    core_->resultCount = static_cast<std::uint32_t>(std::clamp<int>(count, 0, kLobbyListMax));
}

CallId LobbyClient::requestLobbyList() {
    std::vector<Filter> filters;
    std::uint32_t count = 0;
    {
        std::lock_guard guard(core_->lock);
        // Filters and count are taken in one locked step, so a filter added by another thread
        // meanwhile belongs to the next search. They are used up even if sending then fails, and a
        // retry must add them again.
        filters.swap(core_->filters);
        count = core_->resultCount;
        core_->resultCount = static_cast<std::uint32_t>(kLobbyListMax);
    }
    return core_->call(Msg::List, Core::Kind::List, 0, [&](RecordWriter& w) {
        w.u32(static_cast<std::uint32_t>(filters.size()));
        for (const Filter& f : filters) writeFilter(w, f);
        w.u32(count);
    });
}

std::uint64_t LobbyClient::getLobbyByIndex(int index) const {
    std::lock_guard guard(core_->lock);
    const auto& list = core_->lastList;
    // Indexes past the end and negative ones give 0, so a caller can walk up from 0 until it meets
    // 0.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[index] : 0;
}

bool LobbyClient::requestLobbyData(std::uint64_t lobbyId) {
    // The call id is reduced to a yes or no because LobbyDataUpdate carries none; the caller
    // matches the answer by lobby id, which is why the id is also the call's subject.
    return core_->call(Msg::RequestData, Core::Kind::Data, lobbyId,
                       [&](RecordWriter& w) { w.u64(lobbyId); }) != 0;
}

std::optional<Member> LobbyClient::memberEndpoint(std::uint64_t lobbyId,
                                                  std::uint64_t userId) const {
    std::lock_guard guard(core_->lock);
    auto found = core_->lobbies.find(lobbyId);
    if (found == core_->lobbies.end()) return std::nullopt;
    const Member* m = memberOf(found->second, userId);
    // Copies the member out while the lock is held, since the pointer from memberOf() would dangle
    // once a newer snapshot replaced this one.
    return m ? std::optional<Member>(*m) : std::nullopt;
}

std::uint64_t LobbyClient::lobbyToken(std::uint64_t lobbyId) const {
    std::lock_guard guard(core_->lock);
    auto found = core_->lobbies.find(lobbyId);
    // Gives 0 for a lobby without a snapshot, which includes one just left, as leaveLobby() erases
    // it.
    return found == core_->lobbies.end() ? 0 : found->second.token;
}
}  // namespace platform::lobby

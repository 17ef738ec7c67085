#include "platform/lobby_protocol.h"

#include <algorithm>

namespace platform::lobby {
namespace lobby_protocol {
bool isUnsignedDecimal(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Orders two unsigned decimal texts by value without converting them (no overflow).
int compareDecimal(std::string_view a, std::string_view b) {
    auto strip = [](std::string_view s) {
        const std::size_t first = s.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : s.substr(first);
    };
    a = strip(a);
    b = strip(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
}  // namespace lobby_protocol

std::string memberChangeRecord(std::uint64_t lobbyId, std::uint64_t changed,
                               std::uint64_t makingChange, std::uint32_t change,
                               std::uint64_t revision) {
    return writer(Msg::MemberChange)
        .u64(lobbyId)
        .u64(changed)
        .u64(makingChange)
        .u32(change)
        .u64(revision)
        .finish();
}

void writeSnapshot(RecordWriter& w, const LobbySnapshot& s) {
    w.u64(s.lobbyId).u64(s.ownerId).u8(s.type).u8(s.joinable ? 1 : 0).u16(s.memberLimit);
    w.u64(s.token).u64(s.revision).u32(static_cast<std::uint32_t>(s.members.size()));
    for (const Member& m : s.members) w.u64(m.userId).u32(m.address).u16(m.peerPort);
    w.u32(static_cast<std::uint32_t>(s.data.size()));
    for (const auto& [key, value] : s.data) w.text(key).text(value);
}

LobbySnapshot readSnapshot(FieldReader& r) {
    LobbySnapshot s;
    s.lobbyId = r.u64();
    s.ownerId = r.u64();
    s.type = r.u8();
    s.joinable = r.u8() != 0;
    s.memberLimit = r.u16();
    s.token = r.u64();
    s.revision = r.u64();
    const std::size_t members = r.count(kLobbyMembersMax, 14);
    for (std::size_t i = 0; i < members; ++i) {
        Member m;
        m.userId = r.u64();
        m.address = r.u32();
        m.peerPort = r.u16();
        s.members.push_back(m);
    }
    const std::size_t keys = r.count(kLobbyKeysMax, 4);
    for (std::size_t i = 0; i < keys && r.ok(); ++i) {
        std::string key = r.text(kLobbyKeyMax);
        std::string value = r.text(kLobbyValueMax);
        s.data.emplace_back(std::move(key), std::move(value));
    }
    return s;
}

void writeHello(RecordWriter& w, const Hello& h) {
    w.u64(h.userId).text(h.persona).u32(h.appId).u16(h.peerPort).u8(h.everyoneIsFriend ? 1 : 0);
    w.u32(static_cast<std::uint32_t>(h.friends.size()));
    for (std::uint64_t id : h.friends) w.u64(id);
}

Hello readHello(FieldReader& r) {
    Hello h;
    h.userId = r.u64();
    h.persona = r.text(kLobbyPersonaMax);
    h.appId = r.u32();
    h.peerPort = r.u16();
    h.everyoneIsFriend = r.u8() != 0;
    const std::size_t friends = r.count(kLobbyFriendsMax, 8);
    for (std::size_t i = 0; i < friends; ++i) h.friends.push_back(r.u64());
    return h;
}

void writeFilter(RecordWriter& w, const Filter& f) {
    w.text(f.key).text(f.value).i32(f.comparison);
}

Filter readFilter(FieldReader& r) {
    Filter f;
    f.key = r.text(kLobbyKeyMax);
    f.value = r.text(kLobbyValueMax);
    f.comparison = r.i32();
    return f;
}

void writePresence(RecordWriter& w, const PresenceEntry& p) {
    w.u64(p.userId).text(p.persona).u32(p.appId).u64(p.lobbyId);
}

PresenceEntry readPresence(FieldReader& r) {
    PresenceEntry p;
    p.userId = r.u64();
    p.persona = r.text(kLobbyPersonaMax);
    p.appId = r.u32();
    p.lobbyId = r.u64();
    return p;
}

std::string presenceChangeRecord(const PresenceChange& change) {
    RecordWriter w = writer(Msg::PresenceChanged);
    w.u8(change.online ? 1 : 0);
    writePresence(w, change.entry);
    return w.finish();
}

std::optional<PresenceChange> readPresenceChange(FieldReader& r) {
    const std::uint8_t online = r.u8();
    PresenceChange change{online == 1, readPresence(r)};
    if (!r.ok() || online > 1) return std::nullopt;
    return change;
}

void writeBoardRow(RecordWriter& w, const BoardRow& row) {
    w.u64(row.userId)
        .i32(row.rank)
        .i32(row.score)
        .u32(static_cast<std::uint32_t>(row.details.size()));
    for (std::int32_t d : row.details) w.i32(d);
    w.text(std::string_view(row.persona).substr(0, kLobbyPersonaMax));
}

BoardRow readBoardRow(FieldReader& r) {
    BoardRow row;
    row.userId = r.u64();
    row.rank = r.i32();
    row.score = r.i32();
    const std::size_t details = r.count(kLobbyDetailsMax, 4);
    for (std::size_t i = 0; i < details; ++i) row.details.push_back(r.i32());
    row.persona = r.text(kLobbyPersonaMax);
    return row;
}

bool passesFilter(std::string_view lobbyValue, std::string_view filterValue,
                  std::int32_t comparison) {
    using namespace lobby_protocol;
    int order = 0;
    if (isUnsignedDecimal(lobbyValue) && isUnsignedDecimal(filterValue)) {
        order = compareDecimal(lobbyValue, filterValue);
    } else {
        const int c = lobbyValue.compare(filterValue);
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    switch (static_cast<Comparison>(comparison)) {
        case Comparison::EqualOrLess:
            return order <= 0;
        case Comparison::Less:
            return order < 0;
        case Comparison::Equal:
            return order == 0;
        case Comparison::Greater:
            return order > 0;
        case Comparison::EqualOrGreater:
            return order >= 0;
        case Comparison::NotEqual:
            return order != 0;
    }
    return false;
}
}  // namespace platform::lobby

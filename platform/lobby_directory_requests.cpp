// The directory's answers to each request of a client.
#include "platform/lobby_directory.h"

#include "platform/lobby_directory_local.h"

#include <algorithm>

namespace platform::lobby {
// Handles one record of one session under the directory's lock. Each handler returns false
// when the record is malformed or breaks a bound.
class Directory::Handler {
public:
    Handler(Directory& d, Session& s, FieldReader& r) : d_(d), s_(s), r_(r) {}

    bool run(Msg type) {
        if (type == Msg::Hello) return hello();
        if (!s_.greeted || r_.u64() != s_.token) return false;
        const std::uint32_t request = r_.u32();
        switch (type) {
            case Msg::Heartbeat:
                return r_.done();
            case Msg::Create:
                return create(request);
            case Msg::SetData:
                return setData();
            case Msg::SetProperty:
                return setProperty();
            case Msg::Join:
                return join(request);
            case Msg::Leave:
                return leave();
            case Msg::List:
                return list(request);
            case Msg::RequestData:
                return requestData(request);
            case Msg::Invite:
                return invite();
            case Msg::FindBoard:
                return findBoard(request);
            case Msg::Upload:
                return upload(request);
            case Msg::Download:
                return download(request);
            default:
                return false;
        }
    }

private:
    std::uint64_t user() const { return s_.hello.userId; }
    void answer(RecordWriter w) { d_.sendTo(s_, w.finish()); }
    static RecordWriter reply(Msg type, std::uint32_t request) {
        RecordWriter w(static_cast<std::uint16_t>(type));
        w.u32(request);
        return w;
    }
    // The session's lobby when the session owns the named lobby.
    Lobby* ownedLobby(std::uint64_t lobbyId) {
        auto found = d_.lobbies_.find(lobbyId);
        if (found == d_.lobbies_.end() || found->second.ownerId != user()) return nullptr;
        return &found->second;
    }

    bool hello() {
        if (s_.greeted) return false;
        Hello h = readHello(r_);
        if (!r_.done() || h.userId == 0) return false;
        if (d_.sessionOfUser(h.userId)) {
            // The user is already signed on through another connection: refused.
            answer(writer(Msg::Welcome).u64(0));
            return false;
        }
        std::sort(h.friends.begin(), h.friends.end());
        h.friends.erase(std::unique(h.friends.begin(), h.friends.end()), h.friends.end());
        s_.hello = std::move(h);
        s_.greeted = true;
        d_.users_[s_.hello.userId] = s_.id;
        d_.watch(s_, true);
        do s_.token = d_.random_();
        while (s_.token == 0);
        answer(writer(Msg::Welcome).u64(s_.token));
        d_.pushPresence(user());
        return true;
    }

    bool create(std::uint32_t request) {
        const auto type = r_.u8();
        const auto limit = r_.u16();
        if (!r_.done() || type > 3) return false;
        RecordWriter w = reply(Msg::Created, request);
        if (limit == 0 || limit > kLobbyMembersMax) {
            answer(std::move(w.u8(0)));
            return true;
        }
        d_.leaveLobby(s_, kMemberLeft);
        Lobby lobby;
        lobby.id = d_.nextLobby_++;
        lobby.ownerId = user();
        lobby.type = static_cast<LobbyType>(type);
        lobby.memberLimit = limit;
        do lobby.token = d_.random_();
        while (lobby.token == 0);
        lobby.members.push_back(user());
        s_.lobbyId = lobby.id;
        w.u8(1);
        writeSnapshot(w, d_.snapshot(lobby, user()));
        d_.lobbies_.emplace(lobby.id, std::move(lobby));
        answer(std::move(w));
        d_.pushPresence(user());
        return true;
    }

    bool setData() {
        const std::uint64_t lobbyId = r_.u64();
        std::string key = r_.text(kLobbyKeyMax);
        std::string value = r_.text(kLobbyValueMax);
        if (!r_.done() || key.empty()) return false;
        Lobby* lobby = ownedLobby(lobbyId);
        if (!lobby) return true;  // only the owner writes; others are ignored
        auto& data = lobby->data;
        auto found =
            std::find_if(data.begin(), data.end(), [&](auto& kv) { return kv.first == key; });
        if (found != data.end()) {
            found->second = std::move(value);
        } else if (data.size() < kLobbyKeysMax) {
            data.emplace_back(std::move(key), std::move(value));
        } else {
            return true;  // the key count is bounded; the write is refused
        }
        d_.broadcastLobby(*lobby);
        return true;
    }

    bool setProperty() {
        const std::uint64_t lobbyId = r_.u64();
        const auto which = r_.u8();
        const std::uint32_t value = r_.u32();
        if (!r_.done() || which > 2) return false;
        Lobby* lobby = ownedLobby(lobbyId);
        if (!lobby) return true;
        switch (static_cast<LobbyProperty>(which)) {
            case LobbyProperty::Type:
                if (value > 3) return true;
                lobby->type = static_cast<LobbyType>(value);
                break;
            case LobbyProperty::Joinable:
                lobby->joinable = value != 0;
                break;
            case LobbyProperty::MemberLimit:
                if (value == 0 || value > kLobbyMembersMax) return true;
                lobby->memberLimit = static_cast<std::uint16_t>(value);
                break;
        }
        d_.broadcastLobby(*lobby);
        return true;
    }

    EnterResponse admit(Lobby& lobby) {
        auto& m = lobby.members;
        if (std::find(m.begin(), m.end(), user()) != m.end()) return EnterResponse::Success;
        if (lobby.type == LobbyType::Private || !lobby.joinable) return EnterResponse::NotAllowed;
        if (m.size() >= lobby.memberLimit) return EnterResponse::Full;
        return EnterResponse::Success;
    }

    bool join(std::uint32_t request) {
        const std::uint64_t lobbyId = r_.u64();
        if (!r_.done()) return false;
        RecordWriter w = reply(Msg::Entered, request);
        auto found = d_.lobbies_.find(lobbyId);
        EnterResponse response =
            found == d_.lobbies_.end() ? EnterResponse::DoesntExist : admit(found->second);
        w.u32(static_cast<std::uint32_t>(response)).u64(lobbyId);
        if (response != EnterResponse::Success) {
            answer(std::move(w));
            return true;
        }
        Lobby& lobby = found->second;
        if (s_.lobbyId != lobbyId) {
            d_.leaveLobby(s_, kMemberLeft);
            // Entered reaches the members before the joiner hears its answer.
            for (std::uint64_t member : lobby.members) {
                if (Session* ms = d_.sessionOfUser(member)) {
                    d_.sendTo(*ms, memberChangeRecord(lobby.id, user(), user(), kMemberEntered));
                }
            }
            lobby.members.push_back(user());
            s_.lobbyId = lobbyId;
            d_.broadcastLobby(lobby, user());
        }
        writeSnapshot(w, d_.snapshot(lobby, user()));
        answer(std::move(w));
        d_.pushPresence(user());
        return true;
    }

    bool leave() {
        const std::uint64_t lobbyId = r_.u64();
        if (!r_.done()) return false;
        if (lobbyId != 0 && lobbyId == s_.lobbyId) {
            d_.leaveLobby(s_, kMemberLeft);
            d_.pushPresence(user());
        }
        return true;
    }

    bool listed(const Lobby& lobby, const std::vector<Filter>& filters) const {
        if (lobby.type != LobbyType::Public || !lobby.joinable) return false;
        if (lobby.members.size() >= lobby.memberLimit) return false;
        for (const Filter& f : filters) {
            auto kv = std::find_if(lobby.data.begin(), lobby.data.end(),
                                   [&](auto& e) { return e.first == f.key; });
            if (kv == lobby.data.end() || !passesFilter(kv->second, f.value, f.comparison))
                return false;
        }
        return true;
    }

    bool list(std::uint32_t request) {
        const std::size_t n = r_.count(kLobbyFiltersMax, 8);
        std::vector<Filter> filters;
        for (std::size_t i = 0; i < n; ++i) filters.push_back(readFilter(r_));
        const std::uint32_t wanted = r_.u32();
        if (!r_.done()) return false;
        const std::size_t most = std::min<std::size_t>(wanted, kLobbyListMax);
        std::vector<const Lobby*> found;
        for (const auto& [id, lobby] : d_.lobbies_) {
            if (found.size() >= most) break;
            if (listed(lobby, filters)) found.push_back(&lobby);
        }
        RecordWriter w = reply(Msg::ListResult, request);
        w.u32(static_cast<std::uint32_t>(found.size()));
        for (const Lobby* lobby : found) writeSnapshot(w, d_.snapshot(*lobby, user()));
        answer(std::move(w));
        return true;
    }

    bool requestData(std::uint32_t request) {
        const std::uint64_t lobbyId = r_.u64();
        if (!r_.done()) return false;
        RecordWriter w = reply(Msg::DataResult, request);
        auto found = d_.lobbies_.find(lobbyId);
        if (found == d_.lobbies_.end()) {
            w.u8(0).u64(lobbyId);
        } else {
            w.u8(1).u64(lobbyId);
            writeSnapshot(w, d_.snapshot(found->second, user()));
        }
        answer(std::move(w));
        return true;
    }

    bool invite() {
        if (!r_.done()) return false;
        if (s_.lobbyId == 0) return true;
        for (const Session* other : d_.friendsOnline(s_)) {
            d_.sendTo(*other, writer(Msg::Invited).u64(user()).u64(s_.lobbyId).finish());
        }
        return true;
    }

    bool findBoard(std::uint32_t request) {
        std::string name = r_.text(kLobbyBoardNameMax);
        if (!r_.done()) return false;
        answer(std::move(reply(Msg::BoardFound, request).u64(d_.boards_.find(name))));
        return true;
    }

    bool upload(std::uint32_t request) {
        const std::uint64_t board = r_.u64();
        const bool force = r_.u8() != 0;
        const std::int32_t score = r_.i32();
        const std::size_t n = r_.count(kLobbyDetailsMax, 4);
        std::vector<std::int32_t> details;
        for (std::size_t i = 0; i < n; ++i) details.push_back(r_.i32());
        if (!r_.done()) return false;
        const UploadOutcome out = d_.boards_.upload(board, user(), force, score, details);
        answer(std::move(reply(Msg::Uploaded, request)
                             .u64(board)
                             .u8(out.success)
                             .i32(score)
                             .u8(out.changed)
                             .i32(out.rankNew)
                             .i32(out.rankPrevious)));
        return true;
    }

    bool download(std::uint32_t request) {
        const std::uint64_t board = r_.u64();
        const auto kind = r_.u8();
        const std::int32_t start = r_.i32();
        const std::int32_t end = r_.i32();
        if (!r_.done() || kind > 2) return false;
        auto rows = d_.boards_.download(board, static_cast<BoardRequest>(kind), start, end, user(),
                                        [&](std::uint64_t id) { return d_.counts(s_, id); });
        RecordWriter w = reply(Msg::Downloaded, request);
        w.u64(board).u32(static_cast<std::uint32_t>(rows.size()));
        for (const BoardRow& row : rows) writeBoardRow(w, row);
        answer(std::move(w));
        return true;
    }

    Directory& d_;
    Session& s_;
    FieldReader& r_;
};

void Directory::receive(SessionId session, const Record& record) {
    std::lock_guard guard(lock_);
    if (held_) {
        heldRecords_.emplace_back(session, record);
        return;
    }
    handle(session, record);
}

void Directory::setHeldForTesting(bool held) {
    std::lock_guard guard(lock_);
    held_ = held;
    if (held) return;
    std::vector<std::pair<SessionId, Record>> records;
    records.swap(heldRecords_);
    for (const auto& [session, record] : records) handle(session, record);
}

void Directory::handle(SessionId session, const Record& record) {
    auto found = sessions_.find(session);
    if (found == sessions_.end()) return;
    found->second.lastSeenMs = now();
    FieldReader reader(record.payload);
    Handler handler(*this, found->second, reader);
    if (!handler.run(static_cast<Msg>(record.type))) drop(session, kMemberDisconnected);
}
}  // namespace platform::lobby

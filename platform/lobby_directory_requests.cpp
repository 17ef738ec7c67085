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
                if (!r_.done()) return false;
                d_.store_->renew(user(), s_.lobbyId);
                return true;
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
    bool hello() {
        if (s_.greeted) return false;
        Hello h = readHello(r_);
        if (!r_.done() || h.userId == 0) return false;
        const StoredUser entry{h.userId, h.persona, h.appId, s_.address, h.peerPort, 0};
        if (d_.sessionOfUser(h.userId) || !d_.store_->signOn(entry)) {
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
        d_.sendPresenceList(s_);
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
        std::uint64_t token = 0;
        do token = d_.random_();
        while (token == 0);
        auto lobby = d_.store_->create(user(), static_cast<LobbyType>(type), limit, token);
        if (!lobby) {
            answer(std::move(w.u8(0)));
            return true;
        }
        s_.lobbyId = lobby->id;
        d_.store_->setUserLobby(user(), lobby->id);
        w.u8(1);
        writeSnapshot(w, d_.snapshot(*lobby, user()));
        answer(std::move(w));
        d_.pushPresence(user());
        return true;
    }

    bool setData() {
        const std::uint64_t lobbyId = r_.u64();
        std::string key = r_.text(kLobbyKeyMax);
        std::string value = r_.text(kLobbyValueMax);
        if (!r_.done() || key.empty()) return false;
        // Only the owner writes; other writes are ignored.
        if (auto lobby = d_.store_->setData(lobbyId, user(), key, value)) {
            d_.broadcastLobby(*lobby);
            return true;
        }
        // A new key past the bound on the lobby's keys breaks a bound: the owner is closed.
        const auto lobby = d_.store_->lobby(lobbyId);
        return !lobby || lobby->ownerId != user() || lobby->data.size() < kLobbyKeysMax ||
               std::any_of(lobby->data.begin(), lobby->data.end(),
                           [&](const auto& kv) { return kv.first == key; });
    }

    bool setProperty() {
        const std::uint64_t lobbyId = r_.u64();
        const auto which = r_.u8();
        const std::uint32_t value = r_.u32();
        if (!r_.done() || which > 2) return false;
        auto lobby =
            d_.store_->setProperty(lobbyId, user(), static_cast<LobbyProperty>(which), value);
        if (lobby) d_.broadcastLobby(*lobby);
        return true;
    }

    bool join(std::uint32_t request) {
        const std::uint64_t lobbyId = r_.u64();
        if (!r_.done()) return false;
        RecordWriter w = reply(Msg::Entered, request);
        // The old lobby is left only for another one that exists and admits the user.
        JoinOutcome out = d_.store_->join(lobbyId, user());
        w.u32(static_cast<std::uint32_t>(out.response)).u64(lobbyId);
        if (out.response != EnterResponse::Success) {
            answer(std::move(w));
            return true;
        }
        StoredLobby& lobby = out.lobby;
        if (!out.wasMember) {
            if (s_.lobbyId != lobbyId) d_.leaveLobby(s_, kMemberLeft);
            // Entered reaches the members before the joiner hears its answer.
            for (std::uint64_t member : lobby.members) {
                if (member == user()) continue;
                d_.sendToUser(member, memberChangeRecord(lobby.id, user(), user(), kMemberEntered,
                                                         lobby.revision));
            }
            s_.lobbyId = lobbyId;
            d_.store_->setUserLobby(user(), lobbyId);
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

    bool list(std::uint32_t request) {
        const std::size_t n = r_.count(kLobbyFiltersMax, 8);
        std::vector<Filter> filters;
        for (std::size_t i = 0; i < n; ++i) filters.push_back(readFilter(r_));
        const std::uint32_t wanted = r_.u32();
        if (!r_.done()) return false;
        const std::size_t most = std::min<std::size_t>(wanted, kLobbyListMax);
        const std::vector<StoredLobby> found = d_.store_->list(filters, most);
        // The members of every lobby found, read at once.
        std::vector<std::uint64_t> members;
        for (const StoredLobby& lobby : found)
            members.insert(members.end(), lobby.members.begin(), lobby.members.end());
        const std::vector<StoredUser> online = d_.store_->users(members);
        RecordWriter w = reply(Msg::ListResult, request);
        w.u32(static_cast<std::uint32_t>(found.size()));
        for (const StoredLobby& lobby : found) writeSnapshot(w, d_.snapshot(lobby, user(), online));
        answer(std::move(w));
        return true;
    }

    bool requestData(std::uint32_t request) {
        const std::uint64_t lobbyId = r_.u64();
        if (!r_.done()) return false;
        RecordWriter w = reply(Msg::DataResult, request);
        auto found = d_.store_->lobby(lobbyId);
        if (!found) {
            w.u8(0).u64(lobbyId);
        } else {
            w.u8(1).u64(lobbyId);
            writeSnapshot(w, d_.snapshot(*found, user()));
        }
        answer(std::move(w));
        return true;
    }

    bool invite() {
        if (!r_.done()) return false;
        if (s_.lobbyId == 0) return true;
        for (const StoredUser& other : d_.friendsOnline(s_)) {
            d_.sendToUser(other.userId, writer(Msg::Invited).u64(user()).u64(s_.lobbyId).finish());
        }
        return true;
    }

    bool findBoard(std::uint32_t request) {
        std::string name = r_.text(kLobbyBoardNameMax);
        if (!r_.done()) return false;
        answer(std::move(reply(Msg::BoardFound, request).u64(d_.store_->findBoard(name))));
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
        const UploadOutcome out =
            d_.store_->upload(board, user(), force, score, details, s_.hello.persona);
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
        const FriendSet friends{s_.hello.everyoneIsFriend, s_.hello.friends};
        const BoardDownload got = d_.store_->download(board, static_cast<BoardRequest>(kind), start,
                                                      end, user(), friends);
        RecordWriter w = reply(Msg::Downloaded, request);
        // The board's entry count, then the rows.
        w.u64(board).u32(static_cast<std::uint32_t>(got.total));
        w.u32(static_cast<std::uint32_t>(got.rows.size()));
        for (const BoardRow& row : got.rows) writeBoardRow(w, row);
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

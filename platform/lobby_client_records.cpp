// What the lobby client does with each record of the directory.
#include "platform/lobby_client_local.h"
#include "platform/steam_friends.h"

#include <algorithm>

namespace platform::lobby {
using Core = LobbyClient::Core;

// Takes no lock although it edits fields guarded by lock, so the caller must already hold it. The
// result tells three cases apart: no event type, an event refused, an event handled.
std::optional<bool> Core::applyEvent(Msg type, FieldReader& r) {
    switch (type) {
        case Msg::MemberChange: {
            LobbyChatUpdate u;
            u.lobbyId = r.u64();
            u.changedUserId = r.u64();
            u.makingChangeUserId = r.u64();
            u.stateChange = r.u32();
            const std::uint64_t revision = r.u64();
            // The cached lobby is touched only when the change is newer than it. Holding revision
            // 7, a change at 7 is skipped and one at 8 is applied.
            auto found = lobbies.find(u.lobbyId);
            // A snapshot of this change or a later one may have come first, on another road.
            if (r.ok() && found != lobbies.end() && found->second.revision < revision) {
                auto& members = found->second.members;
                // Erasing before appending keeps one row per member even when an entry is told
                // twice. An entering member gets address and port 0, since this record carries
                // neither, and the cached revision stays as it was.
                std::erase_if(members,
                              [&](const Member& m) { return m.userId == u.changedUserId; });
                if (u.stateChange & kMemberEntered) members.push_back({u.changedUserId, 0, 0});
            }
            // The callback goes out even when the lobby is not cached or the cached copy was
            // already as new.
            post(u);
            return true;
        }
        case Msg::LobbyChanged: {
            LobbySnapshot s = readSnapshot(r);
            // The id is copied here because the move on the next line gives s away.
            const std::uint64_t id = s.lobbyId;
            keep(std::move(s));
            post(LobbyDataUpdate{id, id, true});
            return true;
        }
        case Msg::Invited: {
            // The record names the friend first and the lobby second, while the callback takes
            // them the other way round. Reading into locals keeps the reads in record order.
            const std::uint64_t friendId = r.u64();
            const std::uint64_t lobby = r.u64();
            post(steam::GameLobbyJoinRequested{lobby, friendId});
            return true;
        }
        case Msg::Presence: {
            const std::size_t n = r.count(kLobbyFriendsMax, 22);
            // The list replaces the old one whole, so friends missing from it are gone.
            presence.clear();
            for (std::size_t i = 0; i < n; ++i) presence.push_back(readPresence(r));
            return true;
        }
        case Msg::PresenceChanged: {
            const std::optional<PresenceChange> change = readPresenceChange(r);
            // User id 0 stands for no user, so such a change counts as malformed.
            if (!change || change->entry.userId == 0) return false;
            const std::uint64_t id = change->entry.userId;
            if (id == options_.userId) return true;  // this user's own: not a friend's
            auto found = std::find_if(presence.begin(), presence.end(),
                                      [&](const PresenceEntry& p) { return p.userId == id; });
            if (!change->online) {
                // Erasing moves later friends down one place, so an index used with
                // getFriendByIndex holds only until the next change.
                if (found != presence.end()) presence.erase(found);
            } else if (found != presence.end()) {
                *found = change->entry;
            } else if (presence.size() < kLobbyFriendsMax) {
                // A whole list holds at most this many; the directory never names more.
                presence.push_back(change->entry);
            }
            return true;
        }
        default:
            return std::nullopt;
    }
}

// Handles the answer to a pending call, again with the lock held by the caller. In each answer's
// case the closing comparison reports whether that type of answer fits the kind of call that was
// made.
bool Core::applyCall(Msg type, const Pending& call, FieldReader& r) {
    const Pending* p = &call;
    switch (type) {
        case Msg::Created: {
            const bool ok = r.u8() != 0;
            LobbyCreated result{p->call, ok ? kResultOk : kResultFail, 0, false};
            if (ok) {
                // Only a successful answer carries a snapshot. On failure the client's current
                // lobbyId is left alone and the result reports lobby 0.
                LobbySnapshot s = readSnapshot(r);
                result.lobbyId = lobbyId = s.lobbyId;
                keep(std::move(s));
            }
            post(result);
            return p->kind == Kind::Create;
        }
        case Msg::Entered: {
            // The response precedes the lobby id in the record, but the struct holds the id first.
            // Braced initialisers run left to right, so the id starts as 0 and is read on the next
            // line; reading it inline would take the wrong bytes.
            LobbyEnter result{p->call, 0, r.u32(), false};
            result.lobbyId = r.u64();
            if (result.response == static_cast<std::uint32_t>(EnterResponse::Success)) {
                LobbySnapshot s = readSnapshot(r);
                lobbyId = s.lobbyId;
                keep(std::move(s));
            }
            post(result);
            return p->kind == Kind::Join;
        }
        case Msg::ListResult: {
            const std::size_t n = r.count(kLobbyListMax, 30);
            lastList.clear();
            for (std::size_t i = 0; i < n; ++i) {
                LobbySnapshot s = readSnapshot(r);
                // lastList keeps the order of the answer and holds ids only; the snapshots go to
                // the shared cache through keep.
                lastList.push_back(s.lobbyId);
                keep(std::move(s));
            }
            post(LobbyMatchList{p->call, static_cast<std::uint32_t>(lastList.size()), false});
            return p->kind == Kind::List;
        }
        case Msg::DataResult: {
            const bool found = r.u8() != 0;
            const std::uint64_t id = r.u64();
            // When the lobby was not found no snapshot follows, and this case leaves a cached copy
            // in place. The callback carries no call id, so a caller matches it by lobby id.
            if (found) keep(readSnapshot(r));
            post(LobbyDataUpdate{id, id, found});
            return p->kind == Kind::Data;
        }
        case Msg::BoardFound:
            post(steam::LeaderboardFindResult{p->call, r.u64(), false});
            return p->kind == Kind::Find;
        case Msg::Uploaded: {
            steam::LeaderboardScoreUploaded u{};
            u.call = p->call;
            // One statement per read fixes the order of the reads; swapping two of these lines
            // would assign bytes to the wrong fields.
            u.board = r.u64();
            u.success = r.u8() != 0;
            u.score = r.i32();
            u.changed = r.u8() != 0;
            u.globalRankNew = r.i32();
            u.globalRankPrevious = r.i32();
            post(u);
            return p->kind == Kind::Upload;
        }
        case Msg::Downloaded: {
            const std::uint64_t board = r.u64();
            const std::uint32_t total = r.u32();
            const std::size_t n = r.count(kLobbyDownloadMax, kBoardRowMinBytes);
            std::vector<BoardRow> rows;
            for (std::size_t i = 0; i < n; ++i) rows.push_back(readBoardRow(r));
            // A board holds at least the rows it gave, and counts in 31 bits.
            if (!r.ok() || total < n || total > 0x7fffffff) {
                // The caller still gets its answer, with entries handle 0, which is never issued
                // because nextEntries_ starts at 1. A total of 9 with 10 rows ends here.
                post(steam::LeaderboardScoresDownloaded{p->call, board, 0, 0, true});
                return false;
            }
            // The key is the board passed to downloadEntries, not the one in the answer, so
            // entryCount finds the total under the id its caller used.
            boardTotals[p->subject] =
                static_cast<std::int32_t>(total);  // a board this client named
            const std::uint64_t entries = nextEntries_++;
            // Handles only grow, so begin() is the oldest download. With handles 1 to 16 held,
            // storing 17 erases 1, and getDownloadedEntry then returns false for it.
            if (downloads.size() >= 16) downloads.erase(downloads.begin());
            post(steam::LeaderboardScoresDownloaded{p->call, board, entries,
                                                    static_cast<std::int32_t>(rows.size()), false});
            downloads[entries] = std::move(rows);
            return p->kind == Kind::Download;
        }
        default:
            return false;
    }
}
}  // namespace platform::lobby

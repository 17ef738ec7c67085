// Shared state of the lobby client; only platform/lobby_client*.cpp include this.
#pragma once

#include "platform/lobby_client.h"
#include "platform/lobby_record.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace platform::lobby {
// The client's end of a connection. `send` may deliver answers before it returns (in-process);
// the core never holds its lock while calling it.
class ClientLink {
public:
    virtual ~ClientLink() = default;
    virtual bool send(const std::string& record) = 0;
    // Begins handing what arrives to the core; called once the core holds the link, so that
    // nothing delivered can reach the core before it can answer.
    virtual void start() {}
    // Ends the connection; called once, by the client's owner, never from a delivery.
    virtual void close() = 0;
};

class LobbyClient::Core {
public:
    enum class Kind { Create, Join, List, Data, Find, Upload, Download };
    struct Pending {
        Kind kind;
        CallId call = 0;
        std::uint64_t deadlineMs = 0;
        std::uint64_t subject = 0;  // the lobby or board the call names
    };

    explicit Core(Options options);
    std::uint64_t now() const { return options_.clock(); }
    // Sends the hello and waits for the welcome; false when refused or broken.
    bool signOn(std::unique_ptr<ClientLink> link);
    void shutdown();
    void onRecord(const Record& record);
    void onBroken();
    void pump();
    // Starts a call: the request's head (token, request number) then `body`. 0 when broken.
    template <class Body>
    CallId call(Msg type, Kind kind, std::uint64_t subject, const Body& body);
    // Sends a request that has no answer; false when broken.
    template <class Body>
    bool tell(Msg type, const Body& body);

    const Options& options() const { return options_; }
    mutable std::mutex lock;
    // Guarded by lock.
    bool broken = false;
    bool signedOff = false;  // shutdown ran: the link is closed
    std::uint64_t token = 0;
    std::uint64_t lobbyId = 0;
    std::map<std::uint64_t, LobbySnapshot> lobbies;  // what the directory last sent
    std::vector<std::uint64_t> lastList;
    std::vector<Filter> filters;
    std::uint32_t resultCount = static_cast<std::uint32_t>(kLobbyListMax);
    // The friends online: the directory's whole list at sign-on, then kept by its changes.
    std::vector<PresenceEntry> presence;
    std::map<std::uint64_t, std::vector<BoardRow>> downloads;  // by entries handle
    std::map<std::uint64_t, std::int32_t> boardTotals;  // by board, as its last download told

private:
    void post(int id, std::shared_ptr<const void> record);
    template <class R>
    void post(R record) {
        post(R::kCallbackId, std::make_shared<const R>(std::move(record)));
    }
    void fail(const Pending& p);
    std::optional<Pending> take(std::uint32_t request);
    bool apply(const Record& record);
    bool applyCall(Msg type, const Pending& call, FieldReader& r);
    // Nothing when `type` names no event; else whether the event was well formed.
    std::optional<bool> applyEvent(Msg type, FieldReader& r);
    void keep(LobbySnapshot s);
    bool sendRecord(const std::string& record);

    Options options_;
    std::unique_ptr<ClientLink> link_;
    std::condition_variable welcomed_;
    bool refused_ = false;
    std::map<std::uint32_t, Pending> pending_;  // by request number
    std::uint32_t nextRequest_ = 1;
    CallId nextCall_ = 1;
    std::uint64_t nextEntries_ = 1;
    std::uint64_t lastSentMs_ = 0;
};

template <class Body>
CallId LobbyClient::Core::call(Msg type, Kind kind, std::uint64_t subject, const Body& body) {
    std::string record;
    CallId id = 0;
    {
        std::lock_guard guard(lock);
        if (broken) return 0;
        id = nextCall_++;
        const std::uint32_t request = nextRequest_++;
        pending_[request] = {kind, id, now() + kCallLimitMs, subject};
        RecordWriter w = writer(type);
        w.u64(token).u32(request);
        body(w);
        record = w.finish();
    }
    sendRecord(record);
    return id;
}

template <class Body>
bool LobbyClient::Core::tell(Msg type, const Body& body) {
    std::string record;
    {
        std::lock_guard guard(lock);
        if (broken) return false;
        RecordWriter w = writer(type);
        w.u64(token).u32(0);
        body(w);
        record = w.finish();
    }
    return sendRecord(record);
}
}  // namespace platform::lobby

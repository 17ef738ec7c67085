// Feeds arbitrary bytes to a lobby client as its directory's stream: cut into records, each
// read by a client that has signed on and has one call of every kind waiting (requests 1 to 7),
// so that answers, events and late answers are all reached. What the client kept of the boards
// stays within the bounds a download answer is checked against, and its friends list within
// the bound of a whole presence list.
#include "platform/lobby_client_local.h"
#include "platform/lobby_protocol.h"

#include <memory>
#include <mutex>

namespace {
namespace lobby = platform::lobby;
using Core = lobby::LobbyClient::Core;

// Answers the hello at once, like a directory in the process; drops everything else.
class EchoLink : public lobby::ClientLink {
public:
    explicit EchoLink(Core& core) : core_(core) {}
    bool send(const std::string& record) override {
        if (!greeted_) {
            greeted_ = true;
            lobby::RecordStream stream;
            stream.feed(lobby::writer(lobby::Msg::Welcome).u64(77).finish());
            core_.onRecord(*stream.next());
        }
        return true;
    }
    void close() override {}

private:
    Core& core_;
    bool greeted_ = false;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lobby::LobbyClient::Options options;
    options.userId = 5;
    options.clock = [] { return std::uint64_t{1000}; };
    auto core = std::make_shared<Core>(options);
    if (!core->signOn(std::make_unique<EchoLink>(*core))) __builtin_trap();
    auto none = [](lobby::RecordWriter&) {};
    const Core::Kind kinds[] = {Core::Kind::Create,  Core::Kind::Join, Core::Kind::List,
                                Core::Kind::Data,    Core::Kind::Find, Core::Kind::Upload,
                                Core::Kind::Download};
    for (Core::Kind kind : kinds) core->call(lobby::Msg::Heartbeat, kind, 1, none);
    lobby::RecordStream stream;
    stream.feed(std::string_view(reinterpret_cast<const char*>(data), size));
    while (auto record = stream.next()) core->onRecord(*record);
    {
        std::lock_guard guard(core->lock);
        for (const auto& [board, total] : core->boardTotals)
            if (board != 1 || total < 0) __builtin_trap();
        for (const auto& [entries, rows] : core->downloads)
            if (rows.size() > lobby::kLobbyDownloadMax) __builtin_trap();
        // A presence list, whole or kept by its changes, never outgrows a whole one's bound.
        if (core->presence.size() > lobby::kLobbyFriendsMax) __builtin_trap();
    }
    core->shutdown();
    return 0;
}

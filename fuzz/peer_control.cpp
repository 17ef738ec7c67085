// Reads arbitrary bytes as packets that peers send the peer session layer. Each packet is a
// byte naming its sender (bit 0: the lobby's other member, else a stranger; bits 1-7: ms that
// pass first) and a byte giving its length (at most 32), then that many bytes. The packets reach
// a guest's session through its receiver; every packet that is not a control packet must reach
// the message handler unchanged, every control packet must write back to the same bytes, and
// the session's state must stay within its bounds. A ping run measures the host meanwhile.
#include "game/online/peer/net_control_packet.h"
#include "game/online/peer/peer_session.h"
#include "platform/lobby_client.h"
#include "platform/lobby_directory.h"
#include "platform/net/peer_transport.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace {
namespace net = platform::net;
constexpr net::UserId kHost = 1, kGuest = 2, kStranger = 3;

class ScriptedTransport : public net::PeerTransport {
public:
    struct Packet {
        net::UserId sender;
        std::vector<std::uint8_t> bytes;
    };
    std::deque<Packet> inbox;

    bool send(net::UserId, const void*, std::size_t, net::SendType, int) override { return true; }
    bool available(std::uint32_t* size, int) override {
        if (inbox.empty()) return false;
        if (size) *size = static_cast<std::uint32_t>(inbox.front().bytes.size());
        return true;
    }
    bool read(void* dest, std::uint32_t capacity, std::uint32_t* size, net::UserId* sender,
              int) override {
        if (inbox.empty()) return false;
        Packet p = std::move(inbox.front());
        inbox.pop_front();
        if (p.bytes.size() > capacity) return false;
        std::copy(p.bytes.begin(), p.bytes.end(), static_cast<std::uint8_t*>(dest));
        *size = static_cast<std::uint32_t>(p.bytes.size());
        *sender = p.sender;
        return true;
    }
    bool accept(net::UserId) override { return true; }
    bool close(net::UserId) override { return true; }
    bool sessionState(net::UserId, net::PeerSessionState*) override { return false; }
};

struct Handed : LNetMessageHandler {
    std::vector<std::uint8_t> last;
    int count = 0;
    void onP2PMessage(net::UserId sender, std::span<const std::uint8_t> message) override {
        if (sender != kHost && sender != kStranger) __builtin_trap();
        last.assign(message.begin(), message.end());
        ++count;
    }
};

struct World {
    platform::lobby::Directory directory{platform::lobby::Directory::Options{}};
    std::unique_ptr<platform::lobby::LobbyClient> host, guest;
    std::uint64_t lobby = 0;

    World() {
        host = signOn(kHost);
        guest = signOn(kGuest);
        host->createLobby(platform::lobby::LobbyType::Public, 4);
        lobby = host->currentLobby();
        guest->joinLobby(lobby);
    }
    std::unique_ptr<platform::lobby::LobbyClient> signOn(net::UserId id) {
        platform::lobby::LobbyClient::Options o;
        o.userId = id;
        o.persona = "fuzz";
        o.appId = 1130520;
        o.sink = [](int, std::shared_ptr<const void>) {};
        return platform::lobby::LobbyClient::inProcess(directory, o);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (world.lobby == 0 || world.guest->getNumLobbyMembers(world.lobby) != 2) __builtin_trap();
    ScriptedTransport transport;
    std::uint64_t nowMs = 1000;
    LPeerSession session(
        {&transport, world.guest.get(), kGuest, [&] { return nowMs; }, false, false});
    Handed handed;
    session.setMessageHandler(&handed);
    auto request = std::make_shared<LNetCallContext>(3000);
    if (!session.joinGuestSession(request, world.lobby)) __builtin_trap();
    session.commitSession(false);
    std::span<const std::uint8_t> rest(data, size);
    while (rest.size() >= 2) {
        const net::UserId sender = rest[0] & 1 ? kHost : kStranger;
        nowMs += rest[0] >> 1;
        const std::size_t length = std::min<std::size_t>({rest[1], 32, rest.size() - 2});
        std::vector<std::uint8_t> bytes(rest.begin() + 2, rest.begin() + 2 + length);
        rest = rest.subspan(2 + length);
        const int before = handed.count;
        transport.inbox.push_back({sender, bytes});
        session.receiveStep();
        if (!session.isPingerPresent()) session.startPinger({});
        session.pingerStep();
        if (auto packet = readControlPacket(bytes)) {
            const auto again = writeControlPacket(*packet);
            if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()) ||
                handed.count != before) {
                __builtin_trap();
            }
        } else if (handed.count != before + 1 || handed.last != bytes) {
            __builtin_trap();
        }
        if (session.pendingReplies() < -1 || session.pendingReplies() > 1 ||
            (session.flags() & ~0x1fu) != 0) {
            __builtin_trap();
        }
    }
    return 0;
}

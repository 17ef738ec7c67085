// Reads arbitrary bytes as what a peer or the environment hands the peer transport. The first
// byte picks: 0 the connect record alone (a record that decodes must encode back to the same
// bytes); 1 the fault setting; anything else the packets of one incoming link through the
// identity handshake and the hold, each a byte (bit 7 set: unreliable; bits 0-6: the length)
// then that many bytes.
#include "platform/net/connect_record.h"
#include "platform/net/fault_settings.h"
#include "platform/net/peer_links.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace {
class NullWire : public platform::net::LinkWire {
public:
    platform::net::LinkId openLink(const platform::net::PeerEndpoint&) override { return 2; }
    void transmit(platform::net::LinkId, platform::net::SendType,
                  std::span<const std::uint8_t>) override {}
    void closeLink(platform::net::LinkId) override {}
};

void runLink(std::span<const std::uint8_t> bytes) {
    namespace net = platform::net;
    net::StaticMembership members;
    members.add(7, 1, {"127.0.0.1", 4001}, "host-token");
    members.add(7, 2, {"127.0.0.1", 4002}, "guest-token");
    NullWire wire;
    net::FaultInjector faults;
    net::PeerLinks links({1, 7, "host-token"}, members, wire, faults, {});
    links.incomingLink(1, {"127.0.0.1", 4002}, 0);
    std::uint64_t now = 0;
    while (!bytes.empty()) {
        std::size_t length = std::min<std::size_t>(bytes[0] & 0x7f, bytes.size() - 1);
        auto type = bytes[0] & 0x80 ? net::SendType::Unreliable : net::SendType::Reliable;
        links.received(1, type, bytes.subspan(1, length), now);
        bytes = bytes.subspan(1 + length);
        links.tick(now += 700);
    }
    links.accept(2);
    std::uint8_t buffer[net::kReadBufferBytes];
    std::uint32_t size = 0;
    net::UserId sender = 0;
    while (links.inbox().read(buffer, sizeof buffer, &size, &sender)) {
        if (sender != 2) __builtin_trap();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] == 0) {
        if (auto record = platform::net::decodeConnectRecord(rest)) {
            auto again = platform::net::encodeConnectRecord(*record);
            if (!std::equal(again.begin(), again.end(), rest.begin(), rest.end())) __builtin_trap();
        }
    } else if (data[0] == 1) {
        std::string error;
        std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
        if (!platform::net::parseFaultSettings(text, &error) && error.empty()) __builtin_trap();
    } else {
        runLink(rest);
    }
    return 0;
}

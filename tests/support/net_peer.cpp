// The network probe of the multi-process tests: one peer of a lobby over the ENet transport on
// 127.0.0.1, driven by lines on standard input and answering on standard output. Faults come from
// AMBRELLE_NET_FAULTS.
//
//   net_peer USER LOBBY TOKEN      prints "port P" once bound
//   member USER PORT TOKEN         lists a member
//   accept USER
//   send USER COUNT reliable|unreliable     numbered packets 0..COUNT-1, then "sent USER"; an
//                                  unreliable run ends with a reliable end mark carrying COUNT
//   reliable USER COUNT            once COUNT reliable packets came: "reliable USER COUNT ok",
//                                  or "... bad" when one came out of order or twice
//   unreliable USER                once the end mark came and a round trip to USER after it:
//                                  "unreliable USER DISTINCT DOUBLES"
//   held COUNT                     once COUNT packets are held: "held COUNT"
//   ended USER                     once the link with USER has ended: "ended USER"
//   quit
#include "platform/net/enet_transport.h"
#include "platform/net/fault_settings.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace net = platform::net;

namespace {
enum Kind : std::uint8_t { Data = 1, EndMark = 2, Echo = 3, EchoReply = 4 };
constexpr std::size_t kPacketBytes = 16;

struct FromPeer {
    std::uint32_t reliable = 0;
    bool reliableBad = false;
    std::set<std::uint32_t> unreliable;
    std::uint32_t doubles = 0;
    bool endMark = false;
    bool echoed = false;
};

void say(const std::string& text);

struct Probe {
    net::LobbyId lobby = 0;
    net::StaticMembership members;
    std::unique_ptr<net::EnetTransport> transport;
    std::map<net::UserId, FromPeer> from;

    bool sendPacket(net::UserId to, Kind kind, std::uint32_t number, net::SendType type) {
        std::uint8_t bytes[kPacketBytes] = {kind, static_cast<std::uint8_t>(type)};
        for (int i = 0; i < 4; ++i) bytes[2 + i] = static_cast<std::uint8_t>(number >> (8 * i));
        return transport->send(to, bytes, sizeof bytes, type, 0);
    }

    void receive() {
        std::uint8_t bytes[net::kReadBufferBytes];
        std::uint32_t size = 0;
        net::UserId sender = 0;
        while (transport->available(&size, 0)) {
            if (!transport->read(bytes, sizeof bytes, &size, &sender, 0) || size != kPacketBytes) {
                continue;
            }
            std::uint32_t number = bytes[2] | bytes[3] << 8 | bytes[4] << 16 |
                                   static_cast<std::uint32_t>(bytes[5]) << 24;
            FromPeer& peer = from[sender];
            bool reliable = bytes[1] == static_cast<std::uint8_t>(net::SendType::Reliable);
            if (bytes[0] == Data && reliable) {
                peer.reliableBad |= number != peer.reliable;
                ++peer.reliable;
            } else if (bytes[0] == Data) {
                peer.doubles += !peer.unreliable.insert(number).second;
            } else if (bytes[0] == EndMark) {
                peer.endMark = true;
                sendPacket(sender, Echo, 0, net::SendType::Reliable);
            } else if (bytes[0] == Echo) {
                sendPacket(sender, EchoReply, 0, net::SendType::Reliable);
            } else if (bytes[0] == EchoReply) {
                peer.echoed = peer.endMark;
            }
        }
    }

    void sendRun(net::UserId to, std::uint32_t count, net::SendType type) {
        for (std::uint32_t n = 0; n < count; ++n) {
            sendPacket(to, Data, n, type);
            if (type == net::SendType::Unreliable) {
                // Paced, so that each datagram carries about one packet and the loss is per packet.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                receive();
            }
        }
        if (type == net::SendType::Unreliable) {
            sendPacket(to, EndMark, count, net::SendType::Reliable);
        }
        say("sent " + std::to_string(to));
    }
};

// One command: runs on the probe's loop until it answers true; commands run in order.
using Step = std::function<bool(Probe&)>;

void say(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

Step parse(const std::string& line, bool* quit) {
    std::istringstream in(line);
    std::string verb, word;
    net::UserId user = 0;
    std::uint32_t count = 0;
    in >> verb;
    if (verb == "member") {
        unsigned port = 0;
        in >> user >> port >> word;
        return [=](Probe& p) {
            p.members.add(p.lobby, user, {"127.0.0.1", static_cast<std::uint16_t>(port)}, word);
            return true;
        };
    }
    if (verb == "accept") {
        in >> user;
        return [=](Probe& p) { return p.transport->accept(user), true; };
    }
    if (verb == "send") {
        in >> user >> count >> word;
        auto type = word == "reliable" ? net::SendType::Reliable : net::SendType::Unreliable;
        return [=](Probe& p) { return p.sendRun(user, count, type), true; };
    }
    if (verb == "reliable") {
        in >> user >> count;
        return [=](Probe& p) {
            FromPeer& peer = p.from[user];
            if (peer.reliable < count) return false;
            say("reliable " + std::to_string(user) + " " + std::to_string(peer.reliable) +
                (peer.reliableBad ? " bad" : " ok"));
            return true;
        };
    }
    if (verb == "unreliable") {
        in >> user;
        return [=](Probe& p) {
            FromPeer& peer = p.from[user];
            if (!peer.echoed) return false;
            say("unreliable " + std::to_string(user) + " " +
                std::to_string(peer.unreliable.size()) + " " + std::to_string(peer.doubles));
            return true;
        };
    }
    if (verb == "held") {
        in >> count;
        return [=](Probe& p) {
            if (p.transport->counts().held < count) return false;
            say("held " + std::to_string(count));
            return true;
        };
    }
    if (verb == "ended") {
        in >> user;
        return [=](Probe& p) {
            if (p.transport->sessionState(user, nullptr)) return false;
            say("ended " + std::to_string(user));
            return true;
        };
    }
    *quit = verb == "quit";
    if (!*quit) {
        std::fprintf(stderr, "net_peer: unknown command \"%s\"\n", line.c_str());
    }
    return {};
}

// Standard input, read on a thread of its own so that the loop never blocks on it.
struct Lines {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: net_peer USER LOBBY TOKEN\n");
        return 2;
    }
    auto faults = net::faultSettingsFromEnvironment();
    if (!faults) {
        return 2;
    }
    Probe probe;
    probe.lobby = std::stoull(argv[2]);
    net::PeerIdentity self{std::stoull(argv[1]), probe.lobby, argv[3]};
    std::string error;
    probe.transport =
        net::EnetTransport::open(self, probe.members, "127.0.0.1", 0, {}, *faults, &error);
    if (!probe.transport) {
        std::fprintf(stderr, "net_peer: %s\n", error.c_str());
        return 3;
    }
    say("port " + std::to_string(probe.transport->port()));
    auto input = std::make_shared<Lines>();
    std::thread([input] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(input->mutex);
            input->lines.push_back(line);
        }
        std::lock_guard lock(input->mutex);
        input->ended = true;
    }).detach();
    std::deque<Step> steps;
    bool quit = false, ended = false;
    while (!((quit || ended) && steps.empty())) {
        probe.receive();
        {
            std::lock_guard lock(input->mutex);
            for (; !input->lines.empty() && !quit; input->lines.pop_front()) {
                if (Step step = parse(input->lines.front(), &quit))
                    steps.push_back(std::move(step));
            }
            ended = input->ended;
        }
        while (!steps.empty() && steps.front()(probe)) {
            steps.pop_front();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    probe.transport->shutdown();
    net::PeerCounts counts = probe.transport->counts();
    std::fprintf(stderr, "net_peer %s: refused=%llu held=%llu ended=%llu faults %s\n", argv[1],
                 static_cast<unsigned long long>(counts.refused),
                 static_cast<unsigned long long>(counts.held),
                 static_cast<unsigned long long>(counts.linksEnded),
                 probe.transport->faults().summary().c_str());
    return 0;
}

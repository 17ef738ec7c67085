// The network probe of the multi-process tests: one peer of a lobby over the ENet transport on
// 127.0.0.1, driven by lines on standard input and answering on standard output. Faults come from
// AMBRELLE_NET_FAULTS.
//
//   net_peer USER LOBBY TOKEN      prints "port P" once bound
//   member USER PORT TOKEN         lists a member
//
//   net_peer directory HOST:PORT USER      signs on to the lobby directory there, advertising a
//                                  free port of 127.0.0.1, and prints "signed on"; the lobby's
//                                  members and token come from the directory. Then first:
//   create                         a public lobby of four: "lobby ID" once the transport is open
//   join ID                        "joined ID" once the transport is open
//   listed USER                    once the directory lists USER in the lobby: "listed USER"
//   gone USER                      once the directory reports USER disconnected: "gone USER"
//
//   session ...                    the peer session commands (net_peer_session.h)
//
//   Both modes above take a fourth argument, LINK_MS: the transport then ends a link once a
//   packet to its peer went unanswered for LINK_MS ms, instead of at the game's link time-out
//   (45 to 60 s), so that a test of a killed peer's link need not wait that long.
//
//   net_peer service HOST:PORT USER    the matchmaking commands (net_peer_service.h) instead
//   net_peer mailbox HOST:PORT USER    the mailbox's commands (net_peer_mailbox.h) instead
//
//   Either way:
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
#include "platform/lobby_client.h"
#include "platform/net/enet_transport.h"
#include "platform/net/fault_settings.h"
#include "platform/net/lobby_membership.h"
#include "support/net_peer_service.h"
#include "support/net_peer_session.h"
#include "support/net_test_mesh.h"

#include <cstdio>
#include <cstdlib>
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
namespace lobby = platform::lobby;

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

// What the directory told a probe in its directory mode.
struct DirectoryView {
    std::unique_ptr<lobby::LobbyClient> client;
    std::unique_ptr<net::LobbyMembership> members;
    lobby::LobbyCallbackQueue queue;
    std::uint16_t peerPort = 0;
    std::map<lobby::CallId, std::uint64_t> lobbies;  // by call: the lobby, 0 when it failed
    std::vector<lobby::LobbyChatUpdate> changes;

    void poll() {
        queue.runCallbacks([this](int id, const void* record) {
            if (id == lobby::LobbyCreated::kCallbackId) {
                auto* created = static_cast<const lobby::LobbyCreated*>(record);
                lobbies[created->call] = created->result == lobby::kResultOk ? created->lobbyId : 0;
            } else if (id == lobby::LobbyEnter::kCallbackId) {
                auto* entered = static_cast<const lobby::LobbyEnter*>(record);
                bool ok = entered->response ==
                              static_cast<std::uint32_t>(lobby::EnterResponse::Success) &&
                          !entered->ioFailure;
                lobbies[entered->call] = ok ? entered->lobbyId : 0;
            } else if (id == lobby::LobbyChatUpdate::kCallbackId) {
                changes.push_back(*static_cast<const lobby::LobbyChatUpdate*>(record));
            }
        });
    }
};

struct Probe {
    net::LobbyId lobby = 0;
    net::StaticMembership members;
    DirectoryView directory;  // outlives the transport, which asks its membership
    std::unique_ptr<net::EnetTransport> transport;
    net::FaultSettings faults;
    net::LinkTimeout linkTimeout;
    net_peer_session::SessionProbe session;
    std::unique_ptr<net_peer_service::ServiceProbe> service;  // the matchmaking mode's
    std::size_t changesForwarded = 0;

    bool open(net::PeerIdentity self, const net::PeerMembership& membership, std::uint16_t port) {
        std::string error;
        transport = net::EnetTransport::open(
            self, membership, "127.0.0.1", port,
            [this](net::UserId from) { session.onSessionRequest(from); }, faults, &error,
            linkTimeout);
        if (!transport) {
            std::fprintf(stderr, "net_peer: %s\n", error.c_str());
        }
        return transport != nullptr;
    }

    // Opens the transport once the call entered a lobby; quits the probe when it failed.
    bool openInLobby(lobby::CallId call, const std::string& answer);
    std::map<net::UserId, FromPeer> from;

    bool sendPacket(net::UserId to, Kind kind, std::uint32_t number, net::SendType type) {
        std::uint8_t bytes[kPacketBytes] = {kind, static_cast<std::uint8_t>(type)};
        for (int i = 0; i < 4; ++i) bytes[2 + i] = static_cast<std::uint8_t>(number >> (8 * i));
        return transport->send(to, bytes, sizeof bytes, type, 0);
    }

    // A running session reads the transport itself and hears of the lobby's member changes.
    void forwardChanges() {
        directory.poll();
        for (; changesForwarded < directory.changes.size(); ++changesForwarded) {
            session.onLobbyChatUpdate(directory.changes[changesForwarded]);
        }
    }

    void receive() {
        if (service) return service->poll();
        if (session.active()) {
            forwardChanges();
            return session.tick();
        }
        if (!transport) {
            return;
        }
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

bool Probe::openInLobby(lobby::CallId call, const std::string& answer) {
    directory.poll();
    auto found = directory.lobbies.find(call);
    if (found == directory.lobbies.end()) {
        return false;
    }
    auto self = found->second ? net::lobbyIdentity(*directory.client, found->second) : std::nullopt;
    if (!self || !open(*self, *directory.members, directory.peerPort)) {
        std::fprintf(stderr, "net_peer: no lobby to open the transport in\n");
        std::exit(4);
    }
    lobby = found->second;
    say(answer + " " + std::to_string(lobby));
    return true;
}

// The commands of the directory mode; none for another line.
Step parseDirectory(const std::string& verb, std::istringstream& in) {
    std::uint64_t id = 0;
    if (verb == "create") {
        return [call = lobby::CallId{0}](Probe& p) mutable {
            if (!call) call = p.directory.client->createLobby(lobby::LobbyType::Public, 4);
            return p.openInLobby(call, "lobby");
        };
    }
    if (verb == "join") {
        in >> id;
        return [id, call = lobby::CallId{0}](Probe& p) mutable {
            if (!call) call = p.directory.client->joinLobby(id);
            return p.openInLobby(call, "joined");
        };
    }
    if (verb == "listed") {
        in >> id;
        return [id](Probe& p) {
            if (!p.directory.members->endpointOf(p.lobby, id)) return false;
            say("listed " + std::to_string(id));
            return true;
        };
    }
    if (verb == "gone") {
        in >> id;
        return [id](Probe& p) {
            p.directory.poll();
            for (const auto& change : p.directory.changes) {
                if (change.lobbyId == p.lobby && change.changedUserId == id &&
                    (change.stateChange & lobby::kMemberDisconnected)) {
                    say("gone " + std::to_string(id));
                    return true;
                }
            }
            return false;
        };
    }
    return {};
}

// A line of the matchmaking mode.
Step parseService(net_peer_service::ServiceProbe& service, const std::string& line, bool* quit) {
    std::istringstream in(line);
    net_peer_service::Step step = service.parse(in, say);
    if (step) return [step = std::move(step)](Probe&) { return step(); };
    *quit = line == "quit";
    if (!*quit) std::fprintf(stderr, "net_peer: unknown command \"%s\"\n", line.c_str());
    return {};
}

Step parse(const std::string& line, bool* quit) {
    std::istringstream in(line);
    std::string verb, word;
    net::UserId user = 0;
    std::uint32_t count = 0;
    in >> verb;
    if (Step step = parseDirectory(verb, in)) {
        return step;
    }
    if (verb == "session") {
        std::string rest;
        std::getline(in, rest);
        return [rest, inner = net_peer_session::Step()](Probe& p) mutable {
            if (!inner) {
                std::istringstream words(rest);
                auto env = [&p] {
                    return net_peer_session::Env{p.transport.get(), p.directory.client.get(),
                                                 p.lobby};
                };
                inner = p.session.parse(words, env, say);
                if (!inner) {
                    std::fprintf(stderr, "net_peer: unknown session command \"%s\"\n",
                                 rest.c_str());
                    return true;
                }
            }
            return inner();
        };
    }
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

// Signs on to the directory at HOST:PORT as the user, advertising a free port of 127.0.0.1.
bool signOn(Probe& probe, const std::string& at, const std::string& user) {
    auto colon = at.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    DirectoryView& view = probe.directory;
    view.peerPort = net_test::freeUdpPort();
    lobby::LobbyClient::Options options;
    options.userId = std::stoull(user);
    options.persona = "Peer-" + user;
    options.appId = 1130520;
    options.peerPort = view.peerPort;
    options.sink = view.queue.sink();
    view.client = lobby::LobbyClient::overTcp(
        at.substr(0, colon), static_cast<std::uint16_t>(std::stoul(at.substr(colon + 1))),
        std::move(options));
    if (!view.client || view.peerPort == 0) {
        return false;
    }
    view.members = std::make_unique<net::LobbyMembership>(*view.client);
    return true;
}

// Opens the probe as its arguments say and prints its first line; false when it cannot.
bool start(Probe& probe, int argc, char** argv) {
    const std::string mode = argv[1];
    if (argc == 4 && (mode == "service" || mode == "mailbox")) {
        probe.service = std::make_unique<net_peer_service::ServiceProbe>();
        if (!probe.service->start(argv[2], argv[3], mode == "mailbox")) {
            std::fprintf(stderr, "net_peer: the service client cannot start at %s\n", argv[2]);
            return false;
        }
        say("started");
        return true;
    }
    if (std::string(argv[1]) == "directory") {
        if (!signOn(probe, argv[2], argv[3])) {
            std::fprintf(stderr, "net_peer: cannot sign on to the directory at %s\n", argv[2]);
            return false;
        }
        say("signed on");
        return true;
    }
    probe.lobby = std::stoull(argv[2]);
    if (!probe.open({std::stoull(argv[1]), probe.lobby, argv[3]}, probe.members, 0)) {
        return false;
    }
    say("port " + std::to_string(probe.transport->port()));
    return true;
}

int main(int argc, char** argv) {
    // A link time-out in ms, after the three arguments of the modes that open the transport.
    const bool service =
        argc > 1 && (std::string(argv[1]) == "service" || std::string(argv[1]) == "mailbox");
    unsigned long linkMs = 0;
    if (argc == 5 && !service) {
        char* end = nullptr;
        linkMs = std::strtoul(argv[4], &end, 10);
        if (*end || linkMs > 600000) linkMs = 0;
    }
    if (argc != 4 && !linkMs) {
        std::fprintf(stderr,
                     "usage: net_peer USER LOBBY TOKEN [LINK_MS]\n       net_peer directory "
                     "HOST:PORT USER [LINK_MS]\n       net_peer service|mailbox HOST:PORT USER\n");
        return 2;
    }
    auto faults = net::faultSettingsFromEnvironment();
    if (!faults) {
        return 2;
    }
    Probe probe;
    probe.faults = *faults;
    if (linkMs) {
        probe.linkTimeout.minimumMs = probe.linkTimeout.maximumMs =
            static_cast<std::uint32_t>(linkMs);
    }
    if (!start(probe, argc, argv)) {
        return 3;
    }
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
    std::uint64_t linksEnded = 0;
    while (!((quit || ended) && steps.empty())) {
        probe.receive();
        // Logged at once: a probe the fixture's bound kills never reaches the summary below.
        if (probe.transport && probe.transport->counts().linksEnded != linksEnded) {
            linksEnded = probe.transport->counts().linksEnded;
            std::fprintf(stderr, "net_peer: a link ended (%llu so far)\n",
                         static_cast<unsigned long long>(linksEnded));
        }
        {
            std::lock_guard lock(input->mutex);
            for (; !input->lines.empty() && !quit; input->lines.pop_front()) {
                const std::string& line = input->lines.front();
                if (Step step = probe.service ? parseService(*probe.service, line, &quit)
                                              : parse(line, &quit))
                    steps.push_back(std::move(step));
            }
            ended = input->ended;
        }
        while (!steps.empty() && steps.front()(probe)) {
            steps.pop_front();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    probe.session.shutdown();
    if (probe.service) probe.service->shutdown();
    if (!probe.transport) {
        return 0;
    }
    probe.transport->shutdown();
    net::PeerCounts counts = probe.transport->counts();
    const char* user = probe.directory.client ? argv[3] : argv[1];
    std::fprintf(stderr, "net_peer %s: refused=%llu held=%llu ended=%llu faults %s\n", user,
                 static_cast<unsigned long long>(counts.refused),
                 static_cast<unsigned long long>(counts.held),
                 static_cast<unsigned long long>(counts.linksEnded),
                 probe.transport->faults().summary().c_str());
    return 0;
}

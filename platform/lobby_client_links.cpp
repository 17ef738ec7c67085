// The lobby client's two connections: a directory in the same process, and TCP.
#include "platform/lobby_client_local.h"
#include "platform/lobby_directory.h"
#include "platform/lobby_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <atomic>
#include <thread>

namespace platform::lobby {
using Core = LobbyClient::Core;

namespace lobby_client_links {
constexpr int kConnectWaitMs = 3000;
constexpr int kPollMs = 50;

// One framed record back to type and payload; nothing when it is not exactly one record.
std::optional<Record> unframe(const std::string& bytes) {
    RecordStream stream;
    stream.feed(bytes);
    return stream.next();
}

// The directory's side of an in-process connection: records go straight to the client.
class DirectSessionLink : public SessionLink {
public:
    explicit DirectSessionLink(std::weak_ptr<Core> core) : core_(std::move(core)) {}
    void send(std::string record) override {
        auto core = core_.lock();
        auto r = unframe(record);
        if (core && r) core->onRecord(*r);
    }
    void close() override {
        if (auto core = core_.lock()) core->onBroken();
    }

private:
    std::weak_ptr<Core> core_;
};

class DirectClientLink : public ClientLink {
public:
    DirectClientLink(Directory& directory, SessionId session)
        : directory_(directory), session_(session) {}
    bool send(const std::string& record) override {
        auto r = unframe(record);
        if (!r) return false;
        directory_.receive(session_, *r);
        return true;
    }
    void close() override { directory_.closed(session_); }

private:
    Directory& directory_;
    SessionId session_;
};

// A TCP connection with a reader thread that hands records to the core and runs its pump. The
// thread starts once the core holds the link: a directory may answer before the hello is sent,
// and the pump's first heartbeat goes out through the link.
class TcpClientLink : public ClientLink {
public:
    TcpClientLink(int fd, Core& core) : fd_(fd), core_(core) {}
    ~TcpClientLink() override { close(); }
    void start() override {
        reader_ = std::thread([this] { read(); });
    }
    bool send(const std::string& record) override {
        std::lock_guard guard(sendLock_);
        return !stop_ && sendAll(fd_, record);
    }
    void close() override {
        if (stop_.exchange(true)) return;
        ::shutdown(fd_, SHUT_RDWR);
        if (reader_.joinable()) reader_.join();
        std::lock_guard guard(sendLock_);
        closeSocket(fd_);
    }

private:
    void read() {
        RecordStream stream;
        char buffer[64 << 10];
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, kPollMs) > 0) {
                const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                stream.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
                while (auto r = stream.next()) core_.onRecord(*r);
                if (stream.failed()) break;
            }
            core_.pump();
        }
        core_.onBroken();
    }

    int fd_;
    Core& core_;
    std::atomic<bool> stop_{false};
    std::mutex sendLock_;
    std::thread reader_;
};
}  // namespace lobby_client_links
using namespace lobby_client_links;

std::unique_ptr<LobbyClient> LobbyClient::inProcess(Directory& directory, Options options) {
    auto core = std::make_shared<Core>(std::move(options));
    const SessionId session = directory.open(std::make_shared<DirectSessionLink>(core), kLoopback);
    std::unique_ptr<LobbyClient> client(new LobbyClient(core));
    if (!core->signOn(std::make_unique<DirectClientLink>(directory, session))) return nullptr;
    return client;
}

std::unique_ptr<LobbyClient> LobbyClient::overTcp(std::string_view host, std::uint16_t port,
                                                  Options options) {
    auto to = parseEndpoint(std::string(host) + ":" + std::to_string(port));
    if (!to) return nullptr;
    const int fd = connectTcp(*to, kConnectWaitMs);
    if (fd < 0) return nullptr;
    auto core = std::make_shared<Core>(std::move(options));
    std::unique_ptr<LobbyClient> client(new LobbyClient(core));
    if (!core->signOn(std::make_unique<TcpClientLink>(fd, *core))) return nullptr;
    return client;
}
}  // namespace platform::lobby

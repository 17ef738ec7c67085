#include "platform/lobby_server.h"

#include "platform/lobby_http.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform::lobby {
namespace lobby_server {
constexpr int kPollMs = 100;
// Reads of one connection in one round, so that a flood on one leaves time for the others.
constexpr int kReadsPerRound = 16;
// Connections accepted in one round.
constexpr int kAcceptsPerRound = 64;
// Addresses whose sign-ons are counted; past this, those with a full allowance are forgotten.
constexpr std::size_t kAddressesKept = 4096;

// The connections each address may still open: a token bucket of kSignOnBurst, refilled by one
// every kSignOnRefillMs.
class SignOnAllowance {
public:
    bool take(std::uint32_t address, std::uint64_t nowMs) {
        if (buckets_.size() >= kAddressesKept) {
            for (auto it = buckets_.begin(); it != buckets_.end();) {
                refill(it->second, nowMs);
                it = it->second.tokens == kSignOnBurst ? buckets_.erase(it) : std::next(it);
            }
        }
        Bucket& b = buckets_.try_emplace(address, Bucket{kSignOnBurst, nowMs}).first->second;
        refill(b, nowMs);
        if (b.tokens == 0) return false;
        --b.tokens;
        return true;
    }

private:
    struct Bucket {
        int tokens = 0;
        std::uint64_t stampMs = 0;  // when the next token started to build up
    };
    static void refill(Bucket& b, std::uint64_t nowMs) {
        if (nowMs < b.stampMs) {
            b.stampMs = nowMs;  // a clock set back: count from now
            return;
        }
        const std::uint64_t gained = (nowMs - b.stampMs) / kSignOnRefillMs;
        if (gained >= static_cast<std::uint64_t>(kSignOnBurst - b.tokens)) {
            b.tokens = kSignOnBurst;
            b.stampMs = nowMs;
        } else {
            b.tokens += static_cast<int>(gained);
            b.stampMs += gained * kSignOnRefillMs;
        }
    }
    std::unordered_map<std::uint32_t, Bucket> buckets_;
};

// The directory's side of one TCP connection: answers queue here until the thread writes them.
class TcpSessionLink : public SessionLink {
public:
    explicit TcpSessionLink(int wake) : wake_(wake) {}
    void send(std::string record) override {
        std::lock_guard guard(lock_);
        if (closed_) return;
        const bool wasEmpty = out_.empty();
        if (out_.size() + record.size() > kServerBacklogMax) {
            closed_ = true;
        } else {
            out_ += record;
        }
        // The thread is woken when there is new work for it: a queue that was empty, or a close.
        if (!wasEmpty && !closed_) return;
        const std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wake_, &one, sizeof one);
    }
    void close() override {
        std::lock_guard guard(lock_);
        closed_ = true;
    }
    bool closed() {
        std::lock_guard guard(lock_);
        return closed_;
    }
    bool hasOutput() {
        std::lock_guard guard(lock_);
        return !out_.empty();
    }
    void writable() {
        std::lock_guard guard(lock_);
        full_ = false;
    }
    // Writes what the socket takes now; false when the connection broke. Once the socket is full
    // nothing is tried until the poll reports it writable again (`writable`), so that clients
    // that do not read cost no calls.
    bool flush(int fd) {
        std::lock_guard guard(lock_);
        if (full_) return true;
        while (!out_.empty()) {
            const ssize_t n = ::send(fd, out_.data(), out_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                full_ = true;
                return true;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            out_.erase(0, static_cast<std::size_t>(n));
        }
        return true;
    }

private:
    std::mutex lock_;
    std::string out_;
    bool closed_ = false;
    bool full_ = false;  // the socket took no more at the last try
    int wake_;
};

struct Connection {
    int fd = -1;
    SessionId session = 0;
    RecordStream stream;
    std::shared_ptr<TcpSessionLink> link;
    FirstBytes kind = FirstBytes::Undecided;
    std::string opening;  // the bytes read while undecided, then an HTTP request's head
};
}  // namespace lobby_server
using namespace lobby_server;

class DirectoryServer::Impl {
public:
    Impl(Directory& d, int listener, int wake) : directory(d), listener_(listener), wake_(wake) {
        port = boundPort(listener);
        // Every connection waiting is accepted in one round, until none is left.
        ::fcntl(listener, F_SETFL, ::fcntl(listener, F_GETFL) | O_NONBLOCK);
        thread_ = std::thread([this] { run(); });
    }
    ~Impl() { stop(); }

    void stop() {
        if (stopping_.exchange(true)) return;
        const std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wake_, &one, sizeof one);
        thread_.join();
        for (auto& [order, c] : connections_) {
            directory.closed(c.session);
            closeSocket(c.fd);
        }
        connections_.clear();
        closeSocket(listener_);
        closeSocket(wake_);
    }

    Directory& directory;
    std::uint16_t port = 0;

private:
    void run() {
        std::vector<pollfd> fds;
        while (!stopping_) {
            // Connections are read in the order they were accepted: a client that closes one
            // connection and opens another has its sign-off handled before its new hello.
            fds.assign({{listener_, POLLIN, 0}, {wake_, POLLIN, 0}});
            for (auto& [order, c] : connections_) {
                fds.push_back(
                    {c.fd, static_cast<short>(POLLIN | (c.link->hasOutput() ? POLLOUT : 0)), 0});
            }
            ::poll(fds.data(), fds.size(), kPollMs);
            if (fds[1].revents & POLLIN) {
                std::uint64_t count = 0;
                [[maybe_unused]] auto n = ::read(wake_, &count, sizeof count);
            }
            if (fds[0].revents & POLLIN) {
                for (int n = 0; n < kAcceptsPerRound && accept(); ++n) {
                }
            }
            auto c = connections_.begin();
            for (std::size_t i = 2; i < fds.size(); ++i, ++c) {
                if (fds[i].revents & POLLOUT) c->second.link->writable();
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) readFrom(c->second);
            }
            directory.dropSilent();
            sweep();
        }
    }

    // Accepts one waiting connection; false when none waited.
    bool accept() {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return false;
        const std::uint32_t address = peerAddress(fd);
        if (!allowance_.take(address, directory.now())) {
            closeSocket(fd);  // past its address's sign-on allowance
            return true;
        }
        setNoDelay(fd);
        Connection c;
        c.fd = fd;
        c.link = std::make_shared<TcpSessionLink>(wake_);
        c.session = directory.open(c.link, address);
        connections_.emplace(nextOrder_++, std::move(c));
        return true;
    }

    // Reads what the connection holds now, up to its end: records that came before a close are
    // handled together with the close, within this round.
    void readFrom(Connection& c) {
        char buffer[64 << 10];
        for (int read = 0; read < kReadsPerRound && !c.link->closed(); ++read) {
            const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) {
                directory.closed(c.session);
                return;
            }
            if (!take(c, std::string_view(buffer, static_cast<std::size_t>(n)))) continue;
            while (!c.link->closed()) {
                auto record = c.stream.next();
                if (!record) break;
                directory.receive(c.session, *record);
            }
            if (c.stream.failed()) {
                directory.closed(c.session);
                return;
            }
        }
    }

    // Hands the bytes to the connection's record stream (true), or keeps them while the opening
    // is undecided or an HTTP request's head (false); a whole head is answered and the
    // connection ends once the answer is written.
    bool take(Connection& c, std::string_view bytes) {
        if (c.kind == FirstBytes::Record) {
            c.stream.feed(bytes);
            return true;
        }
        if (c.kind == FirstBytes::Undecided) {
            c.opening.append(bytes);
            c.kind = classifyFirstBytes(c.opening);
        } else if (c.opening.size() < kHttpHeadMax) {
            c.opening.append(bytes.substr(0, kHttpHeadMax - c.opening.size()));
        }
        if (c.kind == FirstBytes::Record) {
            c.stream.feed(c.opening);
            c.opening.clear();
            c.opening.shrink_to_fit();
            return true;
        }
        if (c.kind == FirstBytes::Undecided) return false;
        if (auto answer = answerHttpHead(c.opening, std::int64_t(std::time(nullptr)))) {
            c.link->send(std::move(*answer));
            directory.closed(c.session);  // closes the link: the answer is written, then the socket
        }
        return false;
    }

    // Writes pending answers and ends the connections the directory dropped.
    void sweep() {
        for (auto it = connections_.begin(); it != connections_.end();) {
            Connection& c = it->second;
            const bool ok = c.link->flush(c.fd);
            if (!ok || c.link->closed()) {
                // A broken stream, a dropped session or an overfull queue: the directory
                // forgets the session (a second close of a dropped one does nothing).
                directory.closed(c.session);
                closeSocket(c.fd);
                it = connections_.erase(it);
            } else {
                ++it;
            }
        }
    }

    int listener_;
    int wake_;
    std::atomic<bool> stopping_{false};
    // By the order of acceptance; only the thread touches it.
    std::map<std::uint64_t, Connection> connections_;
    std::uint64_t nextOrder_ = 0;
    SignOnAllowance allowance_;
    std::thread thread_;
};

std::unique_ptr<DirectoryServer> DirectoryServer::start(Directory& directory, Endpoint at) {
    const int listener = listenTcp(at);
    if (listener < 0) return nullptr;
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        closeSocket(listener);
        return nullptr;
    }
    return std::unique_ptr<DirectoryServer>(
        new DirectoryServer(std::make_unique<Impl>(directory, listener, wake)));
}

DirectoryServer::DirectoryServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DirectoryServer::~DirectoryServer() = default;

void DirectoryServer::stop() {
    impl_->stop();
}

std::uint16_t DirectoryServer::port() const {
    return impl_->port;
}
}  // namespace platform::lobby

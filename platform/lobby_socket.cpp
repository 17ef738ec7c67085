/*
 * Opens listening and connecting TCP sockets and hands them out as plain descriptors, which the
 * caller owns and ends with closeSocket. An Endpoint keeps host order: toSockaddr turns it to
 * network order for bind and connect, and parseEndpoint, boundPort and peerAddress turn the
 * system's values back. A failed open closes its own descriptor before it returns -1, so the
 * caller has nothing to release.
 */
#include "platform/lobby_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>

namespace platform::lobby {
namespace lobby_socket {
sockaddr_in toSockaddr(Endpoint e) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(e.address);
    a.sin_port = htons(e.port);
    return a;
}
}  // namespace lobby_socket
using namespace lobby_socket;

std::optional<Endpoint> parseEndpoint(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    // inet_pton needs a terminated string, which a view does not promise, hence the copy.
    const std::string host(text.substr(0, colon));
    const std::string_view portText = text.substr(colon + 1);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) != 1) return std::nullopt;
    unsigned port = 0;
    auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The whole tail must be digits: "80x" stops at the x and fails on `end`, an empty port fails
    // on `error`, and 65536 fits an unsigned but fails the range check instead of being cut to 0
    // by the cast.
    if (error != std::errc() || end != portText.data() + portText.size() || port == 0 ||
        port > 65535) {
        return std::nullopt;
    }
    return Endpoint{ntohl(address.s_addr), static_cast<std::uint16_t>(port)};
}

int listenTcp(Endpoint at) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in a = toSockaddr(at);
    // The system's longest queue of connections not yet accepted: connections that come faster
    // than a busy directory takes them wait in it instead of having their openings dropped (each
    // drop costs a client a second before it tries again).
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::uint16_t boundPort(int fd) {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    // After a bind to port 0 this is how the port the system picked becomes known.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) return 0;
    return ntohs(a.sin_port);
}

int connectTcp(Endpoint to, int timeoutMs) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    const sockaddr_in a = toSockaddr(to);
    // The socket starts non-blocking so that poll, not the system's own limit, bounds the wait.
    int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    if (result != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        // Writable means the attempt has ended, not that it succeeded: a refused connection wakes
        // the poll too, and SO_ERROR tells them apart. On a timeout `result` stays nonzero. A
        // connected socket is then made blocking again, as sendAll takes EAGAIN for a broken
        // connection.
        if (::poll(&p, 1, timeoutMs) == 1 &&
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
            result = 0;
        }
    }
    if (result != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    setNoDelay(fd);
    return fd;
}

void setNoDelay(int fd) {
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // The system may take part of the bytes, so the loop goes on with the rest; MSG_NOSIGNAL
        // turns a closed peer into an error return instead of a SIGPIPE that would end the
        // process.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::uint32_t peerAddress(int fd) {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) return 0;
    return ntohl(a.sin_addr.s_addr);
}

void closeSocket(int fd) {
    if (fd >= 0) ::close(fd);
}
}  // namespace platform::lobby

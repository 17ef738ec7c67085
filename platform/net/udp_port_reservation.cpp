/*
 * Binds a socket to a port the kernel picks and reads that port back. On failure fd_ is -1 and
 * port_ is 0 together, so held and port agree.
 */
#include "platform/net/udp_port_reservation.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::net {
namespace udp_port_reservation {
// A UDP socket bound to address:port (0: any free one); -1 when it cannot be.
int bindUdp(const std::string& address, std::uint16_t port) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &at.sin_addr) != 1) return -1;
    // Close-on-exec keeps a program started from this one from inheriting the socket and holding
    // the port.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace udp_port_reservation

UdpPortReservation::UdpPortReservation(const std::string& address) : address_(address) {
    fd_ = udp_port_reservation::bindUdp(address_, 0);
    sockaddr_in at{};
    socklen_t size = sizeof at;
    if (fd_ >= 0 && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size) == 0) {
        port_ = ntohs(at.sin_port);
    } else if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

UdpPortReservation::~UdpPortReservation() {
    if (fd_ >= 0) ::close(fd_);
}

void UdpPortReservation::discardQueued() const {
    if (fd_ < 0) return;
    char sink[1];
    // One byte is enough, as each recv takes a whole datagram. A zero-length one returns 0 and
    // must not end the loop; an empty queue gives -1 instead of blocking.
    while (::recv(fd_, sink, sizeof sink, MSG_DONTWAIT | MSG_TRUNC) >= 0) {
    }
}
}  // namespace platform::net

// A UDP port held for a transport that runs over it later: the kernel picks a free port of the
// address, and a socket of our own keeps it taken for the reservation's life. A transport runs
// over that same socket (EnetTransport::openOnHeld), so the port is never let go between the two
// and another process can never take it. Lets a client advertise its peer port before it knows
// which lobby it will play in.
#pragma once

#include <cstdint>
#include <string>

namespace platform::net {
class UdpPortReservation {
public:
    // Port 0 when the address cannot be bound.
    explicit UdpPortReservation(const std::string& address);
    ~UdpPortReservation();
    UdpPortReservation(const UdpPortReservation&) = delete;
    UdpPortReservation& operator=(const UdpPortReservation&) = delete;

    const std::string& address() const { return address_; }
    std::uint16_t port() const { return port_; }
    bool held() const { return fd_ >= 0; }
    // The bound socket (-1 when none); it stays the reservation's.
    int socket() const { return fd_; }
    // Discards the datagrams that queued while no transport read the socket.
    void discardQueued() const;

private:
    std::string address_;
    std::uint16_t port_ = 0;
    int fd_ = -1;
};
}  // namespace platform::net

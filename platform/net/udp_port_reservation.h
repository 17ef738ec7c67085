// A UDP port held for a transport that binds it later: the kernel picks a free port of the
// address, and a socket of our own keeps it taken until release(), just before the transport
// binds it. Lets a client advertise its peer port before it knows which lobby it will play in.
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

    std::uint16_t port() const { return port_; }
    bool held() const { return fd_ >= 0; }
    // Lets go of the port so that a transport can bind it at once.
    void release();
    // Takes the port again once the transport let go; false when another socket took it.
    bool hold();

private:
    std::string address_;
    std::uint16_t port_ = 0;
    int fd_ = -1;
};
}  // namespace platform::net

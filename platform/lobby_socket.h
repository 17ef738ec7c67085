// Small POSIX TCP helpers of the lobby directory and its clients; IPv4 only. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::lobby {
inline constexpr std::uint32_t kLoopback = 0x7f000001;  // 127.0.0.1, host order

struct Endpoint {
    std::uint32_t address = 0;  // host order
    std::uint16_t port = 0;
};

// "a.b.c.d:port" (a numeric IPv4 address and a port of 1..65535); nothing otherwise.
std::optional<Endpoint> parseEndpoint(std::string_view text);
// A listening socket bound to the endpoint (port 0: a free one); -1 when it cannot bind.
int listenTcp(Endpoint at);
// The port a bound socket holds; 0 on failure.
std::uint16_t boundPort(int fd);
// A connected socket, or -1 when nothing answers within `timeoutMs`.
int connectTcp(Endpoint to, int timeoutMs);
// Writes every byte (blocking); false when the connection broke.
bool sendAll(int fd, std::string_view bytes);
// Sends small records at once (no coalescing delay).
void setNoDelay(int fd);
// The peer's IPv4 address (host order) of an accepted socket; 0 when unknown.
std::uint32_t peerAddress(int fd);
void closeSocket(int fd);
}  // namespace platform::lobby

// Reads arbitrary bytes as the start of a connection to the lobby directory: classified, and
// when HTTP answered once the head is whole; every answer is one of the three statuses.
#include "platform/lobby_http.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace lobby = platform::lobby;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (lobby::classifyFirstBytes(bytes) != lobby::FirstBytes::Http) return 0;
    const auto answer = lobby::answerHttpHead(bytes, 1);
    if (!answer && size >= lobby::kHttpHeadMax) __builtin_trap();
    if (answer && !answer->starts_with("HTTP/1.1 200 ") && !answer->starts_with("HTTP/1.1 404 ") &&
        !answer->starts_with("HTTP/1.1 400 "))
        __builtin_trap();
    return 0;
}

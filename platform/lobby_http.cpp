#include "platform/lobby_http.h"

namespace platform::lobby {
namespace lobby_http {
constexpr std::string_view kGet = "GET ";

std::string answer(std::string_view status, std::string_view body) {
    std::string out = "HTTP/1.1 ";
    out += status;
    out += "\r\nContent-Type: application/json\r\nContent-Length: ";
    out += std::to_string(body.size());
    out += "\r\nConnection: close\r\n\r\n";
    out += body;
    return out;
}

// The request target of "GET <target> HTTP/1.x", or nothing when the line is not that.
std::optional<std::string_view> getTarget(std::string_view line) {
    if (!line.starts_with(kGet)) return std::nullopt;
    line.remove_prefix(kGet.size());
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || space == 0) return std::nullopt;
    const std::string_view version = line.substr(space + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return std::nullopt;
    const std::string_view target = line.substr(0, space);
    for (const char c : target) {
        if (c <= ' ' || c == 0x7f) return std::nullopt;
    }
    return target;
}
}  // namespace lobby_http

FirstBytes classifyFirstBytes(std::string_view bytes) {
    using lobby_http::kGet;
    if (bytes.size() >= kGet.size())
        return bytes.starts_with(kGet) ? FirstBytes::Http : FirstBytes::Record;
    return kGet.starts_with(bytes) ? FirstBytes::Undecided : FirstBytes::Record;
}

std::optional<std::string> answerHttpHead(std::string_view bytes, std::int64_t unixTime) {
    using namespace lobby_http;
    const std::size_t end = bytes.find("\r\n\r\n");
    if (end == std::string_view::npos && bytes.size() < kHttpHeadMax) return std::nullopt;
    if (end == std::string_view::npos || end + 4 > kHttpHeadMax)
        return answer("400 Bad Request", "{}");
    const std::optional<std::string_view> target = getTarget(bytes.substr(0, bytes.find("\r\n")));
    if (!target) return answer("400 Bad Request", "{}");
    // A query is allowed and not read.
    if (target->substr(0, target->find('?')) != kServerInfoPath)
        return answer("404 Not Found", "{}");
    return answer("200 OK", "{\"result\":{\"success\":true,\"servertime\":" +
                                std::to_string(unixTime) + "}}");
}
}  // namespace platform::lobby

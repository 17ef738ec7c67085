// The one HTTP request the lobby directory answers on its own port: the web service's
// server-information path, which the game asks after online play to learn whether its service
// is reachable. A connection whose first bytes are "GET " is read as an HTTP request head (the
// request line and its header lines up to the blank line, at most kHttpHeadMax bytes) and gets
// one answer, after which the connection closes: 200 with a small JSON body for a GET of that
// path, 404 for another path, 400 for a head that is malformed or too long. Only the request
// line is read; the header lines are skipped. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::lobby {
inline constexpr std::size_t kHttpHeadMax = 4096;
inline constexpr std::string_view kServerInfoPath = "/ISteamWebAPIUtil/GetServerInfo/V0001/";

enum class FirstBytes { Http, Record, Undecided };
// Whether a connection that opened with these bytes speaks HTTP or the directory's records;
// undecided while the bytes are a proper start of "GET ".
FirstBytes classifyFirstBytes(std::string_view bytes);

// The whole answer to the request head these bytes begin with; nothing while the head has not
// ended and is within kHttpHeadMax. `unixTime` is the server time the body reports.
std::optional<std::string> answerHttpHead(std::string_view bytes, std::int64_t unixTime);
}  // namespace platform::lobby

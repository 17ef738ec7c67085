// The reachability check after online play: where it asks (the environment's base, else the
// profile's setting, else the lobby directory), and a lobby directory served on 127.0.0.1
// answering the check's request, so that a game played without a web service can count as
// finished.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/app/http_get.h"
#include "game/online_modes/app_online_mode_host.h"
#include "platform/lobby_connect.h"
#include "platform/lobby_directory.h"
#include "platform/lobby_server.h"

namespace {
namespace lobby = platform::lobby;

TEST(OnlineMenusReachability, TheCheckAsksTheFirstBaseThatIsSet) {
    using Text = std::optional<std::string>;
    const struct {
        const char* what;
        const char* environment;
        Text profile, lobby;
        std::string base;
    } cases[] = {
        {"the environment first", "https://api.example.org", Text("http://10.0.0.2:80"),
         Text("10.0.0.3:27015"), "https://api.example.org"},
        {"an empty environment is unset", "", Text("http://10.0.0.2:80"), std::nullopt,
         "http://10.0.0.2:80"},
        {"the profile's setting", nullptr, Text("http://10.0.0.2:80"), Text("10.0.0.3:27015"),
         "http://10.0.0.2:80"},
        {"the lobby directory named", nullptr, std::nullopt, Text("10.0.0.3:27015"),
         "http://10.0.0.3:27015"},
        {"the default directory", nullptr, std::nullopt, std::nullopt,
         "http://127.0.0.1:" + std::to_string(lobby::kDefaultLobbyPort)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(webCheckBase(c.environment, c.profile, c.lobby), c.base) << c.what;
}

// The game's request on the directory's own base is answered; the directory's clients share the
// port. The limits here are a broken link's, not the game's: the test does not time the answer.
TEST(OnlineMenusReachability, TheLobbyDirectoryAnswersTheCheck) {
    lobby::Directory directory(lobby::Directory::Options{});
    const auto server = lobby::DirectoryServer::start(directory, {lobby::kLoopback, 0});
    ASSERT_TRUE(server);
    const std::string at = "127.0.0.1:" + std::to_string(server->port());
    LHttpOptions options;
    options.connectTimeoutMs = 30000;
    options.totalTimeoutMs = 60000;
    const LHttpResult answered =
        httpGet(serverInfoUrl(webCheckBase(nullptr, std::nullopt, at)), options);
    EXPECT_TRUE(answered.ok) << answered.responseCode;
    EXPECT_EQ(answered.responseCode, 200);
    EXPECT_NE(answered.body.find("\"success\":true"), std::string::npos) << answered.body;
    const LHttpResult elsewhere = httpGet("http://" + at + "/lobbies", options);
    EXPECT_FALSE(elsewhere.ok);
    EXPECT_EQ(elsewhere.responseCode, 404);
    server->stop();
}
}  // namespace

// The lobby directory's one HTTP answer, on its own port: the web service's server-information
// path gets 200, so that the game's reachability check means "the directory answered"; any other
// request gets its error once and the connection ends, and the port goes on serving records.
#include "platform/lobby_http.h"
#include "platform/lobby_server.h"
#include "platform/lobby_socket.h"

#include "support/lobby_directory_fixture.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <vector>

namespace {
using namespace lobby_test;

// A prefix of "GET " stays undecided because the next byte can still settle it either way, and the
// first byte that differs makes it a record: "GEX " fails at its third byte and "POST" at its
// first, so no other HTTP method counts as a request here.
TEST(LobbyDirectoryHttp, FirstBytesTellARequestFromARecord) {
    const struct {
        std::string_view bytes;
        lobby::FirstBytes kind;
    } cases[] = {
        {"", lobby::FirstBytes::Undecided},
        {"GE", lobby::FirstBytes::Undecided},
        {"GET ", lobby::FirstBytes::Http},
        {"GET /x HTTP/1.1", lobby::FirstBytes::Http},
        {"GEX ", lobby::FirstBytes::Record},
        {"POST / HTTP/1.1", lobby::FirstBytes::Record},
        {std::string_view("\x01\x00\x01\x00", 4), lobby::FirstBytes::Record},  // a hello's head
    };
    for (const auto& c : cases) EXPECT_EQ(lobby::classifyFirstBytes(c.bytes), c.kind) << c.bytes;
}

// The answer is an empty optional while the closing blank line is still to come, but only up to
// the size limit: the last case has no blank line and still gets 400, since four bytes plus
// kHttpHeadMax slashes is already too long.
TEST(LobbyDirectoryHttp, TheServerInfoPathIsAnsweredAndOtherHeadsAreRefused) {
    const std::string path(lobby::kServerInfoPath);
    // Path, version and closing blank line are all valid here, so only the length can earn the
    // 400.
    const std::string longHead =
        "GET " + path + " HTTP/1.1\r\nX: " + std::string(lobby::kHttpHeadMax, 'x') + "\r\n\r\n";
    const struct {
        std::string head;
        const char* status;  // null: the head is not whole yet
    } cases[] = {
        {"GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n", "200"},
        {"GET " + path + "?key=1 HTTP/1.0\r\n\r\n", "200"},
        {"GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n", nullptr},
        {"GET /ISteamWebAPIUtil/GetServerInfo/V0002/ HTTP/1.1\r\n\r\n", "404"},
        {"GET / HTTP/1.1\r\n\r\n", "404"},
        {"GET " + path + " HTTP/2\r\n\r\n", "400"},
        {"GET  HTTP/1.1\r\n\r\n", "400"},
        {"GET " + path + "\r\n\r\n", "400"},
        {longHead, "400"},
        {"GET " + std::string(lobby::kHttpHeadMax, '/'), "400"},
    };
    for (const auto& c : cases) {
        // The time is passed in, so the body checked below is the same on every run.
        const auto answer = lobby::answerHttpHead(c.head, 1700000000);
        if (!c.status) {
            EXPECT_FALSE(answer) << c.head;
            continue;
        }
        ASSERT_TRUE(answer) << c.head.substr(0, 80);
        EXPECT_TRUE(answer->starts_with(std::string("HTTP/1.1 ") + c.status + " "))
            << c.head.substr(0, 80) << " -> " << *answer;
    }
    const auto ok = lobby::answerHttpHead("GET " + path + " HTTP/1.1\r\n\r\n", 1700000000);
    ASSERT_TRUE(ok);
    const std::string body = R"({"result":{"success":true,"servertime":1700000000}})";
    // The length counts the body alone, without the blank line before it: 51 bytes for this text.
    EXPECT_NE(ok->find("Content-Length: " + std::to_string(body.size()) + "\r\n"),
              std::string::npos)
        << *ok;
    EXPECT_TRUE(ok->ends_with("\r\n\r\n" + body)) << *ok;
}

class LobbyDirectoryHttpServer : public ::testing::Test {
protected:
    void SetUp() override {
        directory = std::make_unique<lobby::Directory>(lobby::Directory::Options{});
        // Port 0 lets the system pick a free port; exchange() and the player ask server->port()
        // for it.
        server = lobby::DirectoryServer::start(*directory, {lobby::kLoopback, 0});
        ASSERT_TRUE(server);
    }
    void TearDown() override {
        // The client goes first, while the server it is connected to is still running.
        player.client.reset();
        server->stop();
    }

    // Sends the pieces on a new connection and reads what comes back until the directory ends
    // the connection (a bound only a broken directory reaches).
    std::string exchange(const std::vector<std::string>& pieces) {
        const int fd = lobby::connectTcp({lobby::kLoopback, server->port()}, 3000);
        EXPECT_GE(fd, 0);
        // Each piece is its own send, though TCP may still deliver two of them together.
        for (const std::string& piece : pieces) EXPECT_TRUE(lobby::sendAll(fd, piece));
        std::string got;
        char buffer[4096];
        // Each silent turn waits 5 ms, so 4000 of them give up after about 20 seconds instead of
        // hanging the test.
        for (int poll = 0; poll < 4000; ++poll) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // Zero means the peer closed and a negative value means an error; both end the read
            // and keep what arrived before.
            if (n <= 0) break;
            got.append(buffer, std::size_t(n));
        }
        lobby::closeSocket(fd);
        return got;
    }

    // Members are destroyed in reverse order, so the server goes before the directory it was
    // started on.
    std::unique_ptr<lobby::Directory> directory;
    std::unique_ptr<lobby::DirectoryServer> server;
    Player player;
};

TEST_F(LobbyDirectoryHttpServer, AnswersEachRequestOnceAndGoesOnServingRecords) {
    const std::string path(lobby::kServerInfoPath);
    // The second case cuts the request after "GE", which alone is undecided, so the server may
    // have to hold those bytes until more arrive.
    const struct {
        std::vector<std::string> pieces;
        const char* status;
    } cases[] = {
        {{"GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"}, "200"},
        {{"GE", "T " + path + " HTTP/1.1\r\n", "Host: 127.0.0.1\r\n\r\n"}, "200"},
        {{"GET /lobbies HTTP/1.1\r\n\r\n"}, "404"},
        {{"GET " + std::string(lobby::kHttpHeadMax + 100, '/')}, "400"},
    };
    for (const auto& c : cases) {
        const std::string got = exchange(c.pieces);
        EXPECT_TRUE(got.starts_with(std::string("HTTP/1.1 ") + c.status + " "))
            << c.pieces.front().substr(0, 40) << " -> " << got;
        // The search starts at index 1 to step over the first status line, so any match would be a
        // second answer.
        EXPECT_EQ(got.find("HTTP/1.1", 1), std::string::npos) << "one answer: " << got;
    }
    // A record client now uses the same port, after the answered and refused requests alike.
    player.client = lobby::LobbyClient::overTcp("127.0.0.1", server->port(), player.options(1));
    ASSERT_TRUE(player.client);
    auto created = player.waitForCall<lobby::LobbyCreated>(
        player.client->createLobby(lobby::LobbyType::Public, 4));
    ASSERT_TRUE(created) << "the port still serves records";
}
}  // namespace

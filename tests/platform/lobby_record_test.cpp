// The lobby directory's wire records: framing, checked fields and filter comparisons, and a
// directory that trusts no client.
#include "platform/lobby_record.h"
#include "platform/lobby_protocol.h"
#include "platform/lobby_socket.h"

#include "support/lobby_directory_fixture.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <thread>

namespace {
using namespace lobby_test;

// Takes the directory's record format from plain bytes up to a live server. The first tests work
// in memory: a RecordWriter frames fields, a RecordStream cuts the bytes back into records, and a
// FieldReader reads a payload under bounds. One test then feeds a real client from a scripted peer
// on a loopback socket. The LobbyDirectoryTrust tests run a DirectoryServer with one well-behaved
// client held open while raw sockets send bad bytes, and judge the outcome by which connections
// survive. The server must listen before a client connects, and the client goes before the server
// stops.
TEST(LobbyDirectoryRecords, StreamCutsRecordsFromAnyPieces) {
    lobby::LobbySnapshot s;
    s.lobbyId = 0x0186000000000123;
    s.ownerId = 7;
    s.type = 2;
    s.joinable = true;
    s.memberLimit = 4;
    s.token = 99;
    // Two members, so that the later check of the second address also shows that the reader
    // stepped over the first entry by the right length.
    s.members = {{7, lobby::kLoopback, 27015}, {8, 0x0a000002, 27016}};
    // The last letter takes two bytes in UTF-8, five bytes for four characters, so a length
    // counted in characters would not survive the round trip.
    s.data = {{"GameMode", "7"}, {"Description", "Caf\xc3\xa9"}};
    lobby::RecordWriter w = lobby::writer(lobby::Msg::LobbyChanged);
    lobby::writeSnapshot(w, s);
    const std::string one = w.finish();
    const std::string two = lobby::memberChangeRecord(1, 2, 3, lobby::kMemberLeft, 4);
    const std::string bytes = one + two;
    // Pieces of 1, 3 and 7 bytes split even the 8-byte head, while one of 64 can hold the end of
    // the first record and the start of the second.
    for (std::size_t piece : {1u, 3u, 7u, 64u}) {
        lobby::RecordStream stream;
        std::vector<lobby::Record> got;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            // substr() clamps at the end, so the last piece may be shorter. The stream is drained
            // after each feed because one piece can complete a record and already begin the next.
            stream.feed(std::string_view(bytes).substr(at, piece));
            while (auto r = stream.next()) got.push_back(*r);
        }
        ASSERT_EQ(got.size(), 2u) << piece;
        EXPECT_EQ(got[0].type, static_cast<std::uint16_t>(lobby::Msg::LobbyChanged));
        lobby::FieldReader reader(got[0].payload);
        const lobby::LobbySnapshot back = lobby::readSnapshot(reader);
        // The snapshot has to use up its payload exactly; a field written but not read back would
        // show here.
        EXPECT_TRUE(reader.done());
        EXPECT_EQ(back.lobbyId, s.lobbyId);
        EXPECT_EQ(back.members.size(), 2u);
        EXPECT_EQ(back.members[1].address, 0x0a000002u);
        EXPECT_EQ(back.data, s.data);
        EXPECT_FALSE(stream.failed());
    }
    // Little-endian head: type, version, payload length.
    EXPECT_EQ(static_cast<unsigned char>(two[0]), 120);
    EXPECT_EQ(static_cast<unsigned char>(two[2]), 5);
    // Low byte of the length at offset 4. It counts the payload alone: 36 bytes here, 44 with the
    // head.
    EXPECT_EQ(static_cast<unsigned char>(two[4]), 36);
}

// Front-ends sharing one store reach a member by two roads: a record sent by the member's own
// front-end may overtake an older one another front-end published.
TEST(LobbyDirectoryRecords, AnOlderStateOfALobbyNeverOverwritesANewerOne) {
    // Port 0 lets the system choose a free port, which boundPort() reads back below. The socket
    // listens before the thread starts, so the client can connect even if accept() has not run
    // yet.
    const int listener = lobby::listenTcp({lobby::kLoopback, 0});
    ASSERT_GE(listener, 0);
    constexpr std::uint64_t kId = 0x0186000000000042;
    // Owner and limit are the same in each state, so only the revision and the member list tell
    // two of them apart.
    auto snapshot = [](std::uint64_t revision, std::vector<std::uint64_t> members) {
        lobby::LobbySnapshot s;
        s.lobbyId = kId;
        s.ownerId = 1;
        s.memberLimit = 4;
        s.revision = revision;
        for (std::uint64_t m : members) s.members.push_back({m, lobby::kLoopback, 27000});
        lobby::RecordWriter w = lobby::writer(lobby::Msg::LobbyChanged);
        lobby::writeSnapshot(w, s);
        return w.finish();
    };
    // Plays the directory on a thread of its own, since accept() blocks until the client further
    // down connects.
    std::thread directory([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        // Revision 3 with members 1, 2, 3 comes first, then revision 2 with only 1 and 2. A client
        // that took the older state would lose member 3 and end with 1, 2, 4 after the last
        // record.
        const std::string records = lobby::writer(lobby::Msg::Welcome).u64(5).finish() +
                                    snapshot(3, {1, 2, 3}) + snapshot(2, {1, 2}) +
                                    lobby::memberChangeRecord(kId, 2, 2, lobby::kMemberEntered, 2) +
                                    lobby::memberChangeRecord(kId, 4, 4, lobby::kMemberEntered, 4);
        lobby::sendAll(fd, records);
        char buffer[256];
        // Holds the connection open until the client hangs up. Closing a TCP socket with received
        // bytes still unread can reset it and lose records the client has not read yet.
        while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
        lobby::closeSocket(fd);
    });
    Player p;
    p.client = lobby::LobbyClient::overTcp("127.0.0.1", lobby::boundPort(listener), p.options(1));
    ASSERT_TRUE(p.client);
    // User 4's entry is the last record sent and TCP keeps the order, so once it is delivered the
    // stale records before it have been handled too.
    EXPECT_TRUE(p.waitFor<lobby::LobbyChatUpdate>(
        [](const lobby::LobbyChatUpdate& u) { return u.changedUserId == 4; }));
    std::vector<std::uint64_t> members;
    for (int i = 0; i < p.client->getNumLobbyMembers(kId); ++i)
        members.push_back(p.client->getLobbyMemberByIndex(kId, i));
    EXPECT_EQ(members, (std::vector<std::uint64_t>{1, 2, 3, 4}));
    // Dropping the client ends the peer's recv() loop. With join() first, the thread would wait
    // for a hang-up that never comes.
    p.client.reset();
    directory.join();
    lobby::closeSocket(listener);
}

TEST(LobbyDirectoryRecords, RefusesOtherVersionsOversizeRecordsAndShortFields) {
    struct Case {
        const char* what;
        std::string head;
    };
    // The explicit length of 8 is needed because the heads contain zero bytes, at which a string
    // built from the bare literal would end.
    const Case cases[] = {
        {"version 1", std::string("\x01\x00\x01\x00\x00\x00\x00\x00", 8)},
        {"version 2", std::string("\x01\x00\x02\x00\x00\x00\x00\x00", 8)},
        {"version 3", std::string("\x01\x00\x03\x00\x00\x00\x00\x00", 8)},
        {"above the maximum", std::string("\x07\x00\x01\x00\x01\x00\x10\x00", 8)},
        {"length 0xffffffff", std::string("\x07\x00\x01\x00\xff\xff\xff\xff", 8)},
    };
    for (const Case& c : cases) {
        lobby::RecordStream stream;
        stream.feed(c.head);
        // next() also returns nothing while it merely waits for more bytes, so failed() must be
        // asked as well to tell a refusal from an unfinished record.
        EXPECT_FALSE(stream.next()) << c.what;
        EXPECT_TRUE(stream.failed()) << c.what;
    }
    // A count that the rest cannot hold, and a text above its bound.
    const std::string hugeCount("\xff\xff\x00\x00", 4);
    // The count reads as 65535, below the limit of 1 << 20, but at 8 bytes each the entries would
    // need 524280 bytes and none follow. The reader gives 0, so a caller does not size anything by
    // the claim.
    lobby::FieldReader counted(hugeCount);
    EXPECT_EQ(counted.count(1u << 20, 8), 0u);
    EXPECT_FALSE(counted.ok());
    // finish() puts the 8-byte head in front; cutting it off leaves the bare payload that a
    // FieldReader expects.
    const std::string longKey =
        lobby::RecordWriter(0).text(std::string(65, 'k')).finish().substr(8);
    lobby::FieldReader key(longKey);
    // The result is ignored on purpose: a failed read is remembered by the reader and shows in
    // ok().
    key.text(lobby::kLobbyKeyMax);
    EXPECT_FALSE(key.ok());
}

TEST(LobbyDirectoryRecords, ComparesNumbersAsNumbersAndElseAsTexts) {
    struct Case {
        const char* lobby;
        const char* filter;
        lobby::Comparison comparison;
        bool passes;
    };
    using C = lobby::Comparison;
    // The lobby's value stands left of the comparison. As texts "10" sorts before "9", so the
    // first row passes only as numbers, and "007" equals "7" only that way. "9a" is no number, so
    // there '1' against '9' decides. The twenty nines exceed even 64 bits. The value 7 names no
    // comparison and fails although both sides are equal.
    const Case cases[] = {
        {"10", "9", C::Greater, true},
        {"10", "9", C::EqualOrLess, false},
        {"007", "7", C::Equal, true},
        {"4294967295", "4294967295", C::EqualOrLess, true},
        {"99999999999999999999", "4294967295", C::Greater, true},  // no overflow
        {"10", "9a", C::Less, true},                               // a text compare
        {"b", "a", C::NotEqual, true},
        {"", "0", C::Less, true},
        {"5", "5", static_cast<C>(7), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lobby::passesFilter(c.lobby, c.filter, static_cast<std::int32_t>(c.comparison)),
                  c.passes)
            << c.lobby << " vs " << c.filter;
    }
}

// Keeps one signed-on client, user 1, beside the raw connections, so a test can see both that a
// bad sender is cut off and that its neighbour is not.
class LobbyDirectoryTrust : public ::testing::Test {
protected:
    void SetUp() override {
        directory = std::make_unique<lobby::Directory>(lobby::Directory::Options{});
        server = lobby::DirectoryServer::start(*directory, {lobby::kLoopback, 0});
        ASSERT_TRUE(server);
        good.client = lobby::LobbyClient::overTcp("127.0.0.1", server->port(), good.options(1));
        ASSERT_TRUE(good.client);
    }
    void TearDown() override {
        good.client.reset();
        server->stop();
    }

    // Whether the directory closed a raw connection after it sent `bytes`.
    bool closesAfter(const std::string& bytes) {
        const int fd = lobby::connectTcp({lobby::kLoopback, server->port()}, 3000);
        EXPECT_GE(fd, 0);
        EXPECT_TRUE(lobby::sendAll(fd, bytes));
        char buffer[4096];
        bool closed = false;
        // Waits at most 2000 rounds of 5 ms, about ten seconds, for a directory that stays silent.
        // The loop variable hides the function poll, hence the :: in the call.
        for (int poll = 0; poll < 2000 && !closed; ++poll) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // Bytes that arrive, such as an answer to a valid hello, are thrown away and the wait
            // goes on. Zero is an orderly close and a negative result a reset; both count as
            // closed.
            closed = n <= 0;
        }
        lobby::closeSocket(fd);
        return closed;
    }

    static std::string hello(std::uint64_t userId) {
        lobby::Hello h;
        h.userId = userId;
        lobby::RecordWriter w = lobby::writer(lobby::Msg::Hello);
        lobby::writeHello(w, h);
        return w.finish();
    }

    // Declared before the server, which works on this object by reference, so that it is destroyed
    // after it.
    std::unique_ptr<lobby::Directory> directory;
    std::unique_ptr<lobby::DirectoryServer> server;
    Player good;
};

TEST_F(LobbyDirectoryTrust, MalformedRecordsCloseOnlyTheirOwnConnection) {
    auto created = good.waitForCall<lobby::LobbyCreated>(
        good.client->createLobby(lobby::LobbyType::Public, 4));
    ASSERT_TRUE(created);
    std::string forged = lobby::writer(lobby::Msg::SetData)
                             .u64(12345)  // not the session's token
                             .u32(1)
                             .u64(created->lobbyId)
                             .text("GameMode")
                             .text("9")
                             .finish();
    // Users 2, 3 and 4 are not signed on elsewhere, so their first hello is no reason to close and
    // the record behind it has to be. User 1 is already held by the good client.
    const std::string cases[] = {
        std::string("garbage!garbage!"),
        lobby::writer(lobby::Msg::Join).u64(0).u32(1).u64(5).finish(),  // before any hello
        hello(2) + forged,
        hello(3) + hello(3),  // a second hello
        hello(1),             // a user signed on elsewhere
        hello(4) + lobby::writer(lobby::Msg::List).u64(0).u32(1).u32(0xffffffff).finish(),
        hello(0),
    };
    for (const std::string& bytes : cases) EXPECT_TRUE(closesAfter(bytes));
    ASSERT_TRUE(good.client->connected());
    EXPECT_EQ(good.client->getLobbyData(created->lobbyId, "GameMode"), std::nullopt);
    // One more round trip to the directory, so the second look at the key comes after the
    // directory has answered again.
    auto again = good.waitForCall<lobby::LobbyEnter>(good.client->joinLobby(created->lobbyId));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->response, 1u);
    EXPECT_EQ(good.client->getLobbyData(created->lobbyId, "GameMode"), std::nullopt);
}

TEST_F(LobbyDirectoryTrust, BoundsKeysValuesAndKeyCount) {
    auto created = good.waitForCall<lobby::LobbyCreated>(
        good.client->createLobby(lobby::LobbyType::Public, 4));
    ASSERT_TRUE(created);
    const std::uint64_t id = created->lobbyId;
    EXPECT_FALSE(good.client->setLobbyData(id, std::string(lobby::kLobbyKeyMax + 1, 'k'), "v"));
    EXPECT_FALSE(good.client->setLobbyData(id, "k", std::string(lobby::kLobbyValueMax + 1, 'v')));
    EXPECT_FALSE(good.client->setLobbyData(id, "", "v"));
    // Fills the lobby exactly to its bound; keys differ by their number, since writing a held key
    // again would not add one.
    for (std::size_t i = 0; i < lobby::kLobbyKeysMax; ++i) {
        EXPECT_TRUE(good.client->setLobbyData(id, "Key" + std::to_string(i), "v"));
    }
    // Once the directory's answers to all 32 writes and a data request are in, the client
    // knows the lobby is full of keys.
    ASSERT_TRUE(good.client->requestLobbyData(id));
    // One update for each of the 32 writes and one for the request, 33 in all.
    ASSERT_TRUE(Player::waitUntil([&] {
        return good.countDelivered<lobby::LobbyDataUpdate>() >=
               static_cast<int>(lobby::kLobbyKeysMax) + 1;
    }));
    EXPECT_FALSE(good.client->setLobbyData(id, "OneMore", "v"));
    EXPECT_FALSE(good.client->createLobby(lobby::LobbyType::Public, 4) == 0);
    // A raw oversize value closes the sender's connection.
    std::string big = hello(5) + lobby::writer(lobby::Msg::SetData)
                                     .u64(0)
                                     .u32(1)
                                     .u64(id)
                                     .text("k")
                                     .text(std::string(lobby::kLobbyValueMax + 1, 'v'))
                                     .finish();
    EXPECT_TRUE(closesAfter(big));
    EXPECT_TRUE(good.client->connected());
}
}  // namespace

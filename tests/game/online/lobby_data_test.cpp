// Lobby data as strangers write it: numbers, base64 and descriptions are checked, a room is
// offered only when its values lie in range, and the lobby job results map the directory's
// answers.
#include "game/online/lobby/lobby_data.h"
#include "game/online/lobby/lobby_manager.h"
#include "game/online/lobby/lobby_rooms.h"

#include <gtest/gtest.h>

#include <map>

namespace lobby_data_test {
using RNet::InternalNetSteamAsyncManager;
namespace lobby = platform::lobby;

// The whole text must be digits and fit 32 bits: 4294967295 is taken, while 4294967296 is refused
// instead of wrapping to 0. The last case has the value 1 but eleven digits, one more than the
// largest value needs.
TEST(LobbyData, DecimalsAreStrictUnsigned) {
    const struct {
        const char* text;
        // An empty optional stands for refused text.
        std::optional<std::uint32_t> value;
    } cases[] = {{"0", 0u},          {"42", 42u}, {"4294967295", 4294967295u},
                 {"4294967296", {}}, {"", {}},    {"-1", {}},
                 {"+1", {}},         {" 1", {}},  {"1 ", {}},
                 {"0x10", {}},       {"1e3", {}}, {"12a", {}},
                 {"00000000001", {}}};
    for (const auto& c : cases) EXPECT_EQ(parseLobbyDecimal(c.text), c.value) << c.text;
}

TEST(LobbyData, Base64RefusesWhatIsNotStrictlyEncoded) {
    const struct {
        const char* text;
        // An empty vector and an empty optional differ here: the empty text decodes to no bytes,
        // while refused text gives no value.
        std::optional<std::vector<std::uint8_t>> bytes;
    } cases[] = {
        {"", std::vector<std::uint8_t>{}},
        {"AAEC", std::vector<std::uint8_t>{0, 1, 2}},
        {"AAE=", std::vector<std::uint8_t>{0, 1}},
        {"AA==", std::vector<std::uint8_t>{0}},
        {"AAE", {}},         // not a multiple of 4
        {"AA*C", {}},        // outside the alphabet
        {"AA\xC3\xA9", {}},  // a byte above 0x7F
        {"A===", {}},        // padding too early
        {"AA=C", {}},        // padding inside the group
        {"AA==AAEC", {}},    // data after padding
    };
    for (const auto& c : cases) EXPECT_EQ(decodeLobbyBase64(c.text), c.bytes) << c.text;
}

TEST(LobbyData, ApplicationDataIs24CharactersEndingInPadding) {
    NetRoomEntry entry;
    entry.kind = kRoomKind;
    entry.stageId = 0x1234;
    entry.scaledValue = 0xA1B2C3D4;
    entry.characterId = 9;
    entry.wishes23 = 0x21;
    // The buffer is 16 bytes, which base64 turns into 22 characters and two of padding. Numbers
    // are stored low byte first: stage 0x1234 puts 0x34 at byte 2, and 0xA1B2C3D4 fills bytes 4 to
    // 7 from 0xD4 up to 0xA1.
    const auto bytes = writeRoomApplicationData(entry);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[2], 0x34);
    EXPECT_EQ(bytes[4], 0xD4);
    EXPECT_EQ(bytes[7], 0xA1);
    const std::string text = encodeLobbyBase64(bytes);
    ASSERT_EQ(text.size(), 24u);
    EXPECT_EQ(text.substr(22), "==");
    const auto back = decodeLobbyBase64(text);
    ASSERT_TRUE(back);
    // Reading into a fresh entry shows that the values come from the buffer and not from the entry
    // written above.
    NetRoomEntry read;
    ASSERT_TRUE(readRoomApplicationData(*back, read));
    EXPECT_EQ(read.stageId, 0x1234);
    EXPECT_EQ(read.scaledValue, 0xA1B2C3D4u);
    EXPECT_EQ(read.wishes23, 0x21);
}

TEST(LobbyData, DescriptionBecomesValidUtf16WithoutControls) {
    const struct {
        // Some literals are split after a hex escape, because C++ would otherwise take a following
        // C or b as another digit of the escape.
        std::string utf8;
        std::u16string text;
    } cases[] = {
        {"Rin", u"Rin"},
        {"A\tB\x7F"
         "C\xC2\x85"
         "D",
         u"ABCD"},                                      // C0, DEL and C1 dropped
        {"\xE3\x83\xAA\xE3\x83\xB3", u"\u30EA\u30F3"},  // Japanese kept
        {"\xF0\x9F\x98\x80", u"\U0001F600"},            // a pair
        {"a\xFF"
         "b",
         u"a\uFFFD"
         "b"},                                    // a byte that leads nothing
        {"a\xC3", u"a\uFFFD"},                    // cut at the end
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xE3\x41",
         u"\uFFFD"
         "A"},  // a broken continuation
    };
    for (const auto& c : cases) EXPECT_EQ(decodeLobbyText(c.utf8, 63), c.text) << c.utf8;
    // The limit counts UTF-16 units, so 100 letters are cut to 63.
    EXPECT_EQ(decodeLobbyText(std::string(100, 'x'), 63).size(), 63u);
    // The emoji takes two units, so the text has four. A cut at three would leave half a pair, and
    // the whole pair goes instead.
    EXPECT_EQ(cutLobbyText(u"ab\U0001F600", 3), u"ab");
    EXPECT_EQ(cutLobbyText(u"ab\U0001F600", 4), u"ab\U0001F600");
    // A pair that does not fit whole is left out.
    EXPECT_EQ(decodeLobbyText("ab\xF0\x9F\x98\x80", 3), u"ab");
}

// A lobby's data as the host writes it, before the hostile change of a case.
std::map<std::string, std::string> goodData() {
    // Stage 426 and character 78 are the highest accepted values, as the cases with 427 and 79
    // show. The unchanged data therefore also tests the upper edge.
    NetRoomEntry entry;
    entry.kind = kRoomKind;
    entry.stageId = 426;
    entry.characterId = 78;
    MatchmakeSession lobby;
    lobby.gameMode = 7;
    lobby.attributes = {2, 0xFFFFFFFFu, 3, 0, 0, 1, 42};
    lobby.systemType = kLobbySystemPublic;
    lobby.description = u"Host";
    const auto bytes = writeRoomApplicationData(entry);
    lobby.applicationData.assign(bytes.begin(), bytes.end());
    std::map<std::string, std::string> data;
    // A map by key lets a case replace or erase one value and leave the rest as the host wrote it.
    for (auto& [key, value] : lobbyDataOf(lobby)) data[key] = value;
    return data;
}

// Runs the two stages a found lobby goes through: the strings are parsed first, then the values
// are checked for range. A refusal at either stage gives no room.
std::optional<NetRoomEntry> roomOf(const std::map<std::string, std::string>& data,
                                   std::uint16_t memberLimit) {
    auto lobby = readLobbyData(
        [&](std::string_view key) -> std::optional<std::string> {
            auto found = data.find(std::string(key));
            // A missing key is reported as no value, which is not the same as an empty string.
            if (found == data.end()) return std::nullopt;
            return found->second;
        },
        {});
    if (!lobby) return std::nullopt;
    // The member limit is not read from the string data here, so it is set between parsing and the
    // range check.
    lobby->memberLimit = memberLimit;
    return roomFromLobby(*lobby);
}

// The bytes are cut before encoding, so a short buffer is still well-formed base64. With 12 bytes
// the text has 16 characters and only its length is wrong. The count must not exceed the size of
// the full buffer.
std::string bufferOf(const NetRoomEntry& entry, std::size_t bytes = kRoomApplicationBytes) {
    const auto data = writeRoomApplicationData(entry);
    return encodeLobbyBase64(std::span(data).first(bytes));
}

TEST(LobbyData, HostileLobbyDataIsRefusedOrCleaned) {
    // Each of these entries has at most one value out of range, so a refusal points to that value.
    NetRoomEntry kind2;
    kind2.kind = 2;
    NetRoomEntry stage427;
    stage427.kind = kRoomKind;
    stage427.stageId = 427;
    NetRoomEntry character79;
    character79.kind = kRoomKind;
    character79.characterId = 79;
    NetRoomEntry good;
    good.kind = kRoomKind;
    const struct {
        const char* name;
        // A null key leaves the data as written. A key with an empty value erases that entry, and
        // a key with a value replaces it.
        const char* key;
        std::string value;
        std::uint16_t memberLimit;
        bool offered;
    } cases[] = {
        {"as written", nullptr, "", 4, true},
        {"non-decimal attribute", "Attribute3", "3x", 4, false},
        {"negative attribute", "Attribute0", "-2", 4, false},
        {"non-decimal game mode", "GameMode", "seven", 4, false},
        {"missing system type", "MatchmakeSystemType", "", 4, false},
        {"missing buffer", "ApplicationBuffer", "", 4, false},
        {"base64 outside the alphabet", "ApplicationBuffer", "AwAAAAAAAAAAAAAAAAAA!A==", 4, false},
        {"short buffer", "ApplicationBuffer", bufferOf(good, 12), 4, false},
        {"kind 2", "ApplicationBuffer", bufferOf(kind2), 4, false},
        {"stage 427", "ApplicationBuffer", bufferOf(stage427), 4, false},
        {"character 79", "ApplicationBuffer", bufferOf(character79), 4, false},
        {"limit 9", nullptr, "", 9, false},
        {"limit 1", nullptr, "", 1, false},
        {"limit 2", nullptr, "", 2, true},
    };
    for (const auto& c : cases) {
        auto data = goodData();
        // Because an empty value means erase, this table cannot hold a case where the key is
        // present but empty.
        if (c.key && c.value.empty()) data.erase(c.key);
        if (c.key && !c.value.empty()) data[c.key] = c.value;
        EXPECT_EQ(roomOf(data, c.memberLimit).has_value(), c.offered) << c.name;
    }
    auto data = goodData();
    // The control bytes 0x01 and 0x1B vanish, but the printable rest of the escape sequence stays.
    // The lone 0xC3 becomes U+FFFD without swallowing the bracket after it. The result is cut to
    // 11 units, which drops the final "me".
    data["Description"] = "Ev\x01il\x1B[2J\xC3(name";
    const auto room = roomOf(data, 4);
    ASSERT_TRUE(room);
    EXPECT_EQ(std::u16string(room->hostName.data()), u"Evil[2J\uFFFD(na");
}

TEST(LobbyData, WishNibblesAreClampedAndAShortBufferLeavesNothingBehind) {
    const struct {
        // The two halves of a byte are limited separately, the high one to 4 and the low one to 3.
        // So 0xF5 and 0x5F both become 0x43, while 0x10 and 0x02 pass unchanged.
        std::uint8_t wishes01, wishes23, expected01, expected23;
    } cases[] = {{0x43, 0x43, 0x43, 0x43}, {0xF5, 0x5F, 0x43, 0x43}, {0x10, 0x02, 0x10, 0x02}};
    for (const auto& c : cases) {
        NetRoomEntry entry;
        entry.kind = kRoomKind;
        entry.wishes01 = c.wishes01;
        entry.wishes23 = c.wishes23;
        MatchmakeSession lobby;
        // The limit must lie in range, or the room would be refused before its wishes could be
        // compared.
        lobby.memberLimit = 3;
        const auto bytes = writeRoomApplicationData(entry);
        lobby.applicationData.assign(bytes.begin(), bytes.end());
        const auto room = roomFromLobby(lobby);
        ASSERT_TRUE(room);
        EXPECT_EQ(room->wishes01, c.expected01);
        EXPECT_EQ(room->wishes23, c.expected23);
    }
    // The entry starts with old values, so the checks below can tell a reset from an entry left
    // alone.
    NetRoomEntry previous;
    previous.kind = kRoomKind;
    previous.stageId = 99;
    previous.wishes23 = 0x33;
    // The four bytes hold kind 3 and stage 7 but stop too early. Neither these values nor the old
    // stage 99 may remain after the refusal.
    const std::uint8_t shortBuffer[] = {3, 0, 7, 0};
    EXPECT_FALSE(readRoomApplicationData(shortBuffer, previous));
    EXPECT_EQ(previous.kind, 0);
    EXPECT_EQ(previous.stageId, 0);
    EXPECT_EQ(previous.wishes23, 0);
}

TEST(LobbyData, JobResultsMapTheDirectoryAnswers) {
    const struct {
        std::int32_t result;
        bool ioFailure;
        // A known result is added to 0xF0000000, so 25 gives 0xF0000019. The unlisted 4 falls to
        // 0xF00000FF, and an I/O failure wins even over result 1, which alone means success.
        std::uint32_t expected;
    } created[] = {{1, false, 0},           {2, false, 0xF0000002},  {3, false, 0xF0000003},
                   {15, false, 0xF000000F}, {16, false, 0xF0000010}, {25, false, 0xF0000019},
                   {4, false, 0xF00000FF},  {1, true, 0xF0000025}};
    for (const auto& c : created) {
        // The result is the second member here, while LobbyEnter below takes its response third,
        // after the 9.
        lobby::LobbyCreated r{1, c.result, 9, c.ioFailure};
        EXPECT_EQ(static_cast<std::uint32_t>(InternalNetSteamAsyncManager::createdResult(r)),
                  c.expected)
            << c.result;
    }
    const struct {
        std::uint32_t response;
        bool ioFailure;
        // A known response sits one byte higher than in the table above: 11 is 0x0B and gives
        // 0xF1000B00. Both 12 and 0 fall to 0xF10005FF, and an I/O failure again overrides the
        // successful 1.
        std::uint32_t expected;
    } entered[] = {{1, false, 0},           {2, false, 0xF1000200},  {4, false, 0xF1000400},
                   {11, false, 0xF1000B00}, {12, false, 0xF10005FF}, {0, false, 0xF10005FF},
                   {1, true, 0xF1000525}};
    for (const auto& c : entered) {
        lobby::LobbyEnter r{1, 9, c.response, c.ioFailure};
        EXPECT_EQ(static_cast<std::uint32_t>(InternalNetSteamAsyncManager::enteredResult(r)),
                  c.expected)
            << c.response;
    }
}
}  // namespace lobby_data_test

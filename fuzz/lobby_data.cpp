// Lobby data from untrusted bytes: the input's lines are the values of the eleven keys in
// order (a missing line is a missing key, the first byte also the member limit), read back into
// a lobby and a room; the whole input also goes through the base64 decoder.
#include "game/online/lobby/lobby_data.h"
#include "game/online/lobby/lobby_rooms.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
const std::array<std::string, 11> kKeys = {"GameMode",    "Attribute0",       "Attribute1",
                                           "Attribute2",  "Attribute3",       "Attribute4",
                                           "Attribute5",  "Attribute6",       "MatchmakeSystemType",
                                           "Description", "ApplicationBuffer"};

void checkText(const std::u16string& text) {
    if (text.size() > kLobbyDescriptionUnits) __builtin_trap();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) __builtin_trap();
        if (u >= 0xDC00 && u <= 0xDFFF) __builtin_trap();  // a low half without its high half
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                __builtin_trap();
            ++i;
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto bytes = decodeLobbyBase64(input); bytes && bytes->size() > size / 4 * 3)
        __builtin_trap();
    std::array<std::optional<std::string>, kKeys.size()> values;
    std::size_t start = 0;
    for (std::size_t i = 0; i < values.size() && start <= input.size(); ++i) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        values[i] = std::string(input.substr(start, end - start));
        if (auto number = parseLobbyDecimal(*values[i]); number && values[i]->size() > 10)
            __builtin_trap();
        start = end + 1;
    }
    auto lobby = readLobbyData(
        [&](std::string_view key) -> std::optional<std::string> {
            for (std::size_t i = 0; i < kKeys.size(); ++i) {
                if (kKeys[i] == key) return values[i];
            }
            return std::nullopt;
        },
        {});
    if (!lobby) return 0;
    checkText(lobby->description);
    if (lobby->applicationData.size() > kLobbyApplicationDataMax) __builtin_trap();
    lobby->memberLimit = size > 0 ? data[0] : 0;
    if (const auto room = roomFromLobby(*lobby)) {
        if (room->kind != kRoomKind || room->stageId > kRoomStageIdMax) __builtin_trap();
        if (room->hostName.back() != 0) __builtin_trap();
        if ((room->wishes01 & 0x0F) > 3 || (room->wishes01 >> 4) > 4) __builtin_trap();
    }
    return 0;
}

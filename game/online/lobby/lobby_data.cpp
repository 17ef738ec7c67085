/*
 * Converts a MatchmakeSession to the key/value texts of a lobby and back. lobbyDataOf writes the
 * fields out; readLobbyData fetches the same keys through a getter and gives up at the first value
 * that fails. Numbers go through readNumber and parseLobbyDecimal, the description through
 * decodeLobbyText and the application data through the base64 pair. No state is shared between
 * calls.
 */
#include "game/online/lobby/lobby_data.h"

#include "engine/core/codec/base64.h"
#include "engine/core/text/text_encoding.h"

#include <algorithm>

namespace lobby_data {
constexpr char kGameMode[] = "GameMode";
constexpr char kSystemType[] = "MatchmakeSystemType";
constexpr char kDescription[] = "Description";
constexpr char kApplicationBuffer[] = "ApplicationBuffer";
constexpr char16_t kReplacement = 0xFFFD;

// The code point of one well-formed UTF-8 sequence at `p`, advancing `p`; nothing (and `p` one
// byte on) for an ill-formed one: a stray continuation byte, a cut or overlong sequence, a
// surrogate or a value past U+10FFFF.
std::optional<char32_t> nextCodePoint(const unsigned char*& p, const unsigned char* end) {
    // The caller must make sure p is before end, since the lead byte is read unchecked. It is
    // consumed even on failure, which guarantees that a decoding loop moves forward.
    const unsigned char lead = *p++;
    if (lead < 0x80) return lead;
    int more = 0;
    char32_t cp = 0;
    char32_t least = 0;
    // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which is
    // overlong.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, cp = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, cp = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // Compares the bytes left with those needed before reading them, so a sequence cut off by the
    // end of the text is not read past it.
    if (end - p < more) return std::nullopt;
    for (int i = 0; i < more; ++i) {
        if ((p[i] & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and ends as
        // 0x20AC.
        cp = cp << 6 | (p[i] & 0x3F);
    }
    // The least value catches overlong forms the lead byte lets through: E0 80 80 gives 0, below
    // 0x800. As p has moved by one byte only, the two 80 bytes are then rejected one by one,
    // making three replacements in decodeLobbyText.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    p += more;
    return cp;
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// Reads a key that must hold a strict decimal within `bound` (when given).
std::optional<std::uint32_t> readNumber(const LobbyDataGetter& get, std::string_view key,
                                        const MatchmakeCriterion* bound) {
    const std::optional<std::string> text = get(key);
    if (!text) return std::nullopt;
    const std::optional<std::uint32_t> value = parseLobbyDecimal(*text);
    if (!value) return std::nullopt;
    // Both ends of the criterion are inclusive, so equal minimum and maximum ask for one exact
    // value.
    if (bound && (*value < bound->minimum || *value > bound->maximum)) return std::nullopt;
    return value;
}
}  // namespace lobby_data

std::optional<std::uint32_t> parseLobbyDecimal(std::string_view text) {
    // Ten digits reach at most 9999999999, which fits the 64-bit sum, so the range test after the
    // loop sees the true value and not a wrapped one. Leading zeros pass: "007" reads as 7.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::string encodeLobbyBase64(std::span<const std::uint8_t> bytes) {
    const std::u16string wide = base64Encode(bytes.data(), bytes.size());
    // Base64 characters are ASCII, so narrowing each unit to a char loses nothing.
    return std::string(wide.begin(), wide.end());
}

std::optional<std::vector<std::uint8_t>> decodeLobbyBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    const std::size_t padding = text.find('=');
    if (padding != std::string_view::npos) {
        // Everything from the first "=" on must be one or two "=". "QQ==" passes, while "Q===" has
        // a tail of three and "QQ=Q" a tail with a letter in it.
        const std::string_view tail = text.substr(padding);
        if (tail.size() > 2 || tail.find_first_not_of('=') != std::string_view::npos) {
            return std::nullopt;
        }
    }
    // Every byte widens to its own unit, so a byte outside the alphabet stays outside it.
    const std::u16string wide(text.begin(), text.end());
    const RRef<RMemBlock> block = base64Decode(wide.data(), wide.size());
    if (!block) return std::nullopt;
    return std::vector<std::uint8_t>(block->data(), block->data() + block->size());
}

std::u16string decodeLobbyText(std::string_view utf8, std::size_t maxUnits) {
    using namespace lobby_data;
    std::u16string out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const char32_t cp = nextCodePoint(p, end).value_or(kReplacement);
        // Dropped characters do not count towards maxUnits, so controls cannot use up the room for
        // visible text.
        if (isControl(cp)) continue;
        const std::size_t units = cp >= 0x10000 ? 2 : 1;
        // Stops at the first character that does not fit, so a pair is written whole or not at
        // all. With one unit left, a character that needs two ends the text.
        if (out.size() + units > maxUnits) break;
        if (units == 1) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // Splits the 20 bits above 0x10000 into two halves of ten: U+1F600 leaves 0xF600,
            // which gives 0xD83D and 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

std::u16string_view cutLobbyText(std::u16string_view text, std::size_t maxUnits) {
    if (text.size() <= maxUnits) return text;
    std::size_t kept = maxUnits;
    // The result is a view into the caller's text, which must outlive it. Testing kept first
    // avoids reading before the start when maxUnits is 0.
    if (kept > 0 && text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF) --kept;
    return text.substr(0, kept);
}

std::string lobbyAttributeKey(std::size_t index) {
    return "Attribute" + std::to_string(index);
}

std::vector<std::pair<std::string, std::string>> lobbyDataOf(const MatchmakeSession& lobby) {
    using namespace lobby_data;
    std::vector<std::pair<std::string, std::string>> data;
    data.emplace_back(kGameMode, std::to_string(lobby.gameMode));
    for (std::size_t i = 0; i < kLobbyAttributeCount; ++i)
        data.emplace_back(lobbyAttributeKey(i), std::to_string(lobby.attributes[i]));
    data.emplace_back(kSystemType, std::to_string(lobby.systemType));
    data.emplace_back(kDescription, wideToUtf8(lobby.description));
    // Both raw size and encoded length are limited. Base64 turns 3 bytes into 4 characters, so
    // with a limit of 512, 384 bytes make exactly 512 characters and fit, while 385 make 516 and
    // the key is left out.
    if (lobby.applicationData.size() < kLobbyApplicationDataMax) {
        std::string text = encodeLobbyBase64(lobby.applicationData);
        if (text.size() <= kLobbyApplicationDataMax)
            data.emplace_back(kApplicationBuffer, std::move(text));
    }
    return data;
}

std::optional<MatchmakeSession> readLobbyData(const LobbyDataGetter& get,
                                              std::span<const MatchmakeCriterion> criteria) {
    using namespace lobby_data;
    std::size_t pair = 0;
    // Hands out the criteria in order, one per call, and null once they run out, which readNumber
    // takes as no bound. The calls below must therefore keep the order game mode, then attributes
    // 0 to 6.
    auto nextBound = [&]() -> const MatchmakeCriterion* {
        return pair < criteria.size() ? &criteria[pair++] : nullptr;
    };
    MatchmakeSession lobby;
    const auto gameMode = readNumber(get, kGameMode, nextBound());
    if (!gameMode) return std::nullopt;
    lobby.gameMode = *gameMode;
    for (std::size_t i = 0; i < kLobbyAttributeCount; ++i) {
        const auto attribute = readNumber(get, lobbyAttributeKey(i), nextBound());
        if (!attribute) return std::nullopt;
        lobby.attributes[i] = *attribute;
    }
    const auto systemType = readNumber(get, kSystemType, nullptr);
    const auto description = get(kDescription);
    const auto buffer = get(kApplicationBuffer);
    if (!systemType || !description || !buffer) return std::nullopt;
    lobby.systemType = *systemType;
    lobby.description = decodeLobbyText(*description, kLobbyDescriptionUnits);
    auto bytes = decodeLobbyBase64(*buffer);
    if (!bytes) return std::nullopt;
    // Longer data is cut to the limit and does not reject the lobby.
    if (bytes->size() > kLobbyApplicationDataMax) bytes->resize(kLobbyApplicationDataMax);
    lobby.applicationData = std::move(*bytes);
    return lobby;
}

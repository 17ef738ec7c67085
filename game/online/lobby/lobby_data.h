// Lobby data: the key/value texts a host writes on its lobby and every searching player reads
// back. What is read was written by strangers, so each value is checked before any of it is
// used: numbers are strict unsigned decimals, the application data strict base64, and the
// description becomes valid UTF-16 without control characters. Pure functions; any thread.
//
// Keys: "GameMode", "Attribute0" .. "Attribute6", "MatchmakeSystemType", "Description" (UTF-8)
// and "ApplicationBuffer" (base64 of the application data).
#pragma once

#include "game/online/lobby/matchmake_session.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// 1 to 10 decimal digits of a value up to 4294967295, nothing else (no sign, space or
// leading "+").
std::optional<std::uint32_t> parseLobbyDecimal(std::string_view text);

// Standard base64 with "=" padding.
std::string encodeLobbyBase64(std::span<const std::uint8_t> bytes);
// Nothing for a length that is not a multiple of 4, a character outside the alphabet, or
// padding anywhere but at the end of the last group.
std::optional<std::vector<std::uint8_t>> decodeLobbyBase64(std::string_view text);

// UTF-8 as sent: every ill-formed sequence becomes U+FFFD, control characters (C0, DEL, C1) are
// dropped, and at most `maxUnits` UTF-16 units are kept without splitting a pair.
std::u16string decodeLobbyText(std::string_view utf8, std::size_t maxUnits);

// The first `maxUnits` units of `text`, less a high surrogate whose partner would be cut off.
std::u16string_view cutLobbyText(std::u16string_view text, std::size_t maxUnits);

std::string lobbyAttributeKey(std::size_t index);

// The data a created lobby carries, in the order it is written. The application data is left
// out when it does not fit (512 bytes or more, or more than 512 characters of base64).
std::vector<std::pair<std::string, std::string>> lobbyDataOf(const MatchmakeSession& lobby);

// Reads one lobby's data through `get` (nothing for an absent key). Nothing when a key is
// missing or fails its check, or when a value lies outside its criterion (pair 0 the game
// mode, then attributes 0 to 6 while pairs remain).
using LobbyDataGetter = std::function<std::optional<std::string>(std::string_view key)>;
std::optional<MatchmakeSession> readLobbyData(const LobbyDataGetter& get,
                                              std::span<const MatchmakeCriterion> criteria);

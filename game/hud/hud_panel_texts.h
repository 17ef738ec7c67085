// The character panel's texts as plain strings: character names, the party lines, the rank and
// countdown glyph texts, the online room's host line and condition rows. Pure functions of
// constant tables; main thread or any.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The display name of a character type (Japanese for language 1); empty outside 1..78, so a
// type id from save data or a peer that names no character shows nothing.
// Whether a play type is free or ranked versus (12, 13), whose panels show versus values.
inline bool isStandardVersus(int playType) {
    return playType == 12 || playType == 13;
}

std::u16string charaDisplayName(int typeId, int language);
// The picture animation of a type on the panel; 0 outside 1..78.
int panelPictureAnimation(int typeId);
// "name Lv.n" of a party line, or the name alone in standard versus play (play types 12, 13).
std::u16string partyNameLine(int typeId, int level, int playType, int language);
// A member's leaderboard rank: "---" (rank 0) or the number, with "△" in Japanese.
std::u16string leaderboardRankText(int rank, int language);
// Whole seconds left of the revival wait ("%2d"), or two spaces when the count is 0.
std::u16string reviveCountdownText(int reviveCount);
// The room line naming the host's character.
std::u16string hostLineText(int typeId, int level, bool random, int playType, int language);

struct LRoomConditionText {
    std::u16string label, value;
};
// The room's conditions from the room wish values: four rows for the online quests (play types
// 6-11), two for versus 12 and 14; none (the shown rows stay) for other play types.
std::optional<std::vector<LRoomConditionText>> roomConditionTexts(int playType,
                                                                  const std::array<int, 4>& wishes,
                                                                  int language);

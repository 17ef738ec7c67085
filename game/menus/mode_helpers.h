// Small operations several modes share: the text of the language, clamping, the character
// preview picture, the versus-rank medals and their announcements, and the nickname. They keep
// no state of their own. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/objects/chara_type_param.h"
#include "game/save/play_state.h"
#include "game/ui/rani_layer.h"

class LModeHelperHost;

// The Japanese text when the host's language is Japanese, else the English one.
std::u16string_view pickLangText(const LModeHelperHost& host, std::u16string_view japanese,
                                 std::u16string_view english);
// The value limited to the range between the bounds, given in either order.
std::int32_t clampInt(std::int32_t value, std::int32_t a, std::int32_t b);

// Shows a character's preview animation on the layer and plays it from the shared preview time;
// a locked character or no character type hides the layer (at animation 0).
void setCharaPreviewAnime(const LModeHelperHost& host, int characterId, int variant,
                          const RRef<LRaniLayer>& layer, int offset);

inline constexpr int kFirstAnnouncedMedal = 13;
inline constexpr int kLastAnnouncedMedal = 27;
inline constexpr int kFirstRankMedal = 22;

// Sets the medal flags of the versus rank (22 .. 21 + rank), marking the new ones.
void awardRankMedals(LModeHelperHost& host);
// Announces the lowest pending medal of 13..27 (its reward item first); false when none.
bool showMedalUnlock(LModeHelperHost& host);

inline constexpr std::size_t kNicknameLength = 11;
// Stores the first 11 characters as the nickname; returns it.
std::u16string setNickname(LModeHelperHost& host, std::u16string_view text);
// Development: gives the player one of two test nicknames; false when nothing changed.
bool setRandomTestNickname(LModeHelperHost& host);

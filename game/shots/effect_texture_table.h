// The effect texture table: the file path of every effect texture id (0-251), and how an id
// resolves by language and online play. Effects, shots, the overhead gauges, the round shadows and
// the interface sheets of the anime sets all name their pictures by these ids. Constant data;
// any thread.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::uint32_t kEffectTextureIdCount = 252;
// Ids 1-221 are effect sprites; 222-236 the English interface sheets and 237-251 the Japanese
// ones in the same order.
inline constexpr std::uint32_t kLastEffectSpriteId = 221;
inline constexpr std::uint32_t kFirstEnglishSheetId = 222;
inline constexpr std::uint32_t kLastEnglishSheetId = 236;
inline constexpr std::uint32_t kLanguageSheetOffset = 15;

// Language numbers the texture functions take.
inline constexpr std::int32_t kTextureLanguageEnglish = 0;
inline constexpr std::int32_t kTextureLanguageJapanese = 1;
inline constexpr std::int32_t kTextureLanguageCurrent = 2;

// Effect texture ids the game names in code.
enum LEffectTextureId : std::uint16_t {
    kTexRoundShadow = 1,
    kTexBlackSmoke = 17,
    kTexWhiteSmoke = 18,
    kTexFlare = 19,
    kTexFlareStreak = 20,
    kTexHitFlash1 = 21,
    kTexMagicCircle = 26,
    kTexParticle1 = 30,
    kTexParticle2 = 31,
    kTexShockRing = 32,
    kTexShockRingThick = 33,
    kTexStraightSlash = 34,
    kTexStoneFragment = 39,
    kTexTargetMarker = 41,
    kTexSmokeFrame = 127,
    kTexHitCountLabel = 199,
    kTexDigit0 = 200,
    kTexItemSheet = 214,  // the items' field pictures (the treasure picture's file)
    kTexCommonUiSheet = 223,
};

// The path of each id below the data root; null for id 0.
extern const std::array<const char16_t*, kEffectTextureIdCount> kEffectTexturePaths;

// The id actually used for id in a language (0 English, 1 Japanese; never 2 here): online play
// swaps the mode-list sheets 225 and 226 for 227 and 228, and Japanese moves the English sheets
// 222-236 to 237-251. Other ids come back unchanged.
std::uint32_t resolveEffectTextureId(std::uint32_t id, std::int32_t language, bool networked);

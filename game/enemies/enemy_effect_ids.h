// Ids and angles that several enemies' effects share: the shock-wave texture their rings use, the
// draw mode of a ring and the additive blend, the turn that lays a ring flat on the ground, and
// the sound effects more than one of them plays. Constant data; any thread may read them.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t kTexShockwaveStreaks = 33;
inline constexpr std::uint32_t kDrawModeRing = 4, kBlendModeAdd = 2;
inline constexpr float kRingLyingFlat = 4.712389f;  // 3 pi / 2 about x

inline constexpr int kSeBlowSmall = 31, kSeThrowBomb = 63, kSeSpit = 78, kSeStrikeBlow = 83,
                     kSeRoar = 89;
